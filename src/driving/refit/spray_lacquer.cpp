#include "driving/refit/spray_lacquer.h"

#include "platform/describe.h"
#include "platform/render/renderer.h"

namespace ostrada {

void SprayLacquer::SetColor(Color paint) {
  color = paint;
  for (const Ref<MeshRenderer>& renderer : renderers) {
    if (!renderer) continue;  // A painted part may have been exchanged since.
    for (const Ref<Material>& material : renderer->OwnMaterials()) {
      if (material) material->SetColor("_Color", paint);
    }
  }
}

void Describe(TypeBuilder<SprayLacquer>& type) {
  type.Base<Behaviour>()
      .Field("renderers", &SprayLacquer::renderers)
      .ReadOnly("color", &SprayLacquer::color)
      .WriteOnly("Color", &SprayLacquer::SetColor);
}
OSTRADA_REGISTER(SprayLacquer);

}  // namespace ostrada
