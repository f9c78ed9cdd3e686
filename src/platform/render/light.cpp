/*
 * Keeps the renderer's list of lights equal to those that are enabled.
 */
#include "platform/render/light.h"

#include "platform/describe.h"
#include "platform/render/pipeline/render_system.h"
#include "platform/singleton.h"

namespace ostrada {

// A light joins at the end, so turning it off and on can cost it its place among the four that
// shaders get.
void Light::OnEnable() { Singleton<RenderSystem>().lights.push_back(this); }

void Light::OnDisable() { std::erase(Singleton<RenderSystem>().lights, this); }

void Describe(TypeBuilder<Light>& type) {
  type.About("A directional light: it shines everywhere along its node's forward direction and casts no shadows.")
      .Base<Behaviour>()
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity);
}
OSTRADA_REGISTER_ENGINE(Light);

}  // namespace ostrada
