/*
 * Loads assets from projects that a test gives as paths and text, and checks the outcome as a
 * drawn picture, as object state or as the text of an error. A test hands its files to a Stage or
 * a Game and then loads by bundle or by resource name; inside the files, "@" marks a reference to
 * another file. Cases that count log messages or contain mistakes build a Game of their own, so
 * nothing loaded earlier can affect them. The script test instead builds its mesh and material in
 * Lua and draws them.
 */
#include "platform/assets.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "pack/source_folder.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "support/stage.h"

namespace ostrada {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Two pixels wide: yellow, then white.
std::string Png() { return std::string(AsText(Bitmap{2, 1, {255, 255, 0, 255, 255, 255, 255, 255}}.EncodePng())); }

TEST(RenderAssets, ATemplateBringsItsMeshMaterialShaderAndImageFromTheirBundles) {
  // The picture spans x from 0 to 64 while the board's corners lie at 0 and -64, so the board
  // shows only because loading the .obj file negates x. Its left edge then has u = 0 and takes the
  // yellow texel, and its right half takes the white one.
  Stage stage(
      {.files = {{"Assets/Sign.prefab", R"({"name": "Sign", "components": [
                            {"type": "MeshFilter", "sharedMesh": "@Assets/Board.obj"},
                            {"type": "MeshRenderer", "sharedMaterials": ["@Assets/Paint.mat"]}]})"},
                 {"Assets/Board.obj", "v 0 0 0\nv -64 0 0\nv -64 64 0\nv 0 64 0\nvt 0 0\nvt 1 0\nf 1/1 2/2 3/2 4/1"},
                 {"Assets/Paint.mat", R"({"shader": "@Assets/Shaders/Unlit.shader",
                            "properties": {"_Color": [0, 1, 1, 1], "_MainTex": "@Assets/Stripes.png"}})"},
                 {"Assets/Stripes.png", Png()},
                 {"Assets/Stripes.png.meta", R"({"smooth": false})"}},
       .over_sample = true,
       .draw = true});
  stage.LoadBundle("Assets/Sign.prefab")->Instantiate();
  const Bitmap picture = stage.Draw();
  // The texel is multiplied by the material's cyan (0, 1, 1): yellow (1, 1, 0) becomes green and
  // white becomes cyan. With "smooth" off, the change falls exactly between columns 31 and 32.
  EXPECT_EQ(picture.At(31, 9), Stage::kGreen);
  EXPECT_EQ(picture.At(32, 9), (Color32{0, 255, 255}));
}

TEST(RenderAssets, ATemplatesRendererKeepsOnlyTheMaterialsThatItsMeshHasSubMeshesFor) {
  // A fmt format string: doubled braces become single ones in the JSON, and the lone {} takes the
  // list of materials.
  constexpr std::string_view kTemplate = R"({{"name": "Sign", "children": [{{"name": "Board", "components": [
      {{"type": "MeshFilter", "sharedMesh": "@Assets/Board.obj"}},
      {{"type": "MeshRenderer", "sharedMaterials": [{}]}}]}}]}})";
  struct Case {
    int listed, kept;
  };
  // The two usemtl groups give the mesh two sub-meshes. A list of 2 fits and logs nothing; lists
  // of 3 and 10,000 are cut to 2 and log one message, however many entries are dropped. A new Game
  // for each case keeps the log counts apart.
  for (const auto [listed, kept] : {Case{2, 2}, Case{3, 2}, Case{10'000, 2}}) {
    std::vector<std::string> materials(listed, "\"@Assets/Paint.mat\"");
    Game game({.files = {{"Assets/Sign.prefab", fmt::format(kTemplate, fmt::join(materials, ", "))},
                         {"Assets/Board.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\nusemtl b\nf 1 3 2"},
                         {"Assets/Paint.mat", R"({"shader": "@Assets/Shaders/Unlit.shader"})"}},
               .over_sample = true});
    const Ref<GameObject> sign = game.LoadBundle("Assets/Sign.prefab")->Instantiate();
    EXPECT_EQ(sign->Node().Find("Board")->GetComponent<MeshRenderer>()->SharedMaterials().size(), kept) << listed;
    EXPECT_EQ(game.Logged(fmt::format("Assets/Sign.prefab: Sign/Board: MeshRenderer lists {} materials for the 2 "
                                      "sub-meshes of its mesh, and draws only those",
                                      listed)),
              listed == kept ? 0 : 1);
  }
}

TEST(RenderAssets, AnImageIsASpriteOrItsTextureAndASheetHasNamedParts) {
  Game game({.files = {{"Assets/Resources/Sheet.png", Png()},
                       {"Assets/Resources/Sheet.png.meta", R"({"border": [1, 2, 3, 4], "readable": false})"},
                       {"Assets/Resources/Star.asset",
                        R"({"type": "Sprite", "texture": "@Assets/Resources/Sheet.png", "rect": [1, 0, 1, 1]})"},
                       {"Assets/Resources/Map.asset", R"({"type": "RenderTexture", "width": 32})"}}});
  // Loaded without a type, the image comes as a sprite over the full 2 by 1 pixels; asked for as a
  // Texture2D, the same name gives that sprite's texture.
  const Ref<Sprite> whole = Resources::Load("Sheet").As<Sprite>(), star = Resources::Load<Sprite>("Star");
  EXPECT_EQ(whole->texture, Resources::Load<Texture2D>("Sheet"));
  EXPECT_EQ(whole->TextureRect(), (Rect{0, 0, 2, 1}));
  EXPECT_EQ(whole->border, Vector4(1, 2, 3, 4));
  // The meta file sets "readable" to false, so asking for a pixel throws instead of returning a
  // color.
  EXPECT_THROW(whole->texture->GetPixel(0, 0), Error);
  // Star refers to the same image and must share its texture object, not load a second one. Its
  // rect selects the right-hand pixel.
  EXPECT_EQ(star->texture, whole->texture);
  EXPECT_EQ(star->TextureRect(), (Rect{1, 0, 1, 1}));
  EXPECT_EQ(Resources::Load<Texture>("Map")->Width(), 32);
}

/// A shared bundle's files find what they refer to in the other bundles; a private one's find nothing outside it.
TEST(Assets, APrivateBundlesFilesFindNothingOutsideIt) {
  Game game({.files = {{"Assets/Resources/Wheel.prefab", R"({"name": "Wheel"})"}}});
  // The truck is packed apart from the game's own files, so its reference to the wheel has to
  // cross from one bundle to another.
  const Bytes truck =
      WriteBundle({{"Assets/Truck.prefab",
                    ToBytes(R"({"name": "Truck", "children": [{"template": "@Assets/Resources/Wheel.prefab"}]})")}});
  // Both calls read the same bytes, so the sharing mode alone decides whether the wheel is found.
  const auto load = [&](AssetBundle::Sharing sharing) {
    return Make<AssetBundle>(BundleArchive(truck), sharing)->LoadAsset<GameObject>("Truck");
  };
  EXPECT_TRUE(load(AssetBundle::Sharing::Shared)->Node().Find("Wheel"));
  EXPECT_THAT([&] { load(AssetBundle::Sharing::Private); },
              ThrowsMessage<Error>(HasSubstr("Assets/Resources/Wheel.prefab is not in its own bundle")));
}

/// A quit need not wait for a bundle's index: once the application quits, the index is read no further.
TEST(Assets, ABundlesIndexIsNotReadOnceTheApplicationQuits) {
  Game game;
  const Bytes bundle = WriteBundle({{"Assets/Card.txt", ToBytes("buy tyres")}});
  std::stop_source quit;
  // Reading succeeds before the stop is requested, which shows that the bundle itself is sound and
  // that the later error comes from the token.
  EXPECT_EQ(BundleArchive(bundle, quit.get_token()).asset_paths.size(), 1);
  quit.request_stop();
  EXPECT_THAT([&] { BundleArchive(bundle, quit.get_token()); },
              ThrowsMessage<Error>(HasSubstr("bundle.json is not read, as the application quits")));
}

TEST(RenderAssets, AMistakeInAMaterialIsAnErrorThatNamesItAndTheFile) {
  for (const auto& [members, message] : {std::pair{R"("properties": {"_Colour": 1})", "no property \"_Colour\""},
                                         {R"("properties": {"_Color": 1})", "does not fit"},
                                         {R"("shiny": true)", "unknown member \"shiny\""}}) {
    // The Game is built inside the lambda, so the matcher catches the error wherever it arises, in
    // the set-up or in the load. The shader declares just _Color, a vec4: "_Colour" is therefore
    // unknown and a single number does not fit.
    const auto load = [members = members] {
      Game game({.files = {{"Assets/Resources/Plain.shader", "@property vec4 _Color\n@pass"},
                           {"Assets/Resources/Paint.mat",
                            fmt::format(R"({{"shader": "@Assets/Resources/Plain.shader", {}}})", members)}}});
      Resources::Load("Paint");
    };
    EXPECT_THAT(load, ThrowsMessage<Error>(testing::AllOf(HasSubstr(message), HasSubstr("Paint.mat"))));
  }
}

TEST(RenderAssets, AMistakeInAnImagesMetaFileIsAnErrorThatNamesTheMemberAndTheFile) {
  for (const auto& [members, message] : {std::pair{R"("border": "1 2 3 4")", R"("border" must be a list of 4 numbers)"},
                                         {R"("border": [1, 2, 3])", R"("border" must be a list of 4 numbers)"},
                                         {R"("smooth": 1)", R"("smooth" must be true or false, not 1)"},
                                         {R"("shiny": true)", R"(unknown member "shiny")"}}) {
    const auto load = [members = members] {
      // The format "{{{}}}" puts one pair of braces around the members, which makes them a JSON
      // object.
      Game game({.files = {{"Assets/Resources/Sheet.png", Png()},
                           {"Assets/Resources/Sheet.png.meta", fmt::format("{{{}}}", members)}}});
      Resources::Load<Sprite>("Sheet");
    };
    EXPECT_THAT(load, ThrowsMessage<Error>(testing::AllOf(HasSubstr(message), HasSubstr("Sheet.png.meta"))));
  }
}

TEST(RenderScripts, AScriptBuildsWhatIsDrawnAndItsMistakesAreScriptErrors) {
  Stage stage;
  stage.SetGlobal("shader", stage.SampleMaterial("Unlit")->GetShader());
  // The mesh is a global, unlike the other objects here, because the mistakes below are run as
  // separate chunks and must still reach it.
  stage.Lua(R"(
    local V = Engine.Vector3.New
    mesh = Engine.Mesh.New()
    mesh.vertices = {V(0, 0, 0), V(0, 64, 0), V(64, 0, 0)}
    mesh:SetTriangles({0, 1, 2})
    local object = Engine.GameObject.New("Wedge")
    object:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    local renderer = object:AddComponent(Engine.MeshRenderer)
    renderer.sharedMaterial = Engine.Material.New(shader)
    renderer.material.color = Engine.Color.New(1, 0, 0, 1)
    Engine.Camera.main.backgroundColor = Engine.Color.New(0, 0, 1, 1)
    assert(Engine.Screen.width == 64 and not Engine.Input.GetKey(Engine.KeyCode.S))
  )");
  // The mesh has vertices 0 to 2, so index 3 is out of range, and emptying the vertices would
  // leave its triangles pointing at nothing. The other calls pass a sub-mesh, size, format, touch
  // or button that does not exist.
  for (const char* mistake : {"mesh:SetTriangles({0, 1, 3})", "mesh:SetTriangles({0, 1, 2}, 5)", "mesh.vertices = {}",
                              "Engine.Texture2D.New(-1, 4)", "Engine.RenderTexture.New(4, 4, 0, 77)",
                              "Engine.Input.GetTouch(0)", "Engine.Input.GetMouseButton(9)"}) {
    EXPECT_NE(stage.LuaError(mistake), "") << mistake;
  }
  // Drawing after the mistakes also shows that the failed calls left the mesh intact. The triangle
  // covers the points where x + y is below 64, so (9, 9) is red and (60, 60) shows the background.
  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(9, 9), Stage::kRed);
  EXPECT_EQ(picture.At(60, 60), Stage::kBlue);

  // A view of no height, equal clip planes and an enormous viewport leave nothing sensible to
  // draw. No pixel is checked: the test passes if drawing comes to an end without an error.
  stage.Lua(R"(
    local camera = Engine.Camera.main
    camera.orthographicSize, camera.farClipPlane = 0, camera.nearClipPlane
    camera.rect = Engine.Rect.New(-1e30, 0, 1e38, 1e38)
  )");
  stage.Draw();
}

}  // namespace
}  // namespace ostrada
