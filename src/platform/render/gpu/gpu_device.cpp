/*
 * Keeps a record of the GL context's target, state and bound objects, and skips calls that would
 * set what the record already shows. Change compares and updates the record in one step. Objects
 * are compared by serial number, not by GL name, because GL may give a deleted object's name to a
 * new one. Code that alters a recorded setting directly must restore it or correct the record, as
 * Wipe and CopyToWindow do; otherwise a later call that is needed would be skipped.
 */
#include "platform/render/gpu/gpu_device.h"

#include <GLES3/gl31.h>

#include "platform/error.h"

namespace ostrada {
namespace {

GpuDevice* current_device = nullptr;
// Counts on from one device to the next, and starts at 1 so that 0 can stand for no object.
std::uint64_t next_serial = 1;

/// Stores `value`, and tells whether that changed anything.
template <class Stored, class Value>
bool Change(Stored& stored, const Value& value) {
  return std::exchange(stored, value) != value;
}

void Switch(GLenum capability, bool on) { (on ? glEnable : glDisable)(capability); }

void ApplyBlend(BlendMode blend) {
  Switch(GL_BLEND, blend != BlendMode::Off);
  // Opacity only ever adds up, so that a texture that was drawn into can itself be laid over something.
  if (blend == BlendMode::Alpha) {
    // Opacity 0.5 laid over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else if (blend == BlendMode::Additive) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else if (blend == BlendMode::Multiply) {
    glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
  }
}

}  // namespace

GpuDevice::GpuDevice() : first_serial_(next_serial) {
  current_device = this;
  // GL would otherwise expect rows to start at multiples of 4 bytes, and would step 8 bytes for a
  // row of 5 one-byte pixels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDisable(GL_DITHER);
  glFrontFace(GL_CW);
}

GpuDevice::~GpuDevice() { current_device = nullptr; }

GpuDevice& GpuDevice::Current() {
  if (!current_device) throw Error("nothing is drawn in this run");
  return *current_device;
}

std::uint64_t GpuDevice::NextSerial() { return next_serial++; }

// A device that begins when the next serial is 8 holds 8 and up. Object 7 of an earlier device
// counts as gone, so its destructor makes no GL call.
bool GpuDevice::Holds(std::uint64_t serial) { return current_device && serial >= current_device->first_serial_; }

void GpuDevice::SetTarget(const GpuSurface& surface, const PixelRect& viewport) {
  if (Change(surface_, surface.Serial())) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surface.Name());
  if (Change(viewport_, viewport)) glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  surface_area_ = surface.Area();
  // Makes SetClip decide anew, since the same rectangle can mean something else on another
  // surface: 64 x 64 is all of one surface but a corner of a 128 x 128 one, which needs the
  // scissor test.
  clip_.reset();
  SetClip(viewport);
}

void GpuDevice::SetClip(const PixelRect& area) {
  if (!Change(clip_, area)) return;
  Switch(GL_SCISSOR_TEST, area != surface_area_);  // Without it, clearing takes a much faster road.
  glScissor(area.x, area.y, area.width, area.height);
}

void GpuDevice::Clear(const std::optional<Color>& color) {
  SetState({});  // Depth is cleared only while it may be written.
  if (color) glClearColor(color->r, color->g, color->b, color->a);
  glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void GpuDevice::Wipe(const GpuSurface& surface) {
  // The name is asked of GL because the record holds only serials. Clipping is switched without
  // touching clip_, which is true again once both are restored.
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const bool clipped = glIsEnabled(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, surface.Name());
  Switch(GL_SCISSOR_TEST, false);
  Clear(Color{0, 0, 0, 0});
  Switch(GL_SCISSOR_TEST, clipped);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
}

void GpuDevice::SetState(const RenderState& state) {
  if (!Change(state_, state)) return;
  ApplyBlend(state.blend);
  Switch(GL_CULL_FACE, state.cull != CullMode::Off);
  glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
  // GL writes no depth while the depth test is off, so a state that writes without testing keeps
  // it on with GL_ALWAYS.
  Switch(GL_DEPTH_TEST, state.depth_test != DepthTest::Always || state.depth_write);
  glDepthFunc(state.depth_test == DepthTest::Always ? GL_ALWAYS : GL_LEQUAL);
  glDepthMask(state.depth_write);
}

void GpuDevice::SetMirrored(bool mirrored) {
  if (Change(mirrored_, mirrored)) glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void GpuDevice::Bind(const GpuProgram& program) {
  if (!Change(program_, program.Serial())) return;
  glUseProgram(program.Name());
  ++counts_.program_changes;
}

void GpuDevice::Bind(const GpuGeometry& geometry) {
  if (Change(geometry_, geometry.Serial())) glBindVertexArray(geometry.Name());
}

void GpuDevice::Bind(const GpuTexture& texture, int unit) {
  if (!Change(textures_[unit], texture.Serial())) return;
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(texture.Binding(), texture.Name());
  ++counts_.texture_changes;
}

void GpuDevice::BindStorage(const GpuBuffer& buffer, int binding) {
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, buffer.Name());
}

void GpuDevice::BindUniformBlock(const GpuBuffer& buffer, int binding) {
  glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer.Name());
}

void GpuDevice::BindToEdit(const GpuTexture& texture) {
  // Programs sample from units 0 to 14, so this is unit 15, which the record does not cover.
  glActiveTexture(GL_TEXTURE0 + kTextureUnits);
  glBindTexture(texture.Binding(), texture.Name());
}

void GpuDevice::Draw(const GpuGeometry& geometry, Primitive primitive, const SubMesh& part) {
  Bind(geometry);
  // With an index buffer bound, the pointer is an offset in bytes: first_index 6 gives 24.
  glDrawElements(primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(part.index_count),
                 GL_UNSIGNED_INT, reinterpret_cast<const void*>(part.first_index * sizeof(std::uint32_t)));
  ++counts_.draw_calls;
}

void GpuDevice::DrawIndirect(const GpuGeometry& geometry, const GpuBuffer& arguments) {
  Bind(geometry);
  glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments.Name());
  glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr);
  ++counts_.draw_calls;
}

void GpuDevice::Copy(const GpuSurface& source, const PixelRect& from, const GpuSurface& target, const PixelRect& to) {
  SetTarget(target, to);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Name());
  glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                    to.y + to.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GpuDevice::CopyToWindow(const GpuSurface& surface) {
  const PixelRect area = surface.Area();
  SetTarget(surface, area);  // Ends any clipping.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.Name());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The window is bound now, so the next SetTarget has to bind its surface again, even if it is
  // this one.
  surface_ = 0;
  glBlitFramebuffer(0, 0, area.width, area.height, 0, 0, area.width, area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GpuDevice::Flush() { glFlush(); }

}  // namespace ostrada
