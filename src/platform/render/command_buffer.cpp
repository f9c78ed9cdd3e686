/*
 * Replays the recorded copies in order and keeps them; copies ahead of a destroyed texture are
 * made before the error.
 */
#include "platform/render/command_buffer.h"

#include "platform/error.h"
#include "platform/render/graphics.h"

namespace ostrada {

void CommandBuffer::Run() const {
  for (const auto& [source, target] : copies_) {
    if (!source || !target) throw Error("a texture of the command buffer \"{}\" was destroyed", name_);
    Graphics::Blit(*source, target);
  }
}

}  // namespace ostrada
