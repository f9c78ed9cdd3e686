/*
 * Wraps GL textures, framebuffers, buffers, vertex arrays and programs in objects that own one GL
 * name and delete it when they end. An object takes its serial from the current device before it
 * creates anything, so making one without a device throws. Destructors ask IsStale first, because
 * names from a device that has ended mean nothing to its successor. Edits use binding points that
 * drawing does not rely on, such as the spare texture unit, the read framebuffer and the copy
 * buffer, so GpuDevice's record stays true.
 */
#include "platform/render/gpu/gpu_objects.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include <GLES3/gl31.h>

#include "platform/error.h"
#include "platform/render/gpu/gpu_device.h"
#include "platform/text.h"

namespace ostrada {
namespace {

GLenum InternalFormat(GpuFormat format) {
  constexpr GLenum kFormats[] = {
      GL_RGBA8, GL_RGBA8, GL_R8, GL_RGBA16F, GL_R11F_G11F_B10F, GL_R16F, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24};
  // The enumerator's number is the index, so the table has to keep the order of GpuFormat.
  return kFormats[static_cast<int>(format)];
}

GLenum FaceOf(const GpuTexture& texture, int face) {
  return texture.Shape() == GpuShape::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
}

template <class GetLog>
std::string InfoLog(GLuint object, GetLog get_log) {
  char text[2048] = "";
  get_log(object, sizeof text, nullptr, text);
  return std::string(Trim(text));
}

void AttachStage(GLuint program, GLenum stage, const std::string& code) {
  const GLuint shader = glCreateShader(stage);
  const char* text = code.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);  // It goes when the program does.
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  // By now the shader belongs to the program, so deleting the program is all the cleaning up that
  // a failure needs.
  if (!compiled) throw Error("{}", InfoLog(shader, glGetShaderInfoLog));
}

GLuint ResourceCount(GLuint program, GLenum kind) {
  GLint count = 0;
  glGetProgramInterfaceiv(program, kind, GL_ACTIVE_RESOURCES, &count);
  return count;
}

GLint ResourceValue(GLuint program, GLenum kind, GLuint index, GLenum property) {
  GLint value = 0;
  glGetProgramResourceiv(program, kind, index, 1, &property, 1, nullptr, &value);
  return value;
}

std::string ResourceName(GLuint program, GLenum kind, GLuint index) {
  char name[256] = "";
  glGetProgramResourceName(program, kind, index, sizeof name, nullptr, name);
  return name;
}

}  // namespace

GpuObject::GpuObject() : serial_(GpuDevice::Current().NextSerial()) {}

bool GpuObject::IsStale() const { return !GpuDevice::Holds(serial_); }

GpuTexture::GpuTexture(GpuFormat format, int width, int height, bool mipmaps, GpuShape shape)
    : format_(format), shape_(shape), width_(width), mipmaps_(mipmaps) {
  glGenTextures(1, &name_);
  GpuDevice::Current().BindToEdit(*this);
  // One level for each halving down to a single pixel: for 256 x 64, bit_width(256) gives 9
  // levels, with widths from 256 to 1.
  const int levels = mipmaps ? std::bit_width(static_cast<unsigned>(std::max(width, height))) : 1;
  glTexStorage2D(Binding(), levels, InternalFormat(format), width, height);
  if (format == GpuFormat::Rgbx8) glTexParameteri(Binding(), GL_TEXTURE_SWIZZLE_A, GL_ONE);
  if (format == GpuFormat::Alpha8) {
    // The one stored channel, red, holds the opacity, and the colour reads as white: a stored 51
    // is sampled as 1, 1, 1, 0.2.
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
      glTexParameteri(Binding(), channel, GL_ONE);
    }
    glTexParameteri(Binding(), GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
  SetSampling(FilterMode::Point, TextureWrapMode::Clamp);
}

GpuTexture::~GpuTexture() {
  if (!IsStale()) glDeleteTextures(1, &name_);
}

unsigned GpuTexture::Binding() const { return shape_ == GpuShape::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

// Replaces whole rows, from first_row to first_row + row_count - 1. They are packed without gaps,
// as the device's unpack alignment of 1 requires, with one byte a pixel for Alpha8 and four
// otherwise.
void GpuTexture::Upload(int first_row, int row_count, const std::uint8_t* pixels) {
  GpuDevice::Current().BindToEdit(*this);
  const GLenum channels = format_ == GpuFormat::Alpha8 ? GL_RED : GL_RGBA;
  for (int face = 0; face < (shape_ == GpuShape::Cube ? kCubeFaces : 1); ++face) {
    glTexSubImage2D(FaceOf(*this, face), 0, 0, first_row, width_, row_count, channels, GL_UNSIGNED_BYTE, pixels);
  }
  // Until they are made again, the smaller levels still show the old pixels.
  RefreshMipmaps();
}

void GpuTexture::RefreshMipmaps() {
  if (!mipmaps_) return;
  GpuDevice::Current().BindToEdit(*this);
  glGenerateMipmap(Binding());
}

void GpuTexture::SetSampling(FilterMode filter, TextureWrapMode wrap) {
  // A depth texture that is filtered samples as black.
  const bool smooth = filter != FilterMode::Point && format_ != GpuFormat::Depth16 && format_ != GpuFormat::Depth24;
  const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
  const GLint edge = wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  if (std::exchange(sampling_, {magnify, edge}) == std::array{magnify, edge}) return;

  GpuDevice::Current().BindToEdit(*this);
  // Either way a single mipmap level is sampled, the nearest in size; smoothing blends pixels
  // within it and not between levels.
  const GLint from_nearest_level = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(Binding(), GL_TEXTURE_MIN_FILTER, mipmaps_ ? from_nearest_level : magnify);
  glTexParameteri(Binding(), GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(Binding(), GL_TEXTURE_WRAP_S, edge);
  glTexParameteri(Binding(), GL_TEXTURE_WRAP_T, edge);
}

// Either texture may be null, which leaves that attachment out and its serial 0. Of a cube, the
// one face given by `face` is drawn into; for other colour textures the number has no effect.
GpuSurface::GpuSurface(const GpuTexture* color, const GpuTexture* depth, int width, int height, int face)
    : area_{0, 0, width, height},
      color_serial_(color ? color->Serial() : 0),
      depth_serial_(depth ? depth->Serial() : 0),
      holds_floats_(color && color->Format() != GpuFormat::Rgba8 && color->Format() != GpuFormat::Rgbx8) {
  glGenFramebuffers(1, &name_);
  // Set up as the surface that is read, which leaves the one being drawn into as it is.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, name_);
  if (color) glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, FaceOf(*color, face), color->Name(), 0);
  if (depth) glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth->Name(), 0);
  if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // The destructor does not run when the constructor throws, so the name has to be given back
    // here.
    glDeleteFramebuffers(1, &name_);
    throw Error("the graphics device cannot draw into a texture of this format and {} x {} pixels", width, height);
  }
}

GpuSurface::~GpuSurface() {
  if (!IsStale()) glDeleteFramebuffers(1, &name_);
}

Bitmap GpuSurface::Read() const {
  const std::size_t count = static_cast<std::size_t>(area_.width) * area_.height;
  Bitmap bitmap{area_.width, area_.height, Bytes(count * Bitmap::kBytesPerPixel)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, name_);
  if (!holds_floats_) {
    glReadPixels(0, 0, area_.width, area_.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
  }
  // GL does not read a floating-point surface as bytes, so the colours are fetched as floats and
  // converted one by one.
  std::vector<Color> colors(count);
  glReadPixels(0, 0, area_.width, area_.height, GL_RGBA, GL_FLOAT, colors.data());
  for (std::size_t i = 0; i < count; ++i) {
    const Color32 pixel = Color32::From(colors[i]);
    std::memcpy(&bitmap.pixels[i * sizeof pixel], &pixel, sizeof pixel);
  }
  return bitmap;
}

GpuBuffer::GpuBuffer() { glGenBuffers(1, &name_); }

GpuBuffer::~GpuBuffer() {
  if (!IsStale()) glDeleteBuffers(1, &name_);
}

// The buffer keeps its name, so vertex arrays that refer to it stay valid after an upload. Binding
// an index buffer to GL_ELEMENT_ARRAY_BUFFER here would instead change whichever vertex array is
// bound.
void GpuBuffer::Upload(std::span<const std::byte> bytes) {
  // New storage each time, so that nothing waits for the draws that still read the old.
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_DYNAMIC_DRAW);
}

GpuGeometry::GpuGeometry() {
  glGenVertexArrays(1, &name_);
  // GL records the index buffer and the attributes in the vertex array that is bound, so this has
  // to come before them.
  GpuDevice::Current().Bind(*this);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
  glBindVertexBuffer(0, vertices_.Name(), 0, sizeof(Vertex));
  GLuint location = 0;
  // Locations run from 0 to 3 in the order of the calls below, and vertex shaders have to match
  // them. Bytes are normalized, so a colour channel of 255 arrives as 1.0.
  const auto add_attribute = [&](GLint size, GLenum type, GLuint offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribFormat(location, size, type, type == GL_UNSIGNED_BYTE, offset);
    glVertexAttribBinding(location++, 0);
  };
  add_attribute(3, GL_FLOAT, offsetof(Vertex, position));
  add_attribute(3, GL_FLOAT, offsetof(Vertex, normal));
  add_attribute(2, GL_FLOAT, offsetof(Vertex, uv));
  add_attribute(4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

GpuGeometry::~GpuGeometry() {
  if (!IsStale()) glDeleteVertexArrays(1, &name_);
}

void GpuGeometry::Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
  vertices_.Upload(std::as_bytes(vertices));
  indices_.Upload(std::as_bytes(indices));
}

GpuProgram::GpuProgram(const std::string& vertex_code, const std::string& fragment_code) {
  name_ = glCreateProgram();
  // Link comes first, since the other two ask the linked program what it uses. An error from one
  // of the three deletes the program here, as no destructor would run for it.
  try {
    Link(vertex_code, fragment_code);
    FindUniforms();
    FindBuffers();
  } catch (const Error&) {
    glDeleteProgram(name_);
    throw;
  }
}

GpuProgram::~GpuProgram() {
  if (!IsStale()) glDeleteProgram(name_);
}

void GpuProgram::Link(const std::string& vertex_code, const std::string& fragment_code) {
  AttachStage(name_, GL_VERTEX_SHADER, vertex_code);
  AttachStage(name_, GL_FRAGMENT_SHADER, fragment_code);
  glLinkProgram(name_);
  GLint linked = GL_FALSE;
  glGetProgramiv(name_, GL_LINK_STATUS, &linked);
  if (!linked) throw Error("{}", InfoLog(name_, glGetProgramInfoLog));
}

void GpuProgram::FindUniforms() {
  int texture_count = 0;
  for (GLuint index = 0; index < ResourceCount(name_, GL_UNIFORM); ++index) {
    Input input{.name = ResourceName(name_, GL_UNIFORM, index),
                .slot = ResourceValue(name_, GL_UNIFORM, index, GL_LOCATION)};
    if (input.slot < 0) continue;  // A member of the camera's block.
    switch (const GLint type = ResourceValue(name_, GL_UNIFORM, index, GL_TYPE)) {
      case GL_FLOAT:
        input.type = Input::Type::Float;
        break;
      case GL_FLOAT_VEC4:
        input.type = Input::Type::Vector;
        break;
      case GL_FLOAT_MAT4:
        input.type = Input::Type::Matrix;
        break;
      case GL_SAMPLER_2D:
      case GL_SAMPLER_CUBE:
        // Samplers get units from 0 up in the order GL lists them. A 16th is refused, because unit
        // 15 is the one that BindToEdit uses.
        if (texture_count == GpuDevice::kTextureUnits) throw Error("it samples over {} textures", texture_count);
        input.type = type == GL_SAMPLER_2D ? Input::Type::Texture : Input::Type::Cubemap;
        // The program keeps this setting, so the sampler is told its unit just once. From here on,
        // slot is the texture unit and no longer the uniform's location.
        glProgramUniform1i(name_, input.slot, texture_count);
        input.slot = texture_count++;
        break;
      default:
        throw Error("the uniform {} is not a float, vec4, mat4, sampler2D or samplerCube", input.name);
    }
    inputs_.push_back(std::move(input));
  }
}

void GpuProgram::FindBuffers() {
  for (GLuint index = 0; index < ResourceCount(name_, GL_SHADER_STORAGE_BLOCK); ++index) {
    // Here slot is the binding that the program has for the block, the kind of number that
    // GpuDevice::BindStorage takes.
    inputs_.push_back({.name = ResourceName(name_, GL_SHADER_STORAGE_BLOCK, index),
                       .type = Input::Type::Buffer,
                       .slot = ResourceValue(name_, GL_SHADER_STORAGE_BLOCK, index, GL_BUFFER_BINDING)});
  }
}

// For floats, vectors and matrices only: another type would be taken for a matrix of 16 numbers,
// and its slot is not a uniform's location. A program keeps its uniforms while others are in use,
// so comparing with the numbers last sent is enough, and it need not be bound to be set.
void GpuProgram::Set(Input& input, const float* numbers) {
  const std::size_t count = input.type == Input::Type::Float ? 1 : input.type == Input::Type::Vector ? 4 : 16;
  if (std::equal(numbers, numbers + count, input.last.begin())) return;
  std::copy_n(numbers, count, input.last.begin());
  if (input.type == Input::Type::Float) {
    glProgramUniform1fv(name_, input.slot, 1, numbers);
  } else if (input.type == Input::Type::Vector) {
    glProgramUniform4fv(name_, input.slot, 1, numbers);
  } else {
    glProgramUniformMatrix4fv(name_, input.slot, 1, GL_FALSE, numbers);
  }
}

}  // namespace ostrada
