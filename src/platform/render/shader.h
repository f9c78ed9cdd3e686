#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/formats/shader_source.h"
#include "platform/render/shader_values.h"

namespace ostrada {

/// A ".shader" file: one or more passes of GLSL. Each set of keywords is compiled when it is first drawn with; one that
/// does not compile is logged once and draws nothing.
class Shader : public Object {
 public:
  /// One pass, compiled for one set of keywords.
  struct Program {
    std::optional<GpuProgram> gpu;
    std::vector<PropertyId> input_ids;  ///< Of `gpu->Inputs()`, one for one.
    bool failed = false;
  };

  explicit Shader(std::string_view text);

  /// Orders shaders the same way in every run.
  std::uint64_t Serial() const { return serial_; }

  int Queue() const { return source_.queue; }
  int PassCount() const { return static_cast<int>(source_.passes.size()); }
  const RenderState& State(int pass) const { return source_.passes[pass].state; }

  /// One of those that the file declares for materials to set; null for any other name.
  const ShaderSource::Property* FindProperty(PropertyId id) const;

  /// The initial numbers of those properties.
  const ShaderValues& InitialValues() const { return initial_values_; }

  /// Whether every pass compiles. True in a run that draws nothing.
  bool IsSupported();

  /// What every shader reads where neither the draw nor its material has a value. They end with the application.
  static ShaderValues& Globals();

  // For the renderer. A variant has a bit for each of the shader's keywords; a pass that does not compile is null.
  std::uint32_t VariantOf(const std::vector<std::string>& keywords) const;
  Program* OnGpu(std::uint32_t variant, int pass);

 private:
  void Compile(Program& program, std::uint32_t variant, int pass) const;

  std::uint64_t serial_;
  ShaderSource source_;
  std::vector<PropertyId> property_ids_;  ///< Of `source_.properties`, one for one.
  ShaderValues initial_values_;
  std::map<std::pair<std::uint32_t, int>, Program> programs_;
};

}  // namespace ostrada
