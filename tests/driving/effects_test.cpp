/*
 * Draws small scenes with the camera effects, mirrors, reflections and skies, and judges them by
 * the colours of chosen pixels. The fixture is itself a Stage, so tests call Draw, Lua or
 * RunFrames directly and build scenes with its helpers. A typical test adds an effect and a few
 * flat squares, draws, changes a setting from C++ or Lua and draws again. Some also check that
 * temporary textures, cameras and hooks are given back. The last two tests need no picture and run
 * a plain game, watching colours, log entries or object lifetimes over time.
 */
#include <set>

#include <gmock/gmock.h>

#include "driving/effects/burning_ablation.h"
#include "driving/effects/car_reflection.h"
#include "driving/effects/custom_depth_texture.h"
#include "driving/effects/effect_over_destroy.h"
#include "driving/effects/fog_post_effect.h"
#include "driving/effects/motion_blur_post_effect.h"
#include "driving/effects/planar_reflection.h"
#include "driving/effects/sky_box_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/graphics.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/screen.h"
#include "platform/singleton.h"
#include "support/stage.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Compares exactly, so blended pixels are not counted. Tests use this to tell pure colours from
// smeared or blurred ones.
int CountOf(const Bitmap& picture, Color32 color) {
  int count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) count += picture.At(x, y) == color;
  }
  return count;
}

// With this perspective a square at distance 32 covers one pixel per unit, and its centre falls on
// pixel 32. Closer things scale up: x from -3 to -1 at distance 4 becomes columns 8 to 24. Rows
// count from the bottom.
class Effects : public testing::Test, public Stage {
 protected:
  Effects() { UsePerspective(); }

  static Ref<Shader> SampleShader(const std::string& name) { return SampleMaterial(name)->GetShader(); }

  /// Blue fog that hides all from 40 units on, and a grade that changes nothing. Scripts know it as `fog`.
  Ref<FogPostEffect> AddFog() {
    const Ref<FogPostEffect> fog = camera->Owner().AddComponent<FogPostEffect>();
    fog->fog_shader = SampleShader("Fog");
    fog->bright_shader = SampleShader("ColorGrade");
    fog->fog_color = {0, 0, 1};
    fog->LinearIntensity = 1 / 40.0f;
    fog->Brightness = fog->Saturation = fog->Contrast = 1;
    SetGlobal("fog", fog);
    return fog;
  }

  static void AddCar(float speed) {
    const Ref<Rigidbody> body = GameObject::New("Car")->AddComponent<Rigidbody>();
    body->Owner().SetTag("car");
    // Without gravity the body keeps the velocity it is given, so the speed seen by the effects
    // does not change between frames.
    body->SetUseGravity(false);
    body->SetVelocity({speed, 0, 0});
  }

  /// A floor at y = -8 that shows nothing but its reflection.
  static Ref<PlanarReflection> AddMirror(float left, float right) {
    const Ref<GameObject> floor = GameObject::New("Mirror");
    const Ref<Mesh> mesh = Square();
    // Moves the four corners of the square into the horizontal plane, from depth 0 to 40.
    mesh->SetVertices({{left, 0, 0}, {left, 0, 40}, {right, 0, 40}, {right, 0, 0}});
    floor->Node().SetPosition({0, -8, 0});
    floor->AddComponent<MeshFilter>()->sharedMesh = mesh;
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(SampleMaterial("Mirror"));
    const Ref<PlanarReflection> mirror = floor->AddComponent<PlanarReflection>();
    mirror->ReflectionAlpha = 1;
    // Matching the picture's size lets tests count reflected pixels exactly.
    mirror->ReflectionTexResolution = kSize;
    return mirror;
  }

  /// A flat body that is all mirror, in the middle of the view.
  static Ref<MeshRenderer> AddChrome(float left) {
    const Ref<Material> paint = SampleMaterial("CarPaint");
    paint->SetFloat("_Reflectivity", 1);
    return AddSquare({left, -1, 2, 2}, paint, 4);
  }
};

TEST_F(Effects, FarThingsFadeToTheFogColourAndTheSkyOnlyNearTheHorizon) {
  AddFog();
  const Ref<MeshRenderer> wall = AddSquare({-100, -100, 200, 200}, kRed);
  struct Case {
    const char* script;
    float distance;
    int blue;
  };
  // Linear fog is distance / 40, capped at 1: 2 units give 0.05 * 255 = 13 and 45 units give full
  // blue. The exponential case is 1 - e^(-0.05 * 20) = 0.632, or 161. Settings persist between
  // cases, so their order matters.
  for (const auto& [script, distance, blue] :
       {Case{"", 2, 13}, Case{"", 20, 128}, Case{"", 45, 255},
        Case{"fog.LinearIntensity = 0 fog.intensity = 0.05", 20, 161}, Case{"FogPostEffect.IsFog = false", 20, 0}}) {
    Lua(script);
    wall->Node().SetPosition({-100, -100, distance});
    EXPECT_THAT(Draw().At(32, 32), IsAbout(255 - blue, 0, blue)) << script << distance;
    EXPECT_EQ(TemporaryTexture::OutCount(), 0);
  }
  wall->SetEnabled(false);
  // The last case switched the fog off for the class, so it has to come back on before the sky is
  // drawn.
  Lua("FogPostEffect.IsFog = true");
  const Bitmap sky = Draw();
  EXPECT_EQ(sky.At(32, 31), kBlue);
  EXPECT_EQ(sky.At(32, 50), kBlack);
}

TEST_F(Effects, TheColourGradeFollowsWhatTheScriptsSet) {
  AddFog()->LinearIntensity = 0;
  AddSquare({-1, -1, 2, 2}, {200, 100, 40}, 1);
  struct Case {
    const char* script;
    Color32 seen;
  };
  // Each script undoes the previous change before making its own. Zero saturation leaves the
  // luminance, about 0.21 * 200 + 0.72 * 100 + 0.07 * 40 = 117. Contrast 0.5 moves each channel
  // halfway to 127.5, so 200 becomes 164. In the last two cases contrast is still 0.5, which shows
  // that the grade is skipped altogether.
  for (const auto& [script, seen] : {
           Case{"", {200, 100, 40}},
           Case{"fog.Saturation = 0", {117, 117, 117}},
           Case{"fog.Saturation = 1 fog.Brightness = 0.5", {100, 50, 20}},
           Case{"fog.Brightness = 1 fog.Contrast = 0.5", {164, 114, 84}},
           Case{"FogPostEffect.IsBrightness = false FogPostEffect.IsFog = false", {200, 100, 40}},
           Case{"FogPostEffect.IsBrightness = true fog.bright_shader = nil", {200, 100, 40}},
       }) {
    Lua(script);
    EXPECT_THAT(Draw().At(32, 32), IsAbout(seen.r, seen.g, seen.b)) << script;
  }
}

TEST_F(Effects, AMaterialIsKeptUntilItsShaderChangesAndIsAbsentForOneThatDoesNotCompile) {
  const Ref<FogPostEffect> fog = AddFog();
  const Ref<Material> first = fog->material();
  // Asking twice must yield the same object, and materials whose shader was not assigned stay nil.
  EXPECT_TRUE(Lua<bool>("return fog.material == fog.material and not fog.RainMaterial and not fog.motionMaterial"));
  fog->fog_shader = SampleShader("Fog");
  EXPECT_NE(fog->material(), first);

  // A shader that fails to compile must not spoil the picture: the red square appears without fog.
  fog->fog_shader = Make<Shader>("@pass\nnonsense");
  AddSquare({-32, -32, 64, 64}, kRed, 32);
  EXPECT_EQ(Draw().At(9, 9), kRed);
  EXPECT_FALSE(fog->material());
}

TEST_F(Effects, TheFogsMotionStepDoesNotRunWithoutATarget) {
  const Ref<FogPostEffect> fog = AddFog();
  fog->blur_size = 0.1f;
  AddCar(4.55f);
  AddSquare({-8, -8, 4, 4}, kRed, 10);
  const Bitmap sharp = Draw();
  // A car exists and motion is on, so the only thing lacking is the LoadTarget call. The picture
  // must match the sharp one pixel for pixel until then.
  Lua("FogPostEffect.IsMotion = true");
  EXPECT_EQ(Draw().pixels, sharp.pixels);

  fog->LoadTarget();
  EXPECT_NE(Draw().pixels, sharp.pixels);
  EXPECT_NEAR(fog->material()->GetFloat("_BlurSize"), 0.2f, 0.001f);
  EXPECT_EQ(TemporaryTexture::OutCount(), 0);
}

TEST_F(Effects, MotionBlurSmearsAlongTheCamerasMovementOnceThereIsACar) {
  camera->Owner().AddComponent<MotionBlurPostEffect>()->shader = SampleShader("MotionBlur");
  AddSquare({-8, -8, 16, 16}, kWhite, 32);
  // Moves the camera, draws, and counts the pixels that are neither pure white nor pure black,
  // which are the smeared ones. Pixel (28, 40) lies directly above the square's top row, and the
  // square stays under that column through all the steps, so a vertical smear would reach it.
  const auto smeared_after_moving = [&](float step) {
    camera->Node().SetPosition(camera->Node().Position() + kRight * step);
    const Bitmap picture = Draw();
    EXPECT_EQ(picture.At(28, 40), kBlack) << "nothing is smeared upwards";
    return kSize * kSize - CountOf(picture, kWhite) - CountOf(picture, kBlack);
  };
  EXPECT_EQ(smeared_after_moving(2), 0);
  AddCar(2.5f);
  EXPECT_EQ(smeared_after_moving(2), 0) << "the first blurred frame has no earlier view";
  // The square is 16 rows high, so a sideways smear must touch at least one pixel in each row.
  EXPECT_GE(smeared_after_moving(2), 16);
  EXPECT_EQ(smeared_after_moving(0), 0);
}

TEST_F(Effects, TheDepthTextureGivesShadersTheOpaqueDepthAndLeavesThePictureOnTheScreen) {
  camera->orthographic = true;
  camera->nearClipPlane = 0;
  camera->farClipPlane = 40;
  AddSquare({-32, -32, 32, 64}, kRed, 10);
  AddSquare({0, -32, 32, 64}, kRed, 30);
  // This square covers the upper half and shows the depth texture as green. The transparent queue
  // makes it draw after the opaque squares, when their depth has been captured. With clip planes
  // at 0 and 40, distance 10 reads 0.25, or 64, and distance 30 reads 0.75, or 191.
  AddSquare({-32, 0, 64, 32}, MaterialOf(R"(
    @queue transparent
    @pass
    @vertex
    void main() { gl_Position = _ViewProjection * (_ObjectToWorld * vec4(a_Position, 1.0)); }
    @fragment
    uniform sampler2D _LastDepthTexture;
    void main() { o_Color = vec4(0.0, texture(_LastDepthTexture, gl_FragCoord.xy / _ViewportSize).r, 0.0, 1.0); })"),
            1);
  const Ref<CustomDepthTexture> depth = camera->Owner().AddComponent<CustomDepthTexture>();
  Bitmap picture = Draw();
  EXPECT_EQ(picture.At(9, 9), kRed);
  EXPECT_THAT(picture.At(9, 50), IsAbout(0, 64, 0));
  EXPECT_THAT(picture.At(50, 50), IsAbout(0, 191, 0));
  EXPECT_EQ(TemporaryTexture::OutCount(), 3);

  const Ref<FogPostEffect> fog = AddFog();
  // The pixel shows the red square at distance 10, so the fog takes 10 / 40 of the colour: 64 blue
  // and 191 red.
  EXPECT_THAT(Draw().At(31, 31), IsAbout(191, 0, 64)) << "an image effect works beside it";
  fog->SetEnabled(false);

  depth->SetEnabled(false);
  EXPECT_EQ(Draw().At(9, 9), kRed);
  // A frame passes before the cleanup is checked. Afterwards the shader reads no depth and draws
  // black, the three temporary textures are back and the camera keeps no hook.
  Destroy(depth);
  RunFrames(1);
  EXPECT_EQ(Draw().At(9, 50), kBlack);
  EXPECT_EQ(TemporaryTexture::OutCount(), 0);
  EXPECT_TRUE(camera->after_opaque.empty());
}

TEST_F(Effects, AMirrorShowsWhatStandsOnItUpsideDownAndNothingFromBelowIt) {
  const Ref<PlanarReflection> mirror = AddMirror(-40, 40);
  // Green stands on the mirror at y = -8 with red above it, so the column reads red, green, then
  // mirrored green, red from the top down. Blue lies below the mirror plane and must not appear.
  // White is on layer 4, which is not reflected, so it is counted once, as 8 * 8 pixels.
  AddSquare({8, -8, 8, 4}, kGreen, 32);
  AddSquare({8, -4, 8, 4}, kRed, 32);
  AddSquare({-16, -20, 8, 11}, kBlue, 12);
  AddSquare({-32, -8, 8, 8}, kWhite, 32)->Owner().SetLayer(4);
  const auto column = [](const Bitmap& picture) {
    return std::vector{picture.At(44, 30), picture.At(44, 26), picture.At(44, 22), picture.At(44, 18)};
  };
  Bitmap picture = Draw();
  EXPECT_THAT(column(picture), ElementsAre(kRed, kGreen, kGreen, kRed));
  EXPECT_EQ(CountOf(picture, kRed), 2 * 8 * 4);
  EXPECT_EQ(CountOf(picture, kBlue), 0);
  EXPECT_EQ(CountOf(picture, kWhite), 8 * 8);
  EXPECT_EQ(Singleton<RenderSettings>().pixelLightCount, 0);

  // The offset moves the mirroring plane to y = -10. Green from -8 to -4 is then reflected to -16
  // to -12, which leaves a black gap of four rows under the object.
  mirror->Offset = -2;
  EXPECT_THAT(column(Draw()), ElementsAre(kRed, kGreen, kBlack, kGreen));
  mirror->Offset = 0;
  mirror->VR = true;
  EXPECT_THAT(column(Draw()), ElementsAre(kRed, kGreen, kGreen, kRed));
  mirror->BlurredReflection = true;
  EXPECT_LT(CountOf(Draw(), kRed), 2 * 8 * 4);
}

TEST_F(Effects, TwoMirrorsEachRenderOnceAndOneSwitchedOnAgainWorksAgain) {
  const Ref<PlanarReflection> left = AddMirror(-40, 0);
  AddMirror(0, 40);
  AddSquare({-16, -8, 32, 8}, kRed, 32);
  const auto images = [&] {
    const Bitmap picture = Draw();
    return std::vector{picture.At(24, 20), picture.At(40, 20)};
  };
  EXPECT_THAT(images(), ElementsAre(kRed, kRed));
  // Three objects drawn in three passes, one for the screen and one per mirror. A mirror that
  // rendered inside the other's pass would exceed this.
  EXPECT_LE(Graphics::LastFrame().draw_calls, 3 * 3);

  left->SetEnabled(false);
  RunFrames(1);
  EXPECT_THAT(images(), ElementsAre(kBlack, kRed));
  // The main camera and that of the remaining mirror; the disabled one must have given up its
  // camera.
  EXPECT_EQ(FindComponents(kTypeOf<Camera>).size(), 2);
  left->SetEnabled(true);
  EXPECT_THAT(images(), ElementsAre(kRed, kRed));
}

TEST_F(Effects, CarsReflectWhatIsBehindTheCameraAndDoNotSetEachOtherOff) {
  AddWalls({0, 0, 0}, 100, 200);
  for (const float left : {-3, 1}) AddChrome(left)->Owner().AddComponent<CarReflection>();
  const Bitmap picture = Draw();
  EXPECT_EQ(picture.At(16, 32), kWallColors[5]);
  EXPECT_EQ(picture.At(48, 32), kWallColors[5]);
  EXPECT_EQ(picture.At(32, 32), kBlue) << "their cameras do not draw on the screen";
  // One screen pass plus six cube faces for each of the two cars makes 13 passes over at most 8
  // objects. Reflections that triggered each other would go beyond that.
  EXPECT_LE(Graphics::LastFrame().draw_calls, (1 + 2 * kCubeFaces) * 8);
}

TEST_F(Effects, TheCheapReflectionStartsAfterASecondAndFollowsTenTimesASecond) {
  const Ref<Camera> probe = AddCamera();
  probe->SetEnabled(false);
  // The probe sees no objects, so the cube map holds just the background colour and the chrome
  // square shows which refresh it came from.
  probe->cullingMask = 0;
  probe->backgroundColor = {1, 0, 0};
  const Ref<Shader_FanShe> chrome = AddChrome(-1)->Owner().AddComponent<Shader_FanShe>();
  const Ref<Shader_FanShe> bare = GameObject::New("Bare")->AddComponent<Shader_FanShe>();
  chrome->cam = bare->cam = probe;
  chrome->cubeMap = bare->cubeMap = Make<Cubemap>(8);
  RunSeconds(0.9);
  EXPECT_NE(Draw().At(32, 32), kRed);
  RunFrames(6);
  EXPECT_EQ(Draw().At(32, 32), kRed);
  probe->backgroundColor = {0, 1, 0};
  // The new background must not show at once; it arrives with the next refresh, a few frames
  // later.
  EXPECT_EQ(Draw().At(32, 32), kRed);
  RunFrames(5);
  EXPECT_EQ(Draw().At(32, 32), kGreen);
  EXPECT_EQ(Logged("cw"), 1);
}

TEST_F(Effects, AContainerDissolvesFromWholeToNothing) {
  const Ref<BurningAblation> container =
      AddSquare({-0.5f, -0.5f, 1, 1}, SampleMaterial("Dissolve"), 0.5f)->Owner().AddComponent<BurningAblation>();
  container->_Threshold = 0;
  EXPECT_EQ(CountOf(Draw(), kBlack), 0);
  container->SetState(AblationState::BackWork);
  RunSeconds(0.5);
  // The dissolve takes about a second, so half the pixels should be gone by now. The margin of a
  // sixth allows for the uneven pattern.
  EXPECT_NEAR(CountOf(Draw(), kBlack), kSize * kSize / 2, kSize * kSize / 6);
  RunSeconds(0.6);
  EXPECT_EQ(CountOf(Draw(), kBlack), kSize * kSize);
}

TEST_F(Effects, TheSkyIsTintedAndTurnsWithItsRotation) {
  const Ref<Material> sky = Singleton<RenderSettings>().skybox = SampleMaterial("Sky");
  camera->clearFlags = CameraClearFlags::Skybox;
  const Bitmap before = Draw();
  sky->SetFloat("_Rotation", 90);
  EXPECT_NE(Draw().pixels, before.pixels);
  // Turning the camera by the same 90 degrees cancels the sky's rotation, so the earlier picture
  // returns and only the tint differs: green halved, blue gone.
  camera->Node().SetEulerAngles({0, 90, 0});
  sky->SetColor("_Tint", {1, 0.5f, 0});
  const Bitmap after = Draw();
  for (int x = 0; x < kSize; x += 8) {
    EXPECT_THAT(after.At(x, 50), IsAbout(before.At(x, 50).r, before.At(x, 50).g / 2, 0)) << x;
  }
}

TEST(SkyBoxManager, MovesTheColoursByItsCurveAndDrawsOneSetEachPeriod) {
  Game game;
  const Ref<Material> sky = Singleton<RenderSettings>().skybox = Stage::SampleMaterial("Sky");
  const Ref<SkyBoxManager> manager = GameObject::New("Sky")->AddComponent<SkyBoxManager>();
  const Ref<Light> sun = GameObject::New("Sun")->AddComponent<Light>();
  manager->curve = {{{0, 0}, {0.5f, 2}, {1, 0}}};
  // The list includes a null light, which must not stop the sun from being updated.
  manager->dirctions = {sun, nullptr};
  manager->Normal = {kWhite, kWhite};
  // Both sets have a red light value of 0, so the red checks below hold whichever set is drawn.
  manager->items = {{.Light = {0, 0, 0}, .SkyBox = {0.5f, 0, 0}}, {.Light = {0, 1, 0}, .SkyBox = {0, 1, 0}}};
  game.RunFrames(1);
  EXPECT_NEAR(sun->color.r, 0, 0.001f);
  EXPECT_NEAR(sky->GetColor("_Tint").r, 0.5f, 0.001f);

  struct Case {
    double seconds;
    float rotation, light;
    int draws;
  };
  // The seconds add up to 45, 180, 361 and 721. Rotation climbs to 360 and then runs back, so 361
  // gives 359 and 721 gives 1. At 45 the curve is an eighth of the way along, a quarter of its
  // first rise: 2 * 0.15625 = 0.3125. At 180 it reaches 2, which is capped at 1. A set is drawn at
  // each turn.
  for (const auto& [seconds, rotation, light, draws] :
       {Case{45, 45, 0.3125f, 0}, Case{135, 180, 1, 0}, Case{181, 359, 0, 1}, Case{360, 1, 0, 2}}) {
    game.RunSeconds(seconds);
    EXPECT_NEAR(sky->GetFloat("_Rotation"), rotation, 0.1f);
    EXPECT_NEAR(sun->color.r, light, 0.01f);
    EXPECT_EQ(game.Logged("ColorIndex = "), draws);
  }

  manager->max_time = 0.25f;
  std::set<float> greens;
  // With an empty curve the sun shows the set's own light colour. Its green is 0 for one set and 1
  // for the other, so the two values prove that both get drawn within 20 samples.
  manager->curve = {};
  for (int period = 0; period < 20; ++period) {
    game.RunSeconds(0.5);
    greens.insert(sun->color.g);
  }
  EXPECT_THAT(greens, ElementsAre(0, 1));

  manager->items.clear();
  // Three frames pass but one error is expected, so the failure must not repeat per frame.
  game.RunFrames(3);
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(HasSubstr("needs a colour set")));
}

TEST(EffectOverDestroy, RemovesAnEffectOnceItsLastParticleHasDiedButNeverOneThatLoops) {
  Game game;
  const auto bundle = game.LoadBundle("Assets/Effects/Sparks.prefab");
  const Ref<GameObject> once = bundle->Instantiate(), looping = bundle->Instantiate(), parent = bundle->Instantiate();
  looping->GetComponent<ParticleSystem>()->loop = true;
  const Ref<ParticleSystem> child = GameObject::New("Smoke")->AddComponent<ParticleSystem>();
  // The added child outlives the parent's own particles. The parent must therefore survive the
  // moment when the single effect vanishes, and go only once the child has finished too.
  child->Node().SetParent(parent->Node());
  game.RunSeconds(0.7);
  // A Ref tests false once its object has been destroyed, so holding one here does not keep the
  // effect alive.
  EXPECT_TRUE(once);
  game.RunSeconds(0.2);
  EXPECT_FALSE(once);
  EXPECT_TRUE(parent);
  game.RunSeconds(2);
  EXPECT_FALSE(parent);
  EXPECT_TRUE(looping);
}

}  // namespace
}  // namespace ostrada
