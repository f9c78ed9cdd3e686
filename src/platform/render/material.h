#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/shader.h"

namespace ostrada {

/// A shader with values for it and a choice of its keywords: a ".mat" file, or made in code.
class Material : public Object {
 public:
  explicit Material(Shader& shader);

  /// Another material like this one.
  Ref<Material> Clone() const;

  /// Null only once the shader was destroyed; such a material draws nothing.
  const Ref<Shader>& GetShader() const { return shader_; }
  void SetShader(Shader& shader);

  /// The shader's, until it is set.
  int Queue() const { return queue_ ? *queue_ : shader_->Queue(); }
  void SetQueue(int queue) { queue_ = queue; }

  /// Whether the shader declares it. A material also passes on values of any other name.
  bool HasProperty(PropertyId id) const { return shader_ && shader_->FindProperty(id); }

  // What is not set reads as the shader's initial value, or else as zero or null.
  float GetFloat(PropertyId id) const { return Get<float>(id, 0); }
  Vector4 GetVector(PropertyId id) const { return Get(id, Vector4(0)); }
  Color GetColor(PropertyId id) const;
  Matrix4x4 GetMatrix(PropertyId id) const { return Get(id, Matrix4x4(0)); }
  Ref<Texture> GetTexture(PropertyId id) const { return Get<Ref<Texture>>(id, nullptr); }

  void SetFloat(PropertyId id, float value) { values_.Set(id, value); }
  void SetVector(PropertyId id, Vector4 value) { values_.Set(id, value); }
  void SetColor(PropertyId id, const Color& value) { values_.Set(id, value.AsVector()); }
  void SetMatrix(PropertyId id, const Matrix4x4& value) { values_.Set(id, value); }
  void SetTexture(PropertyId id, Ref<Texture> value) { values_.Set(id, std::move(value)); }
  void SetBuffer(PropertyId id, std::shared_ptr<GraphicsBuffer> value) { values_.Set(id, std::move(value)); }

  /// A keyword that the shader does not have is remembered, and changes nothing.
  bool IsKeywordEnabled(const std::string& keyword) const;
  void SetKeyword(const std::string& keyword, bool enabled);

  // For the renderer.
  const ShaderValues& Values() const { return values_; }
  std::uint32_t Variant() const { return variant_; }
  std::uint64_t Serial() const { return serial_; }  ///< Orders materials the same way in every run.

 private:
  template <class T>
  T Get(PropertyId id, const T& missing) const {
    const T* value = values_.Find<T>(id);
    if (!value && shader_) value = shader_->InitialValues().Find<T>(id);
    return value ? *value : missing;
  }

  std::uint64_t serial_;
  Ref<Shader> shader_;
  ShaderValues values_;
  std::vector<std::string> keywords_;
  std::uint32_t variant_ = 0;
  std::optional<int> queue_;
};

}  // namespace ostrada
