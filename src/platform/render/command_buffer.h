#pragma once

#include <string>
#include <vector>

#include "platform/render/render_texture.h"

namespace ostrada {

/// Work for the graphics device that is written down once and that a camera does at a set point of each rendering.
class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name) : name_(std::move(name)) {}

  /// Adds a copy, as `Graphics::Blit` makes it.
  void Blit(Texture& source, RenderTexture& target) { copies_.push_back({source, target}); }

  /// For the renderer. A texture that was destroyed is an error.
  void Run() const;

 private:
  struct Copy {
    Ref<Texture> source;
    Ref<RenderTexture> target;
  };

  std::string name_;
  std::vector<Copy> copies_;
};

}  // namespace ostrada
