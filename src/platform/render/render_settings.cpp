/*
 * Keeps the one `RenderSettings` in step with the `SceneLighting` that was enabled last. Each of
 * them joins a list when enabled and leaves it when disabled, and the light and sky of the list's
 * last entry are copied into the settings at those moments. The descriptions at the end give
 * scripts the same singleton as static properties.
 */
#include "platform/render/render_settings.h"

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

/// Those that are enabled, in that order. The last one holds.
struct EnabledLightings : std::vector<const SceneLighting*> {};

// Replaces whatever was set by hand. With none enabled, the light goes back to the default and the
// sky to none; `pixelLightCount` stays as it is.
void ApplyLatest() {
  const EnabledLightings& enabled = Singleton<EnabledLightings>();
  RenderSettings& settings = Singleton<RenderSettings>();
  settings.ambientLight = enabled.empty() ? RenderSettings::kDefaultAmbientLight : enabled.back()->ambientLight;
  settings.skybox = enabled.empty() ? nullptr : enabled.back()->skybox;
}

// The member is a template argument, so the getter and setter have nothing to capture.
template <auto kMember>
void DescribeSetting(TypeBuilder<RenderSettings>& type, std::string_view name) {
  using Type = std::remove_cvref_t<decltype(RenderSettings().*kMember)>;
  type.StaticProperty(
      name, [] { return Singleton<RenderSettings>().*kMember; },
      [](Type value) { Singleton<RenderSettings>().*kMember = std::move(value); });
}

}  // namespace

void SceneLighting::OnEnable() {
  // Goes to the end even if it was enabled before, which makes it the one that holds.
  Singleton<EnabledLightings>().push_back(this);
  ApplyLatest();
}

void SceneLighting::OnDisable() {
  EnabledLightings& enabled = Singleton<EnabledLightings>();
  // Has to be asked before the erasure, which changes what is last. With A and then B enabled,
  // disabling A changes no setting, while disabling B brings A's back. The list can't be empty
  // here as long as `OnEnable` came first.
  const bool was_holding = enabled.back() == this;
  std::erase(enabled, this);
  if (was_holding) ApplyLatest();
}

void Describe(TypeBuilder<RenderSettings>& type) {
  type.About("How the world looks apart from its objects: the ambient light and the sky.");
  DescribeSetting<&RenderSettings::ambientLight>(type, "ambientLight");
  DescribeSetting<&RenderSettings::skybox>(type, "skybox");
  type.Note(
      "For the cameras that clear to the skybox. Enabling or disabling a SceneLighting overwrites this and ambientLight.");
  DescribeSetting<&RenderSettings::pixelLightCount>(type, "pixelLightCount");
  type.Note("How many of the lights a shader may work out for each pixel.");
}
OSTRADA_REGISTER_ENGINE(RenderSettings);

void Describe(TypeBuilder<SceneLighting>& type) {
  type.About(
          "A scene's own ambient light and sky, which hold from when it is enabled until it is disabled or another one is.")
      .Base<Behaviour>()
      .Field("ambientLight", &SceneLighting::ambientLight)
      .SceneOnly()
      .Field("skybox", &SceneLighting::skybox)
      .SceneOnly();
}
OSTRADA_REGISTER_ENGINE(SceneLighting);

void Describe(TypeBuilder<Skybox>& type) {
  type.About("While enabled, gives the camera beside it another sky than the scene's.")
      .Base<Behaviour>()
      .Field("material", &Skybox::material);
}
OSTRADA_REGISTER_ENGINE(Skybox);

}  // namespace ostrada
