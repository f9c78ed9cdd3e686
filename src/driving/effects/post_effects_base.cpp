#include "driving/effects/post_effects_base.h"

#include "platform/describe.h"

namespace ostrada {

Ref<Material> PostEffectsBase::CheckShaderAndCreateMaterial(const Ref<Shader>& shader, const Ref<Material>& material) {
  if (!shader || !shader->IsSupported()) return nullptr;
  return material && material->GetShader() == shader ? material : Make<Material>(*shader);
}

void Describe(TypeBuilder<PostEffectsBase>& type) {
  type.Base<Behaviour>()
      .Method("CheckShaderAndCreateMaterial",
              [](PostEffectsBase&, Ref<Shader> shader, Ref<Material> material) {
                return PostEffectsBase::CheckShaderAndCreateMaterial(shader, material);
              })
      .Method("CheckSupport", &PostEffectsBase::CheckSupport)
      .Method("CheckResources", &PostEffectsBase::CheckResources)
      .Method("NotSupported", &PostEffectsBase::NotSupported);
}
OSTRADA_REGISTER(PostEffectsBase);

}  // namespace ostrada
