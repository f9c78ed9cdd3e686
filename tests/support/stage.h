#pragma once

#include <ostream>
#include <string>

#include <gmock/gmock.h>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "support/game.h"

namespace ostrada {

void PrintTo(const Color32& color, std::ostream* stream);

MATCHER_P3(IsAbout, r, g, b, "") {
  return std::abs(arg.r - r) <= 2 && std::abs(arg.g - g) <= 2 && std::abs(arg.b - b) <= 2;
}

/// A game with a small screen and a main camera, for tests of what is drawn. The camera stands at z = -10 and
/// is orthographic, so that the world's x and y are the screen's pixels.
class Stage : public Game {
 public:
  static constexpr int kSize = 64;
  static constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{}, kBlack{0, 0, 0};

  explicit Stage(GameOptions options = {.draw = true});

  Ref<Camera> camera;

  /// Another camera like the first, with a black background.
  static Ref<Camera> AddCamera();

  /// One of the sample's shaders, by its bare name, or a shader's text.
  static Ref<Material> SampleMaterial(const std::string& shader_name, const Color& color = ostrada::kWhite);
  static Ref<Material> MaterialOf(std::string_view shader_text);

  /// From (0, 0) to (1, 1), facing the camera.
  static Ref<Mesh> Square();

  static Ref<MeshRenderer> AddSquare(const Rect& area, const Ref<Material>& material, float z = 0);
  static Ref<MeshRenderer> AddSquare(const Rect& area, Color32 unlit_color, float z = 0);

  /// A square in the middle of each side of a box around `center`, facing it, in these colours by the order of a
  /// cubemap's faces.
  static constexpr Color32 kWallColors[] = {kRed, {0, 255, 255}, kGreen, {255, 0, 255}, kBlue, {255, 255, 0}};
  static void AddWalls(Vector3 center, float distance, float size);

  /// Puts the camera at the origin with a quarter turn's view: at z = 32, a unit is a pixel.
  void UsePerspective();

  /// Runs a frame and returns what it drew, which is also kept as a shot.
  Bitmap Draw();

  /// When the environment's OSTRADA_SHOTS names a folder, writes the picture there, a small one enlarged, as
  /// "Suite.Test-N.png", so that a person can look at what a test checks.
  static void KeepShot(const Bitmap& picture);
};

}  // namespace ostrada
