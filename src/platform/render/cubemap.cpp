/*
 * Keeps a cube texture with one drawing surface for each face, all sharing a single depth buffer.
 * The setters only drop the colours; `OnGpu` builds everything again at the next use, and `Face`
 * goes through it.
 */
#include "platform/render/cubemap.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/describe.h"
#include "platform/render/gpu/gpu_device.h"

namespace ostrada {

Cubemap::Cubemap(int size, bool mipmaps) : Texture(size, size), mipmaps_(mipmaps) { wrapMode = TextureWrapMode::Clamp; }

void Cubemap::SetFaceSize(int size) {
  // Compared before `SetSize`, while `Width` still tells the old size. Setting the same size keeps
  // the pictures.
  if (size != Width()) colors_.reset();
  SetSize(size, size);
}

void Cubemap::SetMipmaps(bool mipmaps) {
  if (std::exchange(mipmaps_, mipmaps) != mipmaps) colors_.reset();
}

GpuTexture& Cubemap::OnGpu() {
  if (IsUsable(colors_) && faces_.back()) return *colors_;
  faces_.back().reset();  // Made last: should the device refuse a face, the next use starts over.
  colors_.emplace(GpuFormat::Rgbx8, Width(), Height(), mipmaps_, GpuShape::Cube);
  depth_buffer_.emplace(GpuFormat::Depth24, Width(), Height(), false);
  for (int face = 0; face < kCubeFaces; ++face) {
    GpuDevice::Current().Wipe(faces_[face].emplace(&*colors_, &*depth_buffer_, Width(), Height(), face));
  }
  colors_->RefreshMipmaps();
  return *colors_;
}

const GpuSurface& Cubemap::Face(int face) {
  // Makes sure that the surfaces exist and match the present size.
  OnGpu();
  return *faces_[face];
}

Matrix4x4 Cubemap::WorldToFace(int face, Vector3 center) {
  struct Axes {
    Vector3 ahead, up;
  };
  // Up must not be parallel to ahead, so the two vertical faces take a horizontal one.
  static const Axes kFaces[kCubeFaces] = {{kRight, -kUp},    {-kRight, -kUp},  {kUp, kForward},
                                          {-kUp, -kForward}, {kForward, -kUp}, {-kForward, -kUp}};
  // The shift applies before the rotation, so `center` lands on the origin. Unlike
  // `Camera::WorldToCameraMatrix` there is no flip of z, hence the mirror image.
  return glm::translate(glm::lookAtRH(Vector3(0), kFaces[face].ahead, kFaces[face].up), -center);
}

void Describe(TypeBuilder<Cubemap>& type) {
  type.About(
          "Six square pictures around a point, which a shader samples by a direction: a reflection, as a camera renders it.")
      .Base<Texture>()
      .Constructor<int, bool>(Defaults(false))
      .Parameters("size", "mipmaps")
      .Note("size is a face's side in pixels. It is black until Camera:RenderToCubemap fills it.")
      .Field("size", &Cubemap::Width, &Cubemap::SetFaceSize)
      .Note("A face's side in pixels; a change makes it black again, as one of mipmaps does.")
      .Field("mipmaps", &Cubemap::HasMipmaps, &Cubemap::SetMipmaps);
}
OSTRADA_REGISTER_ENGINE(Cubemap);

}  // namespace ostrada
