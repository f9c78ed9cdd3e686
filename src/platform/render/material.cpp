/*
 * Imports ".mat" files and keeps a material's variant in step with its shader and keywords. The
 * importer uses the same setters as code does, so a keyword from a file selects the variant just
 * as one set later. The variant is computed when the shader or a keyword changes, not when
 * something is drawn, so whatever alters either has to compute it again.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/describe.h"
#include "platform/json.h"

namespace ostrada {
namespace {

// Grows with each material constructed, clones included, so sorting by it follows the order of
// creation and not addresses, which can differ between runs. There is no lock: materials must not
// be made on two threads at once.
std::uint64_t next_serial = 0;

// For "@a/b.png" this asks for "a/b.png". The type goes along because one path can stand for
// several assets, as an image does for its sprite and its texture.
template <class T>
Ref<T> ReadReference(const AssetFile& file, const Json& reference) {
  const std::string text = reference.is_string() ? reference.get<std::string>() : "";
  if (!text.starts_with('@')) throw Error("{} is not \"@\" and the path of an asset", reference.dump());
  return file.LoadReference(text.substr(1), kTypeOf<T>).template As<T>();
}

// The type that the shader declares decides which JSON is accepted: a number, a list of four, or a
// reference to a texture. Code may set names that the shader lacks, but a file may not, so a
// misspelt name fails at import.
void ReadProperty(Material& material, const std::string& name, const Json& value, const AssetFile& file) {
  using enum ShaderSource::PropertyType;
  const ShaderSource::Property* property = material.GetShader()->FindProperty(name);
  if (!property) throw Error("its shader has no property \"{}\"", name);
  if (property->type == Float && value.is_number()) return material.SetFloat(name, value.get<float>());
  if (property->type == Texture && value.is_string()) {
    // `using enum` makes a bare `Texture` mean the property type in this function, hence the
    // namespace before the class.
    return material.SetTexture(name, ReadReference<ostrada::Texture>(file, value));
  }
  if (property->type == Vector && value.is_array() && value.size() == 4) {
    const auto [x, y, z, w] = value.get<std::array<float, 4>>();
    return material.SetVector(name, {x, y, z, w});
  }
  throw Error("{} does not fit the property \"{}\"", value.dump(), name);
}

Ref<Object> ImportMaterial(AssetFile& file) {
  const Json json = ParseJson(AsText(file.content), file.path);
  // The shader is looked up ahead of the loop, wherever it stands in the file, because the
  // material is built around it and `ReadProperty` needs its declarations. JSON that is not an
  // object contains no member and ends here too.
  if (!json.contains("shader")) throw Error("it names no \"shader\"");
  const Ref<Material> material = Make<Material>(*ReadReference<Shader>(file, json["shader"]));
  for (const auto& [member, value] : json.items()) {
    if (member == "properties") {
      for (const auto& [name, property] : value.items()) ReadProperty(*material, name, property, file);
    } else if (member == "keywords") {
      for (const Json& keyword : value) material->SetKeyword(keyword.get<std::string>(), true);
    } else if (member == "queue") {
      material->SetQueue(value.get<int>());
    } else if (member != "shader") {
      throw Error("unknown member \"{}\"", member);
    }
  }
  return material;
}

const AssetImporter kImporter(".mat", kTypeOf<Material>, ImportMaterial);

}  // namespace

// Starts with variant 0 without asking the shader, which counts on 0 being the variant for no
// keywords.
Material::Material(Shader& shader) : serial_(next_serial++), shader_(shader) {}

// The variant can be copied, since shader and keywords are the same. The queue is copied as an
// optional, so a clone of a material without its own goes on following the shader's. The serial
// number is the clone's own, from the constructor.
Ref<Material> Material::Clone() const {
  const Ref<Material> copy = Make<Material>(*shader_);
  copy->SetName(Name());
  copy->values_ = values_;
  copy->keywords_ = keywords_;
  copy->variant_ = variant_;
  copy->queue_ = queue_;
  return copy;
}

// Values, keywords and a queue that was set all stay. The variant does not, because the same
// keywords can give another number with another shader.
void Material::SetShader(Shader& shader) {
  shader_ = shader;
  variant_ = shader.VariantOf(keywords_);
}

Color Material::GetColor(PropertyId id) const {
  const Vector4 vector = GetVector(id);
  return {vector.r, vector.g, vector.b, vector.a};
}

bool Material::IsKeywordEnabled(const std::string& keyword) const { return std::ranges::count(keywords_, keyword); }

// Erasing first keeps a keyword from being listed twice. Enabling one again moves it to the end:
// A, B becomes B, A.
void Material::SetKeyword(const std::string& keyword, bool enabled) {
  std::erase(keywords_, keyword);
  if (enabled) keywords_.push_back(keyword);
  variant_ = shader_->VariantOf(keywords_);
}

// `Parameters` and `Note` belong to the member just before them, so they have to move with it.
// "New" is there twice, told apart by whether it gets a shader or a material.
void Describe(TypeBuilder<Material>& type) {
  type.About("A shader with values for it and a choice of its keywords, which renderers draw with.")
      .Base<Object>()
      .StaticMethod("New", [](Shader& shader) { return Make<Material>(shader); })
      .Parameters("shader")
      .StaticMethod("New", [](const Material& original) { return original.Clone(); })
      .Parameters("original")
      .Note("A copy with the original's values and keywords.")
      .Property("shader", &Material::GetShader, &Material::SetShader)
      .Note("nil only once the shader was destroyed; such a material draws nothing.")
      .Property("renderQueue", &Material::Queue, &Material::SetQueue)
      .Note("The shader's until it is set.")
      .Property(
          "color", [](const Material& self) { return self.GetColor("_Color"); },
          [](Material& self, const Color& color) { self.SetColor("_Color", color); })
      .Note("The value of \"_Color\".")
      .Property(
          "mainTexture", [](const Material& self) { return self.GetTexture("_MainTex"); },
          [](Material& self, Ref<Texture> texture) { self.SetTexture("_MainTex", std::move(texture)); })
      .Note("The value of \"_MainTex\".")
      .Method("HasProperty", &Material::HasProperty)
      .Parameters("name")
      .Note("Whether the shader declares it; a material passes on values of any other name too.")
      .Method("GetFloat", &Material::GetFloat)
      .Parameters("name")
      .Note("What is not set reads as the shader's initial value, or else as zero or nil; so do the other getters.")
      .Method("GetVector", &Material::GetVector)
      .Parameters("name")
      .Method("GetColor", &Material::GetColor)
      .Parameters("name")
      .Method("GetMatrix", &Material::GetMatrix)
      .Parameters("name")
      .Method("GetTexture", &Material::GetTexture)
      .Parameters("name")
      .Method("SetFloat", &Material::SetFloat)
      .Parameters("name", "value")
      .Method("SetVector", &Material::SetVector)
      .Parameters("name", "value")
      .Method("SetColor", &Material::SetColor)
      .Parameters("name", "value")
      .Method("SetMatrix", &Material::SetMatrix)
      .Parameters("name", "value")
      .Method("SetTexture", &Material::SetTexture)
      .Parameters("name", "value")
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
      .Parameters("keyword")
      .Method("EnableKeyword", [](Material& self, const std::string& keyword) { self.SetKeyword(keyword, true); })
      .Parameters("keyword")
      .Note("A keyword that the shader does not have is remembered, and changes nothing.")
      .Method("DisableKeyword", [](Material& self, const std::string& keyword) { self.SetKeyword(keyword, false); })
      .Parameters("keyword");
}
OSTRADA_REGISTER_ENGINE(Material);

}  // namespace ostrada
