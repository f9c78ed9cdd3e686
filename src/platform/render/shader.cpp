/*
 * Turns the text of a shader file into device programs, one for each pair of keyword set and pass,
 * when they are first asked for. The constructor parses the text and collects the properties. To
 * draw, `VariantOf` packs the keywords into a number, and `OnGpu` finds the program for it or has
 * `Compile` make it. `Compile` reports a failure in the log and marks the program, so the same
 * broken pass isn't compiled and reported again each frame.
 */
#include "platform/render/shader.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/render/pipeline/shader_interface.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

// A type of its own, so that `Singleton` keeps one instance for just this purpose.
struct GlobalValues : ShaderValues {};

// Only counts up, so a shader never gets the serial of one that is already gone.
std::uint64_t next_serial = 0;

const AssetImporter kImporter(".shader", kTypeOf<Shader>,
                              [](AssetFile& file) -> Ref<Object> { return Make<Shader>(AsText(file.content)); });

template <class T>
void SetGlobal(PropertyId id, T value) {
  Shader::Globals().Set(id, std::move(value));
}

}  // namespace

Shader::Shader(std::string_view text) : serial_(next_serial++), source_(ShaderSource::Parse(text)) {
  for (const ShaderSource::Property& property : source_.properties) {
    // `property_ids_` runs parallel to the source's properties, and `FindProperty` relies on that
    // to turn a position in one into a position in the other. Only floats and vectors get an
    // initial value here.
    const PropertyId id = property_ids_.emplace_back(property.name);
    if (property.type == ShaderSource::PropertyType::Float) initial_values_.Set(id, property.initial.x);
    if (property.type == ShaderSource::PropertyType::Vector) initial_values_.Set(id, property.initial);
  }
}

const ShaderSource::Property* Shader::FindProperty(PropertyId id) const {
  const auto found = std::ranges::find(property_ids_, id);
  return found == property_ids_.end() ? nullptr : &source_.properties[found - property_ids_.begin()];
}

bool Shader::IsSupported() {
  // Tries the variant without keywords and stops at the first pass that fails, so the call may
  // compile. Where nothing is drawn the loop never starts and the answer is true.
  for (int pass = 0; pass < PassCount() && Application::Options().draw; ++pass) {
    if (!OnGpu(0, pass)) return false;
  }
  return true;
}

ShaderValues& Shader::Globals() { return Singleton<GlobalValues>(); }

std::uint32_t Shader::VariantOf(const std::vector<std::string>& keywords) const {
  std::uint32_t variant = 0;
  for (std::size_t bit = 0; bit < source_.keywords.size(); ++bit) {
    // Bit n stands for the source's keyword n. If the source lists A, B and C, then C and A
    // together give 1 + 4 = 5, in whatever order they come. Keywords that the source doesn't list
    // are ignored, so they cause no further variants.
    if (std::ranges::count(keywords, source_.keywords[bit])) variant |= 1u << bit;
  }
  return variant;
}

Shader::Program* Shader::OnGpu(std::uint32_t variant, int pass) {
  // Makes an empty entry at the first request. A program that compiled but is no longer usable is
  // compiled again, while a failed one stays failed.
  Program& program = programs_[{variant, pass}];
  if (!program.failed && !IsUsable(program.gpu)) Compile(program, variant, pass);
  return program.failed ? nullptr : &program;
}

void Shader::Compile(Program& program, std::uint32_t variant, int pass) const {
  std::string defines;
  for (std::size_t bit = 0; bit < source_.keywords.size(); ++bit) {
    // The reverse of `VariantOf`: variant 5 defines the keywords 0 and 2.
    if (variant >> bit & 1) defines += fmt::format("#define {} 1\n", source_.keywords[bit]);
  }
  const auto complete = [&](std::string_view stage_header, const std::string& code) {
    return fmt::format("{}{}{}#line 1\n{}", kShaderHeader, stage_header, defines, code);
  };
  try {
    const ShaderSource::Pass& code = source_.passes[pass];
    program.gpu.emplace(complete(kVertexHeader, code.vertex), complete(kFragmentHeader, code.fragment));
    // `input_ids` has to match the program's inputs one to one; without this, compiling again
    // would append a second set.
    program.input_ids.clear();
    for (const GpuProgram::Input& input : program.gpu->Inputs()) program.input_ids.emplace_back(input.name);
  } catch (const Error& error) {
    // Caught here, so that a shader with an error costs its own drawing and doesn't end the frame.
    program.failed = true;
    Log::Error("Pass {} of {} does not compile: {}", pass, ToString(), error.what());
  }
}

void Describe(TypeBuilder<Shader>& type) {
  type.About("A \".shader\" file: passes of GLSL, compiled for each set of keywords when it is first drawn with.")
      .Base<Object>()
      .ReadOnly("isSupported", &Shader::IsSupported)
      .Note("Whether every pass compiles; true in a run that draws nothing.")
      .StaticMethod("SetGlobalFloat", SetGlobal<float>)
      .Parameters("name", "value")
      .Note("What every shader reads where neither the draw nor its material has a value; so do the other SetGlobals.")
      .StaticMethod("SetGlobalVector", SetGlobal<Vector4>)
      .Parameters("name", "value")
      .StaticMethod("SetGlobalColor", [](PropertyId id, const Color& color) { SetGlobal(id, color.AsVector()); })
      .Parameters("name", "value")
      .StaticMethod("SetGlobalMatrix", SetGlobal<Matrix4x4>)
      .Parameters("name", "value")
      .StaticMethod("SetGlobalTexture", SetGlobal<Ref<Texture>>)
      .Parameters("name", "value");
}
OSTRADA_REGISTER_ENGINE(Shader);

}  // namespace ostrada
