/*
 * Lends render textures from a pool in the render system and takes them back when a loan ends. A
 * loan reuses a spare of the same size, depth and format or makes one, and `FreeUnused` drops
 * spares left idle.
 */
#include "platform/render/temporary_texture.h"

#include <algorithm>

#include "platform/render/pipeline/render_system.h"
#include "platform/singleton.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr int kFramesKept = 8;

TexturePool& Pool() { return Singleton<RenderSystem>().temporary_textures; }

}  // namespace

TemporaryTexture::TemporaryTexture(int width, int height, int depth, RenderTextureFormat format) {
  TexturePool& pool = Pool();
  // The one that came back last, so that those beyond the need grow old and go.
  const auto spare = std::find_if(pool.spares_.rbegin(), pool.spares_.rend(), [&](const TexturePool::Spare& each) {
    const RenderTexture& texture = *each.texture;
    return texture.Width() == width && texture.Height() == height && texture.Depth() == depth &&
           texture.Format() == format;
  });
  if (spare == pool.spares_.rend()) {
    texture_ = Make<RenderTexture>(width, height, depth, format);
  } else {
    texture_ = std::move(spare->texture);
    // A reverse iterator's `base()` is one element further on, hence the step before it.
    pool.spares_.erase(std::next(spare).base());
  }
  // A spare may come back with its last user's filter.
  texture_->filterMode = FilterMode::Bilinear;
  ++pool.out_count_;
}

TemporaryTexture& TemporaryTexture::operator=(TemporaryTexture&& other) noexcept {
  // The texture held so far must return to the pool first, or the count would stay too high.
  GiveBack();
  texture_ = std::move(other.texture_);
  return *this;
}

int TemporaryTexture::OutCount() { return Pool().out_count_; }

void TemporaryTexture::GiveBack() {
  if (!texture_) return;
  Pool().spares_.push_back({std::move(texture_), Time::FrameCount()});
  --Pool().out_count_;
}

void TexturePool::FreeUnused() {
  // One given back in frame 100 survives frame 108 and goes in frame 109.
  std::erase_if(spares_, [](const Spare& spare) { return Time::FrameCount() - spare.last_frame > kFramesKept; });
}

}  // namespace ostrada
