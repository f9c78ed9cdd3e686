#pragma once

#include <vector>

#include "platform/animation_curve.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace ostrada {

/// Slowly turns the scene's skybox to and fro, and moves its tint and the lights' colour between the `Normal` ones and
/// a set that is drawn anew for each period.
class SkyBoxManager : public Behaviour {
 public:
  struct SkyBoxItem {
    Color Light;
    Color SkyBox;
  };

  AnimationCurve curve;  ///< Over a period from 0 to 1: how much of `Normal` there is.
  std::vector<Ref<Light>> dirctions;
  SkyBoxItem Normal;
  std::vector<SkyBoxItem> items;  ///< At least one.
  float max_time = 180;           ///< Half a period, in seconds.

  void Start() override;
  void Update() override;

 private:
  void ShowColors(float share_of_normal) const;
  void DrawNextSet(float period);

  Ref<Material> m_skybox_mat;
  float delay_time = 0;  ///< Into the period.
  bool Flag = true;      ///< This period's draw is still to come.
  int ColorIndex = 0;
};

}  // namespace ostrada
