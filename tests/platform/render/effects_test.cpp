/*
 * Draws small scenes with Stage and compares single pixels with colours worked out by hand.
 * Covering wraps a colour expression in a shader that fills the view; Filter hands such a material
 * to a camera as an image effect, and the cubemap and skybox tests use it directly. The temporary
 * texture test watches a pool through a weak reference, and the last two tests run Lua in a Game
 * without looking at pixels.
 */
#include <gmock/gmock.h>

#include "platform/describe.h"
#include "platform/render/cubemap.h"
#include "platform/render/graphics.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/temporary_texture.h"
#include "platform/scene_manager.h"
#include "platform/singleton.h"
#include "support/stage.h"

namespace ostrada {
namespace {

/// A material that covers the view with the colour `expression`.
Ref<Material> Covering(std::string_view expression) {
  // Doubled braces are how fmt writes a literal brace; the single pair takes the expression. A
  // depth of 1 with a w of 1 lies on the far plane, where a sky belongs.
  return Stage::MaterialOf(fmt::format(R"(
    @property sampler2D _MainTex
    @property samplerCube _Cube = 1 1 1 1
    @property vec4 _Direction
    @pass
    @cull off
    @vertex
    out vec2 uv;
    void main() {{ gl_Position = vec4(a_Position.xy, 1.0, 1.0); uv = a_UV; }}
    @fragment
    in vec2 uv;
    void main() {{ vec4 color = texture(_MainTex, uv); o_Color = {}; }})",
                                       expression));
}

// Passes the picture through its material. Without one the dereference raises an error, which the
// first test uses as its failing effect.
class Filter : public Behaviour, public ImageEffect {
 public:
  Ref<Material> material;

  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    Graphics::Blit(source, destination, *material);
  }
};

void Describe(TypeBuilder<Filter>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(Filter);

// Red through brga becomes (0, 1, 0), and times (1, 0.5, 0) it becomes (0, 128, 0). Blue becomes
// (1, 0, 0) and stays red. The other order would give full green and black, so the two pixels
// prove the order.
TEST(ImageEffects, RunInOrderWithinTheirCamerasViewAndOneThatFailsIsPassedOver) {
  Stage stage;
  stage.camera->backgroundColor = {1, 0, 0};
  const Ref<Camera> inset = stage.AddCamera();
  inset->depth = 1;
  inset->rect = {0.5f, 0, 0.5f, 1};
  // Clearing depth alone leaves the first camera's red in the inset's half, for the filters to
  // work on.
  inset->clearFlags = CameraClearFlags::Depth;
  inset->cullingMask = 1 << 1;
  stage.camera->cullingMask = 1;
  stage.AddSquare({0, 32, 64, 32}, Stage::kBlue)->Owner().SetLayer(1);
  inset->Owner().AddComponent<Filter>()->material = Covering("color.brga");
  const Ref<Filter> broken = inset->Owner().AddComponent<Filter>();
  inset->Owner().AddComponent<Filter>()->material = Covering("color * vec4(1.0, 0.5, 0.0, 1.0)");

  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(31, 9), Stage::kRed);
  EXPECT_THAT(picture.At(32, 9), IsAbout(0, 128, 0)) << "what the first camera left is filtered too";
  EXPECT_EQ(picture.At(32, 40), Stage::kRed);
  EXPECT_EQ(stage.TakeUncaught().size(), 1);
  EXPECT_EQ(TemporaryTexture::OutCount(), 0);

  broken->SetEnabled(false);
  EXPECT_EQ(stage.Draw().pixels, picture.pixels);
}

TEST(TemporaryTextures, AreLentAgainOnlyInTheirOwnFormatAndFreedOnceNobodyAsks) {
  Stage stage;
  // The lent texture goes back at the end of this statement, and a weak reference does not keep it
  // alive.
  const WeakRef<RenderTexture> first = Ref<RenderTexture>(*TemporaryTexture(8, 8));
  {
    // Declaration order matters: the other format is asked for while the first texture lies idle
    // and must not get it, and the second 8 by 8 request comes while that texture is out again.
    const TemporaryTexture other_format(8, 8, 0, RenderTextureFormat::RHalf), same(8, 8), second(8, 8);
    EXPECT_EQ(&*same, first.Lock().Get());
    EXPECT_NE(&*second, &*same);
    EXPECT_EQ(TemporaryTexture::OutCount(), 3);
  }
  stage.RunFrames(2);
  EXPECT_TRUE(first.Lock());
  stage.RunFrames(20);
  EXPECT_FALSE(first.Lock());
}

TEST(Cubemap, HoldsInEachDirectionWhatLiesThatWayFromItsCamera) {
  Stage stage;
  const Vector3 center{5, 6, 7};
  stage.AddWalls(center, 10, 8);
  // The turned camera shows that the faces follow the world's axes, not the camera's.
  stage.camera->Node().SetPositionAndRotation(center, Euler({20, 70, 0}));
  const Ref<Cubemap> cubemap = Make<Cubemap>(32, true);
  const Ref<Material> sampler = Covering("texture(_Cube, _Direction.xyz)");
  // Draws one pixel in the cubemap's colour for a direction. The blit takes a source, but the
  // expression ignores it.
  const auto seen = [&](Vector3 direction) {
    const Ref<RenderTexture> pixel = Make<RenderTexture>(1, 1);
    sampler->SetVector("_Direction", {direction, 0});
    Graphics::Blit(*Make<Texture2D>(1, 1), pixel, sampler);
    return pixel->Read().At(0, 0);
  };
  sampler->SetTexture("_Cube", Make<Texture2D>(1, 1));
  EXPECT_EQ(seen(kUp), Stage::kWhite) << "a flat texture is no cubemap";
  sampler->SetTexture("_Cube", cubemap);

  // The walls lie off centre from here, which shows a face that is turned or mirrored.
  const Vector3 shift{4, 4, 4};
  // From here the right wall's middle lies at (10, 0, 0) + (4, 4, 4) = (14, 4, 4). Were that face
  // upside down, the lookup would show what lies along (14, -4, 4), 8 below the middle and past
  // the wall's edge.
  stage.camera->Node().SetPosition(center - shift);
  stage.camera->RenderToCubemap(*cubemap);
  const Color32* color = Stage::kWallColors;
  for (const Vector3 side : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
    EXPECT_EQ(seen(side * 10.0f + shift), *color++) << ToString(side);
  }
  EXPECT_EQ(seen({-1, -0.5f, -0.5f}), Stage::kBlack);

  // All around, for a person to look at: longitude across, latitude up.
  const Ref<Material> unrolled = Covering(R"(texture(_Cube, vec3(
      cos((uv.y - 0.5) * 3.14159) * sin((uv.x * 2.0 - 1.0) * 3.14159), sin((uv.y - 0.5) * 3.14159),
      cos((uv.y - 0.5) * 3.14159) * cos((uv.x * 2.0 - 1.0) * 3.14159))))");
  unrolled->SetTexture("_Cube", cubemap);
  const Ref<RenderTexture> panorama = Make<RenderTexture>(128, 64);
  Graphics::Blit(*Make<Texture2D>(1, 1), panorama, unrolled);
  Stage::KeepShot(panorama->Read());
}

TEST(Skybox, ASceneSetsItsSkyAndAmbientLightAndACameraMayHaveItsOwn) {
  Stage stage({.files = {{"Assets/Scenes/Empty.scene", R"({"objects": []})"},
                         {"Assets/Scenes/Day.scene", R"({"objects": [{"name": "Lighting", "components": [
                           {"type": "SceneLighting", "skybox": "@Assets/Effects/Sky.mat", "ambientLight": "#ff0000"}
                         ]}]})"}},
               .over_sample = true,
               .draw = true});
  stage.UsePerspective();
  // A single load removes what is not kept, so the camera is kept and the squares are added after
  // the load.
  stage.camera->Owner().KeepAcrossScenes();
  stage.camera->clearFlags = CameraClearFlags::Skybox;
  SceneManager::LoadScene("Day", LoadSceneMode::Single);
  stage.AddSquare({-32, -32, 16, 64}, stage.SampleMaterial("Lit"), 32);
  stage.AddSquare({16, -32, 16, 64}, stage.SampleMaterial("Transparent", {0, 0, 0, 0.5f}), 32);
  stage.Lua(R"(
    local sky = Engine.RenderSettings.skybox
    sky:SetFloat("_CloudCover", 0)
    sky:SetColor("_GroundColor", Engine.Color.New(0, 1, 0)))");
  // Column 8 shows the lit square, red from the ambient light. Column 56 shows the green ground at
  // half strength through transparent black, so the sky has to be there before transparent things
  // are drawn.
  Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(8, 60), Stage::kRed);
  EXPECT_THAT(picture.At(32, 63), IsAbout(52, 113, 217));
  EXPECT_EQ(picture.At(32, 2), Stage::kGreen);
  EXPECT_THAT(picture.At(56, 2), IsAbout(0, 128, 0));

  const Ref<Skybox> own = stage.camera->Owner().AddComponent<Skybox>();
  own->material = Covering("vec4(0.0, 0.0, 1.0, 1.0)");
  EXPECT_EQ(stage.Draw().At(32, 2), Stage::kBlue);

  // With its own skybox off and no lighting in the new scene, neither the sky nor the ambient
  // light of Day may linger.
  own->SetEnabled(false);
  SceneManager::LoadScene("Empty", LoadSceneMode::Single);
  EXPECT_EQ(stage.Draw().At(32, 2), Stage::kBlack);
  EXPECT_EQ(Singleton<RenderSettings>().ambientLight, RenderSettings::kDefaultAmbientLight);
}

TEST(Particles, FlyFromWhereTheyWereSentAndChangeColourAsTheyAge) {
  Stage stage;
  const Ref<ParticleSystem> system = GameObject::New("Puff")->AddComponent<ParticleSystem>();
  system->SetSharedMaterial(stage.SampleMaterial("Particle"));
  system->Node().SetPositionAndRotation({32, 48, 0}, Euler({0, 90, 0}));
  system->burst = 1;
  system->rate = system->speed = 0;
  system->acceleration = {0, -256, 0};
  system->startSize = system->endSize = 12;
  system->startColor = {1, 0, 0};
  system->endColor = {0, 0, 1};
  Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(32, 48), Stage::kRed);
  EXPECT_EQ(picture.At(39, 48), Stage::kBlack);

  // Moving the system must not drag along a particle already sent. In about half a second that
  // falls 256 * 0.5 * 0.5 / 2 = 32, from 48 to 16, and is halfway from red to blue.
  system->Node().SetPosition({500, 0, 0});
  stage.RunFrames(29);
  picture = stage.Draw();
  EXPECT_THAT(picture.At(32, 15), IsAbout(128, 0, 128));
  EXPECT_EQ(picture.At(32, 48), Stage::kBlack);
}

TEST(Particles, ComeAtTheirRateAndNoScriptCanAskForTooMany) {
  Game game;
  // The global system stays for the later snippets, and a lifetime of 10 outlasts the 2 seconds,
  // so no particle has died when they are counted.
  game.Lua("system = Engine.GameObject.New('Smoke'):AddComponent(Engine.ParticleSystem) system.lifetime = 10");
  game.RunSeconds(2);
  EXPECT_NEAR(game.Lua<int>("return system.particleCount"), 10, 1);
  game.Lua("system.rate = math.huge system:Play() system:Emit(2000000000)");
  game.RunFrames(2);
  EXPECT_EQ(game.Lua<int>("return system.particleCount"), ParticleSystem::kMaxParticles);
  EXPECT_FALSE(game.Lua<bool>("system:Stop() system:Clear() return system:IsAlive()"));
}

TEST(Clipboard, GivesAScriptBackWhatItWrote) {
  Game game;
  EXPECT_EQ(game.Lua<std::string>("return Engine.Clipboard.GetText()"), "");
  // The Chinese characters take three bytes each in UTF-8, so this shows that more than ASCII
  // survives.
  EXPECT_EQ(game.Lua<std::string>("Engine.Clipboard.SetText('卡车 7') return Engine.Clipboard.GetText()"), "卡车 7");
}

}  // namespace
}  // namespace ostrada
