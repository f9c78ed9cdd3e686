/*
 * Gives image effects their materials and a common start: Start is final and passes on to OnStart,
 * which an effect overrides, and Refresh keeps an effect's cached material in step with its
 * shader.
 */
#include "driving/effects/post_effects_base.h"

#include "platform/describe.h"

namespace ostrada {

// Reuses the material only if its shader is the very one asked for, so repeated calls do not pile
// up new materials.
Ref<Material> PostEffectsBase::CheckShaderAndCreateMaterial(const Ref<Shader>& shader, const Ref<Material>& material) {
  if (!shader || !shader->IsSupported()) return nullptr;
  return material && material->GetShader() == shader ? material : Make<Material>(*shader);
}

void Describe(TypeBuilder<PostEffectsBase>& type) {
  type.About("The base of the image effects, which sit beside a camera.")
      .Base<Behaviour>()
      .Method("CheckShaderAndCreateMaterial",
              [](PostEffectsBase&, Ref<Shader> shader, Ref<Material> material) {
                // The function is static, so the effect it is called on is taken and ignored.
                return PostEffectsBase::CheckShaderAndCreateMaterial(shader, material);
              })
      .Parameters("shader", "material")
      .Note(
          "material while it is one of shader, and otherwise a new one; nil when the shader is missing or unsupported.")
      .Method("CheckSupport", &PostEffectsBase::CheckSupport)
      .Note("Always true.")
      .Method("CheckResources", &PostEffectsBase::CheckResources)
      .Note("Does nothing.")
      .Method("NotSupported", &PostEffectsBase::NotSupported)
      .Note("Disables the effect.");
}
OSTRADA_REGISTER(PostEffectsBase);

}  // namespace ostrada
