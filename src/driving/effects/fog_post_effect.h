#pragma once

#include "driving/effects/motion_source.h"
#include "driving/effects/post_effects_base.h"

namespace ostrada {

/// The main camera's image effect: fog, then brightness, saturation and contrast. The scripts tune it.
class FogPostEffect : public PostEffectsBase, public ImageEffect {
 public:
  /// Shared by all instances. Each one that starts turns the fog and the colour grade on, and the motion off.
  struct Switches {
    bool IsFog = false;
    bool IsMotion = false;
    bool IsBrightness = false;
  };

  Ref<Shader> fog_shader;  ///< Pass 0 is the fog, pass 1 the motion blur.
  Color fog_color{0, 0, 0, 0};
  float intensity = 0;
  float LinearIntensity = 0;

  Ref<Shader> motion_shader;
  float blur_size = 0;

  float Brightness = 0;
  float Saturation = 0;
  float Contrast = 0;
  Ref<Shader> bright_shader;

  // The rain is the scripts' own: these are only kept for them.
  bool is_open_rain = false;
  float _Blur = 0, _T = 0, _Size = 0, _Distortion = 0;
  Ref<Shader> rain_shader;

  // Each is null while its shader is missing or unsupported.
  Ref<Material> material() { return Refresh(fog_material, fog_shader); }
  Ref<Material> motionMaterial() { return Refresh(motion_material, motion_shader); }
  Ref<Material> BrightMaterial() { return Refresh(bright_material, bright_shader); }
  Ref<Material> RainMaterial() { return Refresh(rain_material, rain_shader); }

  /// Gives the motion step its car. The game never calls it, so that step does not run whatever `IsMotion` says.
  void LoadTarget() { motion_.FindCar(); }

  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

 private:
  void OnStart() override;

  // Each gives the material for one step, set up for this frame; null when the step is left out.
  Ref<Material> PrepareFog();
  Ref<Material> PrepareGrade();
  Ref<Material> PrepareMotion();

  Ref<Material> fog_material, motion_material, bright_material, rain_material;
  MotionSource motion_;
};

}  // namespace ostrada
