/*
 * Draws small scenes and compares single pixels, mostly with colors that follow from simple
 * arithmetic. In the Stage's default view one unit is one pixel, with the origin at the lower left
 * and a smaller z nearer to the camera. Scenes are changed between two draws of the same Stage to
 * show what an update alters, and the frame's counters show how much work was saved. Gizmos and
 * painters add their shapes through callbacks during the frame; indirect draws and debug lines are
 * queued beforehand and last for one frame.
 */
#include <gmock/gmock.h>

#include "platform/describe.h"
#include "platform/render/gizmos.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/settings.h"
#include "platform/singleton.h"
#include "support/stage.h"

namespace ostrada {
namespace {

constexpr Rect kAll{0, 0, Stage::kSize, Stage::kSize};

/// Red and green in the bottom row, blue and white above them.
Ref<Texture2D> FourColors() {
  const Ref<Texture2D> texture = Make<Texture2D>(2, 2);
  // Point filtering keeps the four colors as sharp quarters when the texture is stretched, so a
  // test may read a pixel anywhere in a quarter.
  texture->filterMode = FilterMode::Point;
  int place = 0;
  for (const Color32 color : {Stage::kRed, Stage::kGreen, Stage::kBlue, Stage::kWhite}) {
    texture->SetPixel(place % 2, place / 2, color.ToColor());
    ++place;
  }
  // SetPixel changes the texture's own pixels; drawing shows them once they are applied.
  texture->Apply();
  return texture;
}

TEST(Drawing, TheNearerOpaqueThingHidesTheFurtherAndGlassBlendsFromFarToNear) {
  Stage stage;
  // Things are added in the wrong order on purpose, the nearer glass before the further and the
  // red before the green behind it, so the result must come from sorting and depth.
  stage.AddSquare({32, 0, 32, 64}, stage.SampleMaterial("Transparent", {0, 0, 1, 0.5f}), -3);
  stage.AddSquare({32, 0, 32, 64}, stage.SampleMaterial("Transparent", {1, 1, 1, 0.5f}), -2);
  stage.AddSquare({0, 0, 64, 32}, Stage::kRed, 1);
  stage.AddSquare(kAll, Stage::kGreen, 2);
  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(31, 31), Stage::kRed);
  EXPECT_EQ(picture.At(31, 32), Stage::kGreen);
  // Red (255, 0, 0) under half white gives (255, 128, 128), and half blue over that gives (128,
  // 64, 191). Blending blue first would give (191, 128, 191).
  EXPECT_THAT(picture.At(32, 0), IsAbout(128, 64, 191));
}

TEST(Drawing, OnlyFrontsAreDrawnAlsoUnderAMirroringScaleUnlessCullingIsInverted) {
  Stage stage;
  stage.AddSquare({0, 0, 16, 64}, Stage::kRed);
  // A negative width mirrors the square about its left corner, so it covers columns 16 to 31.
  // Mirroring reverses the winding of its triangles, yet it must still count as a front.
  stage.AddSquare({32, 0, -16, 64}, Stage::kGreen);
  // Turned about its corner at x = 48, this one covers columns 32 to 47 and shows its back.
  stage.AddSquare({48, 0, 16, 64}, Stage::kBlue)->Node().SetEulerAngles({0, 180, 0});
  const auto row = [](const Bitmap& picture) {
    return std::vector{picture.At(8, 8), picture.At(24, 8), picture.At(40, 8)};
  };
  EXPECT_EQ(row(stage.Draw()), (std::vector{Stage::kRed, Stage::kGreen, Stage::kBlack}));
  Graphics::SetInvertCulling(true);
  EXPECT_EQ(row(stage.Draw()), (std::vector{Stage::kBlack, Stage::kBlack, Stage::kBlue}));
}

TEST(Drawing, ALitSurfaceTakesTheAmbientLightAndADirectionalOneByItsAngle) {
  Stage stage;
  stage.AddSquare(kAll, stage.SampleMaterial("Lit"));
  Singleton<RenderSettings>().ambientLight = {0, 0, 0.2f};
  const Ref<Light> sun = GameObject::New("Sun")->AddComponent<Light>();
  sun->color = {1, 0.5f, 0};
  // The sun adds the cosine of its angle to the surface: 1 at 0 degrees, 0.5 at 60, and at 120 a
  // negative value that is cut to 0. Its green is half its red, and the blue stays at 0.2 * 255 =
  // 51 from the ambient light.
  for (const auto& [degrees, red] : {std::pair{0, 255}, {60, 128}, {120, 0}}) {
    sun->Node().SetEulerAngles({degrees, 0, 0});
    EXPECT_THAT(stage.Draw().At(9, 9), IsAbout(red, red / 2, 51)) << degrees;
  }
}

TEST(Drawing, ATextureIsUprightAndShowsItsChangesOnceTheyAreApplied) {
  Stage stage;
  const Ref<Texture2D> texture = FourColors();
  stage.AddSquare(kAll, Stage::kWhite)->SharedMaterial()->SetTexture("_MainTex", texture);
  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(60, 4), Stage::kGreen);
  EXPECT_EQ(picture.At(4, 60), Stage::kBlue);

  // This is the upper left texel. The change is held back until Apply, so the next draw still
  // shows blue.
  texture->SetPixel(0, 1, Stage::kRed.ToColor());
  EXPECT_EQ(stage.Draw().At(4, 60), Stage::kBlue);
  texture->Apply();
  EXPECT_EQ(stage.Draw().At(4, 60), Stage::kRed);
}

TEST(Drawing, EachSubMeshHasItsMaterialAndARenderersOwnCopyLeavesOthersAlone) {
  Stage stage;
  const Ref<MeshRenderer> left = stage.AddSquare({0, 0, 32, 32}, Stage::kRed);
  // The square's two triangles are split between two sub-meshes: sub-mesh 0 is the upper left half
  // and sub-mesh 1 the lower right.
  left->CurrentMesh()->SetTriangles({0, 2, 3}, 1);
  left->CurrentMesh()->SetTriangles({0, 1, 2}, 0);
  left->SetSharedMaterials({left->SharedMaterial(), stage.SampleMaterial("Unlit", Stage::kGreen.ToColor())});
  const Ref<Renderer> right = Instantiate(left->Owner(), {32, 0, 0}, kNoRotation)->GetComponent<Renderer>();
  // Asking for its own materials gives the right renderer copies, so turning one blue leaves the
  // left square green. The check below shows that the copy is made once and then returned again.
  right->OwnMaterials()[1]->SetColor("_Color", Stage::kBlue.ToColor());
  EXPECT_EQ(right->OwnMaterial(), right->OwnMaterial());

  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(2, 30), Stage::kRed);
  EXPECT_EQ(picture.At(30, 2), Stage::kGreen);
  EXPECT_EQ(picture.At(34, 30), Stage::kRed);
  EXPECT_EQ(picture.At(62, 2), Stage::kBlue);
}

TEST(Drawing, AShaderHasItsPassesItsKeywordsAndTheGlobalValues) {
  Stage stage;
  // The vertex stage stands before the first @pass and serves both passes. The first pass writes
  // red and green, and the second adds its blue on top.
  const Ref<Material> material = stage.MaterialOf(R"(
@property float _Red = 1
@keywords DIM
uniform float _Green;
@vertex
void main() { gl_Position = _ViewProjection * _ObjectToWorld * vec4(a_Position, 1); }
@pass
@fragment
void main() { o_Color = vec4(_Red, _Green, 0, 1); }
@pass
@blend additive
@fragment
#ifdef DIM
void main() { o_Color = vec4(0, 0, 0.2, 1); }
#else
void main() { o_Color = vec4(0, 0, 1, 1); }
#endif
)");
  stage.AddSquare(kAll, material);
  // Red is the property's default 1, and the global green has not been set, so it counts as 0. The
  // additive pass brings the full blue.
  EXPECT_THAT(stage.Draw().At(9, 9), IsAbout(255, 0, 255));
  material->SetKeyword("DIM", true);
  material->SetFloat("_Red", 0);
  Shader::Globals().Set("_Green", 1.0f);
  EXPECT_THAT(stage.Draw().At(9, 9), IsAbout(0, 255, 51));
}

TEST(Drawing, AShaderThatDoesNotCompileIsReportedOnceWithItsLineAndTheRestIsDrawn) {
  Stage stage;
  // The faulty statement is in the fifth line of this text, counting the lines with @ too, and the
  // log must name that line.
  const Ref<Material> broken = stage.MaterialOf("@pass\n@vertex\nvoid main() {}\n@fragment\nvoid main() { oops; }");
  stage.AddSquare(kAll, broken);
  // The green square lies behind the broken one, so it shows only if the broken one draws nothing
  // at all. Two draws must still log a single message.
  stage.AddSquare(kAll, Stage::kGreen, 1);
  stage.Draw();
  EXPECT_EQ(stage.Draw().At(9, 9), Stage::kGreen);
  EXPECT_FALSE(broken->GetShader()->IsSupported());
  EXPECT_EQ(stage.Logged("does not compile: 0:5"), 1);
}

TEST(Drawing, ThingsOutOfViewCostNoDrawCallAndTheRestAreGroupedByMaterial) {
  Stage stage;
  const Ref<Material> materials[] = {stage.SampleMaterial("Lit"), stage.SampleMaterial("Unlit")};
  // Square i starts at 2i + 0.5, so number 31 at 62.5 is the last inside the 64 units and 32 draw
  // calls remain. Materials alternate with depth: drawn strictly by distance, the program would
  // change at nearly every square instead of twice.
  for (int i = 0; i < 100; ++i) stage.AddSquare({i * 2.0f + 0.5f, 0, 1, 1}, materials[i % 2], i);
  stage.Draw();
  EXPECT_EQ(Graphics::LastFrame().draw_calls, 32);
  EXPECT_EQ(Graphics::LastFrame().program_changes, 2);
  EXPECT_EQ(Graphics::LastFrame().texture_changes, 1);
}

TEST(Drawing, CamerasDrawByDepthEachItsLayersIntoItsViewport) {
  Stage stage;
  stage.AddSquare({0, 0, 64, 32}, Stage::kRed)->Owner().SetLayer(31);
  stage.camera->cullingMask = 1 << 31;
  // The upper right quarter shows the full view at half size, so the red lower half fills rows 32
  // to 47 and green starts at row 48.
  stage.camera->rect = {0.5f, 0.5f, 0.5f, 0.5f};
  stage.camera->backgroundColor = Stage::kGreen.ToColor();
  const Ref<Camera> below = stage.AddCamera();
  // The lower depth makes this camera draw first, although it was added later. It sees layer 0
  // alone and so paints plain blue, not the red square on layer 31.
  below->depth = -1;
  below->cullingMask = 1;
  below->backgroundColor = Stage::kBlue.ToColor();

  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(31, 8), Stage::kBlue);
  EXPECT_EQ(picture.At(32, 47), Stage::kRed);
  EXPECT_EQ(picture.At(32, 48), Stage::kGreen);
  // Clearing depth alone keeps the colors already there, so the first camera's blue shows where
  // green was.
  stage.camera->clearFlags = CameraClearFlags::Depth;
  EXPECT_EQ(stage.Draw().At(32, 48), Stage::kBlue);
}

TEST(Drawing, ACamerasTextureIsReadyInTheSameFrameInEveryFormat) {
  using enum RenderTextureFormat;
  Stage stage;
  const Ref<Camera> mirror = stage.AddCamera();
  // By depth the mirror would come after the main camera, yet its texture must be ready when the
  // glass is drawn in the same frame.
  mirror->depth = 1;
  mirror->nearClipPlane = 0;
  mirror->farClipPlane = 50;
  stage.AddSquare({0, 32, 64, 32}, Stage::kWhite)->Owner().SetLayer(1);
  // The main camera sees layer 0, which holds the glass but not the white square, so white can
  // reach the picture only through the mirror's texture.
  stage.camera->cullingMask = 1;
  const Ref<Material> glass = stage.AddSquare(kAll, Stage::kWhite, 1)->SharedMaterial();  // The mirror sees it too.

  struct Case {
    RenderTextureFormat format;
    int red, green;
  };
  // The white square fills the channels that a format has: RHalf keeps red alone. Depth holds 10
  // units out of a range of 0 to 50, which is 0.2 or 51 of 255.
  for (const auto [format, red, green] : {Case{ARGB32, 255, 255}, Case{ARGBHalf, 255, 255},
                                          Case{RGB111110Float, 255, 255}, Case{RHalf, 255, 0}, Case{Depth, 51, 0}}) {
    mirror->targetTexture = Make<RenderTexture>(16, 16, 16, format);
    glass->SetTexture("_MainTex", mirror->targetTexture);
    EXPECT_THAT(stage.Draw().At(9, 60), IsAbout(red, green, green)) << static_cast<int>(format);
    if (format != Depth) {
      EXPECT_THAT(mirror->targetTexture->Read().At(2, 14), IsAbout(red, green, green));
    }
  }
}

TEST(Drawing, ABlitCopiesATextureOrDrawsItThroughAMaterial) {
  Stage stage;
  const Ref<RenderTexture> target = Make<RenderTexture>(8, 8);
  Graphics::Blit(*FourColors(), target);
  EXPECT_EQ(target->Read().At(7, 0), Stage::kGreen);
  // The source takes the place of the material's texture. Its upper right texel is white, and
  // multiplied by the material's blue it gives blue.
  Graphics::Blit(*FourColors(), target, stage.SampleMaterial("Unlit", Stage::kBlue.ToColor()));
  // The texture starts at 1 by 1 and must take the target's size of 8 by 8, or pixel (7, 7) would
  // not exist.
  const Ref<Texture2D> copy = Make<Texture2D>(1, 1);
  copy->ReadPixels(*target);
  EXPECT_EQ(Bitmap::Decode(copy->EncodeToPNG()).At(7, 7), Stage::kBlue);
}

TEST(Drawing, AssetsThatOutliveTheApplicationDrawInTheNext) {
  // Declared outside the loop, these outlive the first Stage. The second run has to draw them with
  // whatever it needs on the graphics device made anew.
  Ref<Material> material;
  Ref<Mesh> mesh;
  for (int run = 0; run < 2; ++run) {
    Stage stage;
    if (!material) {
      material = stage.SampleMaterial("Unlit");
      material->SetTexture("_MainTex", FourColors());
      mesh = stage.Square();
    }
    stage.AddSquare(kAll, material)->GetComponent<MeshFilter>()->sharedMesh = mesh;
    EXPECT_EQ(stage.Draw().At(60, 4), Stage::kGreen) << run;
  }
}

TEST(IndirectDraw, DrawsThatShareAMaterialEachPlaceTheirCopiesInOneCall) {
  Stage stage;
  const Ref<Material> material = stage.SampleMaterial("LitInstanced", Stage::kRed.ToColor());
  Singleton<RenderSettings>().ambientLight = kWhite;
  // 500 dots, on every second pixel of the rows from `first_row` on.
  const auto dots = [&](int first_row) {
    std::vector<Matrix4x4> places;
    // Each row holds 32 dots, so 500 fill 15 rows and 20 places of the sixteenth.
    for (int i = 0; i < 500; ++i) places.push_back(TRS({i % 32 * 2, first_row + i / 32, 0}, kNoRotation, Vector3(1)));
    IndirectDraw draw{stage.Square(), material, std::make_shared<GraphicsBuffer>(1, sizeof(IndirectArguments)),
                      Bounds::FromSize({32, 32, 0}, Vector3(64))};
    draw.arguments->SetData(std::array{IndirectArguments{.index_count = 6, .instance_count = 500}});
    const auto buffer = std::make_shared<GraphicsBuffer>(places.size(), sizeof(Matrix4x4));
    buffer->SetData(places);
    // The buffer belongs to the draw and not to the shared material; otherwise both draws would
    // place their dots from the same buffer.
    draw.values.Set("positionBuffer", buffer);
    return draw;
  };
  IndirectDraw out_of_view = dots(16);
  // Only the bounds are moved; the dots themselves would land in rows 16 to 31. Those rows stay
  // black because the draw is dropped by its bounds.
  out_of_view.bounds.center.x = 500;
  for (const IndirectDraw& draw : {dots(0), dots(32), out_of_view}) Graphics::DrawIndirect(draw);

  const Bitmap picture = stage.Draw();
  EXPECT_EQ(Graphics::LastFrame().draw_calls, 2);
  for (int y = 0; y < Stage::kSize; ++y) {
    for (int x = 0; x < Stage::kSize; ++x) {
      // Rows repeat after 32, so one formula covers both visible draws. In row 47 it gives 15 * 32
      // + x / 2 < 500, so the last dot is at x = 38.
      const bool is_dot = x % 2 == 0 && y % 32 * 32 + x / 2 < 500;
      ASSERT_EQ(picture.At(x, y), is_dot ? Stage::kRed : Stage::kBlack) << x << ", " << y;
    }
  }
  EXPECT_EQ(stage.Draw().At(0, 0), Stage::kBlack) << "a draw lasts one frame";
}

struct BoxDrawer : Behaviour, GizmoDrawer {
  void OnDrawGizmos() override {
    Gizmos::SetColor(Stage::kRed.ToColor());
    // The box spans 15.5 to 25.5 across and 10.5 to 30.5 up. The halves put its edges on pixel
    // centers, so they cover column 25 and row 10, while (20, 20) lies inside and stays black.
    Gizmos::DrawWireCube({20.5f, 20.5f, 0}, {10, 20, 2});
  }
};
void Describe(TypeBuilder<BoxDrawer>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(BoxDrawer);

TEST(Gizmos, LinesShowForOneFrameAndOnlyWhenSwitchedOn) {
  Stage stage;
  GameObject::New("Box")->AddComponent<BoxDrawer>();
  for (const bool shown : {false, true}) {
    Settings::Current().SetFlag("debug.gizmos", shown);
    Gizmos::DrawDebugLine({0, 50.5f, 0}, {64, 50.5f, 0}, Stage::kGreen.ToColor());
    const Bitmap picture = stage.Draw();
    EXPECT_EQ(picture.At(9, 50), shown ? Stage::kGreen : Stage::kBlack);
    EXPECT_EQ(picture.At(25, 20), shown ? Stage::kRed : Stage::kBlack);
    EXPECT_EQ(picture.At(20, 10), shown ? Stage::kRed : Stage::kBlack);
    EXPECT_EQ(picture.At(20, 20), Stage::kBlack);
  }
  // Gizmos are still switched on here, so the line is gone because its one frame is over.
  EXPECT_EQ(stage.Draw().At(9, 50), Stage::kBlack);
}

/// Paints what a test tells it to.
struct Easel : PaintSource {
  std::function<void(Painter&)> on_camera = [](Painter&) {}, on_screen = [](Painter&) {};

  // Graphics keeps a reference to the easel from here until the destructor takes it back, so an
  // easel must stay in place and be destroyed before its Stage. The tests declare it after the
  // Stage for that.
  Easel() { Graphics::AddPaintSource(*this); }
  virtual ~Easel() { Graphics::RemovePaintSource(*this); }
  void PaintCamera(Camera&, Painter& painter) override { on_camera(painter); }
  void PaintScreen(Painter& painter) override { on_screen(painter); }

  static void Fill(Painter& painter, const Rect& area, Color32 color, const Ref<Texture>& texture = nullptr) {
    std::vector<Painter::Point> points;
    for (const Vector2 uv : {Vector2(0, 0), {1, 0}, {1, 1}, {0, 1}})
      points.push_back({area.Min() + uv * area.Size(), uv, color});
    // The two triangles wind in opposite directions, so the area is filled completely only if the
    // painter draws both sides.
    painter.DrawTriangles(points, std::array{0u, 1u, 2u, 0u, 3u, 2u}, texture);
  }
};

TEST(Painter, PaintsInOrderWithinTheClipAndTheCamerasViewport) {
  Stage stage;
  stage.camera->rect = {0.5f, 0, 0.5f, 1};
  Easel easel;
  easel.on_camera = [](Painter& painter) {
    // The clip counts from the viewport's corner at x = 32, so painting starts at column 36. It
    // reaches from y = -100 to 10 and leaves row 10 black.
    painter.SetClip(Rect{4, -100, 100, 110});
    Easel::Fill(painter, kAll, Stage::kGreen);
    Easel::Fill(painter, kAll, Stage::kRed);
  };
  easel.on_screen = [](Painter& painter) { Easel::Fill(painter, {0, 0, 64, 5}, {0, 0, 255, 128}); };
  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(36, 9), Stage::kRed);
  EXPECT_EQ(picture.At(35, 9), Stage::kBlack);
  EXPECT_EQ(picture.At(36, 10), Stage::kBlack);
  // The screen's half blue covers rows 0 to 4, above what the camera painted: 128 of 255 blue
  // leaves 127 of the red.
  EXPECT_THAT(picture.At(36, 4), IsAbout(127, 0, 128));
  // The two fills of the camera share clip and texture and go out as one call; the screen's fill
  // is the other.
  EXPECT_EQ(Graphics::LastFrame().draw_calls, 2);
}

TEST(Painter, AnAlphaTextureTakesThePointsColourAndCanBeUpdatedInPart) {
  Stage stage;
  const Ref<Texture2D> atlas = Make<Texture2D>(3, 3, TextureFormat::Alpha8);
  atlas->filterMode = FilterMode::Point;
  Easel easel;
  easel.on_screen = [&](Painter& painter) { Easel::Fill(painter, {0, 0, 3, 3}, Stage::kGreen, atlas); };
  // The new atlas has no coverage yet, so nothing shows. Drawing it now means that the change
  // below updates a texture already in use.
  EXPECT_EQ(stage.Draw().At(1, 1), Stage::kBlack);
  // The area is one texel wide and two high: (1, 1) becomes fully covered, (1, 2) gets 128 and so
  // half the green, and the neighbour at (2, 1) stays empty.
  atlas->SetPixelData({1, 1, 1, 2}, Bytes{255, 128});
  atlas->Apply();
  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(1, 1), Stage::kGreen);
  EXPECT_THAT(picture.At(1, 2), IsAbout(0, 128, 0));
  EXPECT_EQ(picture.At(2, 1), Stage::kBlack);
}

}  // namespace
}  // namespace ostrada
