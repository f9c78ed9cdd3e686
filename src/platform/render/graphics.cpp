/*
 * Hands drawing that no `Renderer` makes over to the `RenderSystem` singleton. Indirect draws, the
 * culling flag and paint sources are only recorded there for later, while a blit runs at once.
 */
#include "platform/render/graphics.h"

#include "platform/render/pipeline/render_system.h"
#include "platform/scene.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {

void Graphics::DrawIndirect(IndirectDraw draw) {
  // The arguments are five 32-bit numbers, so a buffer of 16 bytes is refused and one of 20 will
  // do.
  if (!draw.arguments || draw.arguments->Data().size() < sizeof(IndirectArguments)) {
    throw Error("an indirect draw needs a buffer with its arguments");
  }
  if (draw.layer < 0 || draw.layer >= Layers::kCount) throw Error("there is no layer {}", draw.layer);
  Singleton<RenderSystem>().indirect_draws.push_back(std::move(draw));
}

void Graphics::Blit(Texture& source, const Ref<RenderTexture>& target, const Ref<Material>& material, int pass) {
  // With 2 passes, -1 (`kAllPasses`), 0 and 1 are accepted. Without a material, `pass` is not
  // checked.
  if (material && (pass < kAllPasses || pass >= material->GetShader()->PassCount())) {
    throw Error("{} has no pass {}", material->ToString(), pass);
  }
  // Without a drawer the blit is dropped, but a wrong pass has thrown by then.
  if (Drawer* drawer = Singleton<RenderSystem>().GetDrawer()) {
    drawer->Blit(source, target ? *target : Singleton<Display>().Picture(), material.Get(), pass);
  }
}

void Graphics::SetInvertCulling(bool invert) { Singleton<RenderSystem>().invert_culling = invert; }

void Graphics::AddPaintSource(PaintSource& source) { Singleton<RenderSystem>().paint_sources.push_back(&source); }

void Graphics::RemovePaintSource(PaintSource& source) { std::erase(Singleton<RenderSystem>().paint_sources, &source); }

DrawCounts Graphics::LastFrame() { return Singleton<RenderSystem>().LastFrame(); }

}  // namespace ostrada
