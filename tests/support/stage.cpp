/*
 * Builds small scenes in world units that match screen pixels, draws them and hands back the
 * picture. The constructor sets up the screen and the main camera; the static helpers then add
 * squares, materials and further cameras to the running game. Draw() runs a frame, captures the
 * screen and passes the picture to KeepShot(), which may write it out enlarged.
 */
#include "support/stage.h"

#include <cstdlib>
#include <map>

#include "platform/files.h"
#include "platform/screen.h"

namespace ostrada {

// Returns without writing when the variable is unset or no test is running, since the file name
// comes from the current test.
void Stage::KeepShot(const Bitmap& picture) {
  constexpr int kSmallestShot = 256;  // pixels across, so that a small stage can be made out
  const char* folder = std::getenv("OSTRADA_SHOTS");
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (!folder || !test) return;
  // Lives as long as the process, so that several shots of one test are numbered on from each
  // other.
  static std::map<std::string, int> shots_of_test;
  // A whole factor keeps pixels square: 64 across gives 4, 100 gives 2, and 300 gives 0, raised to
  // 1. The inner max keeps an empty picture from dividing by zero.
  const int scale = std::max(1, kSmallestShot / std::max(1, picture.width));
  const std::string name = fmt::format("{}.{}", test->test_suite_name(), test->name());
  Bitmap large{.width = picture.width * scale, .height = picture.height * scale};
  large.pixels.resize(static_cast<std::size_t>(large.width) * large.height * Bitmap::kBytesPerPixel);
  for (int y = 0; y < large.height; ++y) {
    for (int x = 0; x < large.width; ++x) {
      // Nearest pixel by whole division: at scale 4, columns 0 to 3 of the large picture all read
      // column 0 of the small one.
      const std::size_t from =
          (static_cast<std::size_t>(y / scale) * picture.width + x / scale) * Bitmap::kBytesPerPixel;
      const std::size_t to = (static_cast<std::size_t>(y) * large.width + x) * Bitmap::kBytesPerPixel;
      std::copy_n(picture.pixels.begin() + from, Bitmap::kBytesPerPixel, large.pixels.begin() + to);
    }
  }
  Files::Write(fmt::format("{}/{}-{}.png", folder, name, ++shots_of_test[name]), large.EncodePng());
}

// GoogleTest finds this by argument-dependent lookup, and so shows channels in its messages.
void PrintTo(const Color32& color, std::ostream* stream) {
  *stream << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

// The base is constructed before the member, so AddCamera() already has a game to create its
// object in.
Stage::Stage(GameOptions options) : Game(std::move(options)), camera(AddCamera()) {
  Screen::SetResolution(kSize, kSize);
  camera->Owner().SetTag(std::string(Camera::kMainTag));
}

Ref<Camera> Stage::AddCamera() {
  const Ref<Camera> added = GameObject::New("Camera")->AddComponent<Camera>();
  // The orthographic size is half the view's height: 32 around y = 32 covers 0 to 64, and a square
  // screen gives x the same range.
  added->Node().SetPosition({kSize / 2, kSize / 2, -10});
  added->orthographic = true;
  added->orthographicSize = kSize / 2;
  // Qualified, because plain kBlack would be this class's Color32.
  added->backgroundColor = ostrada::kBlack;
  return added;
}

Ref<Material> Stage::SampleMaterial(const std::string& shader_name, const Color& color) {
  const Ref<Material> material = MaterialOf(
      Files::ReadText(fmt::format("{}/sample-source/Assets/Shaders/{}.shader", Files::ProgramFolder(), shader_name)));
  material->SetColor("_Color", color);
  return material;
}

Ref<Material> Stage::MaterialOf(std::string_view shader_text) { return Make<Material>(*Make<Shader>(shader_text)); }

Ref<Mesh> Stage::Square() {
  const Ref<Mesh> mesh = Make<Mesh>();
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // Both triangles share the diagonal from 0 to 2 and wind the same way. RecalculateNormals()
  // works from that winding, so reversing it would turn the normals round.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

// The mesh spans 0 to 1 from its corner, so position and scale alone give the area: {8, 8, 16, 16}
// covers 8 to 24 both ways.
Ref<MeshRenderer> Stage::AddSquare(const Rect& area, const Ref<Material>& material, float z) {
  const Ref<GameObject> object = GameObject::New("Square");
  object->Node().SetPosition({area.x, area.y, z});
  object->Node().SetLocalScale({area.width, area.height, 1});
  object->AddComponent<MeshFilter>()->sharedMesh = Square();
  const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return renderer;
}

Ref<MeshRenderer> Stage::AddSquare(const Rect& area, Color32 unlit_color, float z) {
  return AddSquare(area, SampleMaterial("Unlit", unlit_color.ToColor()), z);
}

void Stage::AddWalls(Vector3 center, float distance, float size) {
  const Color32* color = kWallColors;
  // The sides must stay in the order of kWallColors, whose pointer advances by one for each wall.
  for (const Vector3 side : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
    Transform& wall = AddSquare({0, 0, size, size}, *color++)->Node();
    // Forward points away from the centre, which turns the visible side inwards. The up vector
    // must not be parallel to it, hence kForward for floor and ceiling.
    wall.SetRotation(LookRotation(side, side.y == 0 ? kUp : kForward));
    // A square's origin is its corner, so half its size is taken off along its own right and up to
    // centre it on the side.
    wall.SetPosition(center + side * distance - (wall.Right() + wall.Up()) * (size / 2));
  }
}

// The origin moves to the middle of the screen: a point (x, y, 32) now lands on pixel (32 + x, 32
// + y).
void Stage::UsePerspective() {
  camera->Node().SetPosition({0, 0, 0});
  camera->orthographic = false;
  camera->fieldOfView = 90;
}

Bitmap Stage::Draw() {
  // What the test has changed since the last frame shows up only once a frame has been drawn.
  RunFrames(1);
  Bitmap picture = Screen::Capture();
  KeepShot(picture);
  return picture;
}

}  // namespace ostrada
