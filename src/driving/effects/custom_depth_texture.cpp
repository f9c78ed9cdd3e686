#include "driving/effects/custom_depth_texture.h"

#include "platform/describe.h"
#include "platform/render/command_buffer.h"
#include "platform/render/graphics.h"

namespace ostrada {
namespace {

constexpr int kDepthBits = 24;

const PropertyId kLastDepthTexture("_LastDepthTexture");

}  // namespace

void CustomDepthTexture::Awake() {
  // A camera that is listed after this component on its object is not enabled yet.
  _Camera = Owner().Tag() == Camera::kMainTag ? GetComponent<Camera>() : Camera::Main();
  if (!_Camera) throw Error("{} needs a main camera", ToString());

  const auto take = [size = _Camera->Viewport()](std::string name, int depth, RenderTextureFormat format) {
    TemporaryTexture texture(size.width, size.height, depth, format);
    texture->SetName(std::move(name));
    return texture;
  };
  textures_ = {take("MainDepthBuffer", kDepthBits, RenderTextureFormat::Depth),
               take("MainColorBuffer", 0, RenderTextureFormat::RGB111110Float),
               take("SceneDepthTex", 0, RenderTextureFormat::RHalf)};

  _cbDepth = std::make_shared<CommandBuffer>("CommandBuffer_DepthBuffer");
  _cbDepth->Blit(*textures_->depthRT, *textures_->depthTex);
  _Camera->after_opaque.push_back(_cbDepth);
}

void CustomDepthTexture::Update() {
  if (textures_) Shader::Globals().Set(kLastDepthTexture, Ref<Texture>(*textures_->depthTex));
}

void CustomDepthTexture::OnPreRender() {
  if (textures_ && _Camera) _Camera->target_buffers = {*textures_->colorRT, *textures_->depthRT};
}

void CustomDepthTexture::OnPostRender() {
  if (!textures_ || !_Camera) return;
  _Camera->target_buffers = {};  // Or the screen would stay black once this is switched off.
  Graphics::Blit(*textures_->colorRT, nullptr);
}

// The textures go on to other users, so nothing may still point at them.
void CustomDepthTexture::OnDestroy() {
  if (!textures_) return;
  if (_Camera) std::erase(_Camera->after_opaque, _cbDepth);
  const auto* published = Shader::Globals().Find<Ref<Texture>>(kLastDepthTexture);
  if (published && published->Get() == &*textures_->depthTex) Shader::Globals().Set(kLastDepthTexture, Ref<Texture>());
  textures_.reset();
}

void Describe(TypeBuilder<CustomDepthTexture>& type) {
  type.About("Beside the main camera: gives every shader the depth of the opaque things as \"_LastDepthTexture\".")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(CustomDepthTexture);

}  // namespace ostrada
