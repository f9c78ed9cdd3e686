#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/render/formats/bitmap.h"
#include "platform/render/render_types.h"

/// What the graphics device holds for the renderer's assets. They are made on the main thread while a `GpuDevice`
/// exists, and may outlive it: then `IsStale()`, and all that is left to do with one is to destroy it.
namespace ostrada {

class GpuObject {
 public:
  GpuObject(const GpuObject&) = delete;
  GpuObject& operator=(const GpuObject&) = delete;

  bool IsStale() const;
  unsigned Name() const { return name_; }

  /// Never the same for two objects, which names are once the first is gone.
  std::uint64_t Serial() const { return serial_; }

 protected:
  GpuObject();
  ~GpuObject() = default;

  unsigned name_ = 0;

 private:
  std::uint64_t serial_;
};

/// False when the object has to be made (again) before it is used.
template <class Object>
bool IsUsable(const std::optional<Object>& object) {
  return object && !object->IsStale();
}

/// `Rgbx8` keeps a fourth byte but samples as opaque.
enum class GpuFormat { Rgba8, Rgbx8, Alpha8, Rgba16F, Rg11B10F, R16F, Depth16, Depth24 };

enum class GpuShape { Flat, Cube };

class GpuTexture : public GpuObject {
 public:
  GpuTexture(GpuFormat format, int width, int height, bool mipmaps, GpuShape shape = GpuShape::Flat);
  ~GpuTexture();

  GpuFormat Format() const { return format_; }
  GpuShape Shape() const { return shape_; }

  /// The context's binding point for a texture of this shape.
  unsigned Binding() const;

  /// Replaces whole rows of a texture in one of the 8-bit formats; of a cube, in every face.
  void Upload(int first_row, int row_count, const std::uint8_t* pixels);

  /// Makes the smaller levels, where it has any, from the largest.
  void RefreshMipmaps();
  void SetSampling(FilterMode filter, TextureWrapMode wrap);

 private:
  GpuFormat format_;
  GpuShape shape_;
  int width_;
  bool mipmaps_;
  std::array<int, 2> sampling_{};  ///< The filter and wrapping last set.
};

/// Textures to draw into. Either may be null, and it keeps neither. Of a cube, it takes one `face`.
class GpuSurface : public GpuObject {
 public:
  GpuSurface(const GpuTexture* color, const GpuTexture* depth, int width, int height, int face = 0);
  ~GpuSurface();

  PixelRect Area() const { return area_; }

  // The serial numbers of its textures; 0 for none.
  std::uint64_t ColorSerial() const { return color_serial_; }
  std::uint64_t DepthSerial() const { return depth_serial_; }

  /// Only for a surface with a colour texture.
  Bitmap Read() const;

 private:
  PixelRect area_;
  std::uint64_t color_serial_, depth_serial_;
  bool holds_floats_;
};

class GpuBuffer : public GpuObject {
 public:
  GpuBuffer();
  ~GpuBuffer();

  void Upload(std::span<const std::byte> bytes);
};

/// Vertices with the indices that join them.
class GpuGeometry : public GpuObject {
 public:
  GpuGeometry();
  ~GpuGeometry();

  void Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);

 private:
  GpuBuffer vertices_;
  GpuBuffer indices_;
};

class GpuProgram : public GpuObject {
 public:
  /// A uniform or storage block that the program reads.
  struct Input {
    enum class Type { Float, Vector, Matrix, Texture, Cubemap, Buffer };

    std::string name;
    Type type = Type::Float;
    int slot = 0;                  ///< A number's location, a texture's unit or a buffer's binding point.
    std::array<float, 16> last{};  ///< What a number holds now.
  };

  /// Code that does not compile or link, or has a uniform of another type, is an error with the compiler's message.
  GpuProgram(const std::string& vertex_code, const std::string& fragment_code);
  ~GpuProgram();

  std::span<Input> Inputs() { return inputs_; }

  /// `numbers` holds as many as the input's type has.
  void Set(Input& input, const float* numbers);

 private:
  void Link(const std::string& vertex_code, const std::string& fragment_code);
  void FindUniforms();
  void FindBuffers();

  std::vector<Input> inputs_;
};

}  // namespace ostrada
