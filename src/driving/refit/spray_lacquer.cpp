/*
 * Sets one colour on the materials of the listed renderers and remembers it.
 */
#include "driving/refit/spray_lacquer.h"

#include "platform/describe.h"
#include "platform/render/renderer.h"

namespace ostrada {

void SprayLacquer::SetColor(Color paint) {
  // Kept even when the list is empty. A renderer listed later stays unpainted until the next call.
  color = paint;
  for (const Ref<MeshRenderer>& renderer : renderers) {
    if (!renderer) continue;  // A painted part may have been exchanged since.
    // The renderer's own materials, not the shared ones, keep the paint off other vehicles.
    for (const Ref<Material>& material : renderer->OwnMaterials()) {
      if (material) material->SetColor("_Color", paint);
    }
  }
}

void Describe(TypeBuilder<SprayLacquer>& type) {
  type.About("Paints one vehicle's body; other vehicles made with the same materials keep their colour.")
      .Base<Behaviour>()
      .Field("renderers", &SprayLacquer::renderers)
      .Note("The painted parts: each material of theirs gets the colour as \"_Color\".")
      .ReadOnly("color", &SprayLacquer::color)
      .Note("The present paint.")
      .WriteOnly("Color", &SprayLacquer::SetColor);
}
OSTRADA_REGISTER(SprayLacquer);

}  // namespace ostrada
