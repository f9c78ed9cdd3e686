/*
 * Runs the camera's picture through up to three steps, fog, colour grade and motion blur, and puts
 * the result into the destination. For each step a Prepare method checks its switch and its
 * shader, loads the current field values into the material and returns it, or null to leave the
 * step out. The switches are one set for all instances, whereas the materials and values belong to
 * each. OnStart has to run before the motion step, since it gives that step its camera.
 */
#include "driving/effects/fog_post_effect.h"

#include "platform/describe.h"
#include "platform/render/graphics.h"
#include "platform/render/temporary_texture.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

using Switches = FogPostEffect::Switches;

// These numbers are the order of the passes inside fog_shader, so the two must change together.
constexpr int kFogPass = 0;
constexpr int kMotionPass = 1;

/// In units a second; a little above the cruising speed.
constexpr float kSlowestBlurredSpeed = 2.55f;

const PropertyId kFogColor("_FogColor"), kIntensity("_Intensity"), kLinearIntensity("_LinearIntensity");
const PropertyId kBrightness("_Brightness"), kSaturation("_Saturation"), kContrast("_Contrast");

// The result has the size of the image and is owned by the caller, who gives it back by letting go
// of it.
TemporaryTexture Filtered(RenderTexture& image, const Ref<Material>& material, int pass) {
  TemporaryTexture result(image.Width(), image.Height());
  Graphics::Blit(image, *result, material, pass);
  return result;
}

// The switch is a template argument so that the two lambdas can name it without capturing
// anything.
template <bool Switches::*kSwitch>
void DescribeSwitch(TypeBuilder<FogPostEffect>& type, std::string_view name) {
  type.StaticProperty(
      name, [] { return Singleton<Switches>().*kSwitch; }, [](bool on) { Singleton<Switches>().*kSwitch = on; });
}

}  // namespace

void FogPostEffect::OnStart() {
  // Replaces the whole shared set, so whatever a script switched before this start is lost, for
  // the other instances too.
  Singleton<Switches>() = {.IsFog = true, .IsMotion = false, .IsBrightness = true};
  motion_.UseCameraOf(Owner());
}

void FogPostEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
  // This step is not skipped on null as the next two are: they need a temporary texture in image
  // to work from.
  TemporaryTexture image = Filtered(source, PrepareFog(), kFogPass);
  // Filtered has finished reading the old image before the assignment replaces it, so one variable
  // is enough for the chain.
  if (const Ref<Material> grade = PrepareGrade()) image = Filtered(*image, grade, Graphics::kAllPasses);
  if (const Ref<Material> motion = PrepareMotion()) image = Filtered(*image, motion, kMotionPass);
  Graphics::Blit(*image, destination);
}

Ref<Material> FogPostEffect::PrepareFog() {
  // The call to material() is more than a test: it refreshes fog_material, which the lines below
  // use. It comes after the switch, so a fog that is off does not touch its shader.
  if (!Singleton<Switches>().IsFog || !material()) return nullptr;
  fog_material->SetColor(kFogColor, fog_color);
  fog_material->SetFloat(kIntensity, intensity);
  fog_material->SetFloat(kLinearIntensity, LinearIntensity);
  return fog_material;
}

Ref<Material> FogPostEffect::PrepareGrade() {
  if (!Singleton<Switches>().IsBrightness || !BrightMaterial()) return nullptr;
  bright_material->SetFloat(kBrightness, Brightness);
  bright_material->SetFloat(kSaturation, Saturation);
  bright_material->SetFloat(kContrast, Contrast);
  return bright_material;
}

Ref<Material> FogPostEffect::PrepareMotion() {
  // The blur is a pass of the fog's shader, so it asks for material() and not for
  // motionMaterial(). It needs no fog switch, and works with the fog off. IsReady has to hold
  // before CarSpeed is asked below.
  if (!Singleton<Switches>().IsMotion || !material() || !motion_.IsReady()) return nullptr;
  // Only the speed above the threshold counts: 4.55 with a blur_size of 0.5 gives 2 * 0.5 = 1, and
  // 2.55 or less gives 0 and not a negative blur.
  motion_.Feed(*fog_material, std::max(0.0f, motion_.CarSpeed() - kSlowestBlurredSpeed) * blur_size);
  return fog_material;
}

void Describe(TypeBuilder<FogPostEffect>& type) {
  type.About("The main camera's image effect: fog, then brightness, saturation and contrast, which the scripts tune.")
      .Base<PostEffectsBase>()
      .Field("fog_shader", &FogPostEffect::fog_shader)
      .Note("Pass {} is the fog, pass {} the motion blur.", kFogPass, kMotionPass)
      .Field("fog_color", &FogPostEffect::fog_color)
      .Field("intensity", &FogPostEffect::intensity)
      .Field("LinearIntensity", &FogPostEffect::LinearIntensity)
      .Field("motion_shader", &FogPostEffect::motion_shader)
      .Field("blur_size", &FogPostEffect::blur_size)
      .Field("Brightness", &FogPostEffect::Brightness)
      .Field("Saturation", &FogPostEffect::Saturation)
      .Field("Contrast", &FogPostEffect::Contrast)
      .Field("bright_shader", &FogPostEffect::bright_shader)
      .Field("is_open_rain", &FogPostEffect::is_open_rain)
      .Note("The rain is the scripts' own: this and the five below are only kept for them.")
      .Field("_Blur", &FogPostEffect::_Blur)
      .Field("_T", &FogPostEffect::_T)
      .Field("_Size", &FogPostEffect::_Size)
      .Field("_Distortion", &FogPostEffect::_Distortion)
      .Field("rain_shader", &FogPostEffect::rain_shader)
      .ReadOnly("material", &FogPostEffect::material)
      .Note("Made from fog_shader, as the three below are from theirs; nil while its shader is missing or unsupported.")
      .ReadOnly("motionMaterial", &FogPostEffect::motionMaterial)
      .ReadOnly("BrightMaterial", &FogPostEffect::BrightMaterial)
      .ReadOnly("RainMaterial", &FogPostEffect::RainMaterial);
  // The switches are static and go through a helper, so they stand outside the chain above; each
  // note has to follow its own switch.
  DescribeSwitch<&Switches::IsFog>(type, "IsFog");
  type.Note("Shared by every FogPostEffect, like the two below; each one that starts turns it on.");
  DescribeSwitch<&Switches::IsMotion>(type, "IsMotion");
  type.Note("Each FogPostEffect that starts turns it off, and the motion step never runs: nothing gives it its car.");
  DescribeSwitch<&Switches::IsBrightness>(type, "IsBrightness");
  type.Note("The colour grade; each FogPostEffect that starts turns it on.");
}
OSTRADA_REGISTER(FogPostEffect);

}  // namespace ostrada
