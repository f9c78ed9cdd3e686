/*
 * Draws by material: for each pass it finds a value for each input of the shader program, binds
 * the program, sets the state and issues the draw. Begin chooses the target and fills the camera
 * block, and must come before any scene, sky or flat draw; Blit calls it for itself when it has to
 * draw. Scene items use their own meshes, sky and blits share one covering triangle, and flat
 * draws use the geometry loaded last.
 */
#include "platform/render/pipeline/drawer.h"

#include <bit>
#include <cstring>

#include "platform/error.h"
#include "platform/time.h"

namespace ostrada {
namespace {

const PropertyId kMainTexture("_MainTex");
const PropertyId kObjectToWorld("_ObjectToWorld");

constexpr std::string_view kFlatShader = R"(
@property sampler2D _MainTex
@pass
@cull off
@depth_test off
@depth_write off
@vertex
out vec2 uv;
out vec4 tint;
void main() {
  gl_Position = _ViewProjection * vec4(a_Position, 1.0);
  uv = a_UV;
  tint = a_Color;
}
@fragment
in vec2 uv;
in vec4 tint;
void main() { o_Color = texture(_MainTex, uv) * tint; }
)";

Ref<Material> FlatMaterial(std::string_view blend) {
  return Make<Material>(*Make<Shader>(fmt::format("@blend {}{}", blend, kFlatShader)));
}

/// The device would read outside the mesh for arguments that do not fit it.
bool ArgumentsFit(const GraphicsBuffer& buffer, const Mesh& mesh) {
  IndirectArguments arguments;
  std::memcpy(&arguments, buffer.Data().data(), sizeof arguments);
  // The sum is taken in 64 bits, because in 32 it could wrap around and pass: 4294967295 + 2 would
  // become 1.
  return std::uint64_t{arguments.first_index} + arguments.index_count <= mesh.Data().indices.size() &&
         arguments.base_vertex == 0 && arguments.first_instance == 0;
}

/// `source`, when its bytes can go into `target` as they are, which is many times faster than drawing it.
RenderTexture* AsTwinOf(Texture& source, const RenderTexture& target) {
  auto* twin = dynamic_cast<RenderTexture*>(&source);
  // A texture is no twin of itself, so a blit onto itself is not sent to the device as a copy.
  const bool alike = twin && twin != &target && twin->Format() == target.Format() && twin->Width() == target.Width() &&
                     twin->Height() == target.Height();
  return alike ? twin : nullptr;
}

}  // namespace

Drawer::Drawer()
    : device_(GpuDevice::Current()), flat_material_(FlatMaterial("alpha")), copy_material_(FlatMaterial("off")) {
  device_.BindUniformBlock(camera_block_, CameraBlock::kBinding);
  // One triangle that reaches past the viewport covers it without an inner edge. Its long side
  // runs through the corner (1, 1), where the texture coordinates are (1, 1) too, so the visible
  // part spans exactly 0 to 1.
  const Vertex corners[] = {{.position = {-1, -1, 0}, .uv = {0, 0}},
                            {.position = {-1, 3, 0}, .uv = {0, 2}},
                            {.position = {3, -1, 0}, .uv = {2, 0}}};
  const std::uint32_t indices[] = {0, 1, 2};
  covering_triangle_.Upload(corners, indices);
}

void Drawer::Begin(const GpuSurface& target, const PixelRect& viewport, const CameraBlock& camera) {
  // Kept as a pointer, because TextureFor compares each texture with the target of the current
  // draws.
  target_ = &target;
  device_.SetTarget(target, viewport);
  device_.SetMirrored(false);
  CameraBlock block = camera;
  block.viewport_size = Vector2(viewport.width, viewport.height);
  block.time = static_cast<float>(Time::Now());
  camera_block_.Upload(std::as_bytes(std::span(&block, 1)));
}

void Drawer::Draw(std::span<const DrawItem> items, bool invert_culling) {
  for (const DrawItem& item : items) {
    // A negative determinant means that the placement mirrors the mesh, as a scale of (-1, 1, 1)
    // does, which turns the winding of its triangles around.
    const bool inside_out = item.placement && glm::determinant(glm::mat3(*item.placement)) < 0;
    // Two reversals cancel out: a mirrored object under inverted culling is drawn as an ordinary
    // one.
    device_.SetMirrored(inside_out != invert_culling);
    // Guarded one by one, so that an error in one item does not keep the rest from being drawn.
    Guard([&] { Draw(item); });
  }
}

void Drawer::Draw(const DrawItem& item) {
  if (item.indirect && !ArgumentsFit(*item.indirect->arguments, *item.mesh)) {
    throw Error("the arguments of an indirect draw do not fit {}", item.mesh->ToString());
  }
  // An indirect draw brings values of its own, which win over the material's; it has no placement,
  // so its object matrix is the identity.
  const Sources sources{*item.material, item.indirect ? &item.indirect->values : nullptr, item.placement};
  for (int pass = 0; pass < item.material->GetShader()->PassCount(); ++pass) {
    if (!Prepare(sources, pass)) continue;
    if (item.indirect) {
      device_.DrawIndirect(item.mesh->OnGpu(), item.indirect->arguments->OnGpu());
    } else {
      device_.Draw(item.mesh->OnGpu(), Primitive::Triangles, item.part);
    }
  }
}

void Drawer::DrawSky(const Material& material) {
  // The scene's last item may have left the device mirrored.
  device_.SetMirrored(false);
  Cover({material}, Graphics::kAllPasses);
}

void Drawer::LoadFlat(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
  flat_geometry_.Upload(vertices, indices);
}

// Only pass 0 is drawn, the single one that the flat shader has. The part counts into the geometry
// of the latest LoadFlat.
void Drawer::DrawFlat(Primitive primitive, const SubMesh& part, const Ref<Texture>& texture) {
  ShaderValues own;
  own.Set(kMainTexture, texture);
  if (Prepare({*flat_material_, &own}, 0)) device_.Draw(flat_geometry_, primitive, part);
}

// Without a material it copies bytes where source and target are alike, and otherwise draws with
// blending off. When it draws, the target stays set afterwards, so whoever was drawing elsewhere
// must call Begin again.
void Drawer::Blit(Texture& source, RenderTexture& target, const Material* material, int pass) {
  if (RenderTexture* twin = material ? nullptr : AsTwinOf(source, target)) {
    return device_.Copy(twin->Surface(), twin->Surface().Area(), target.Surface(), target.Surface().Area());
  }
  Begin(target.Surface(), {0, 0, target.Width(), target.Height()}, {});
  ShaderValues own;
  own.Set(kMainTexture, Ref<Texture>(source));
  Cover({material ? *material : *copy_material_, &own}, material ? pass : Graphics::kAllPasses);
}

// The material must have a shader. A pass number that the shader does not have draws nothing.
void Drawer::Cover(const Sources& sources, int pass) {
  for (int each = 0; each < sources.material.GetShader()->PassCount(); ++each) {
    const bool wanted = pass == Graphics::kAllPasses || pass == each;
    if (wanted && Prepare(sources, each)) device_.Draw(covering_triangle_, Primitive::Triangles, {0, 3});
  }
}

template <class T>
const T* Drawer::Sources::Find(PropertyId id) const {
  // The nearest source wins: the draw's own values, the material, the shader's initial values,
  // then the globals. So a global shows only where neither the material nor the shader gives a
  // value for that name.
  if (const T* value = own ? own->Find<T>(id) : nullptr) return value;
  if (const T* value = material.Values().Find<T>(id)) return value;
  if (const T* value = material.GetShader()->InitialValues().Find<T>(id)) return value;
  return Shader::Globals().Find<T>(id);
}

bool Drawer::Prepare(const Sources& sources, int pass) {
  Shader& shader = *sources.material.GetShader();
  Shader::Program* program = shader.OnGpu(sources.material.Variant(), pass);
  if (!program) return false;
  const std::span<GpuProgram::Input> inputs = program->gpu->Inputs();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // One input that cannot be fed gives up the whole pass; the callers skip it and go on with the
    // next.
    if (!Feed(*program->gpu, inputs[i], program->input_ids[i], sources)) return false;
  }
  device_.Bind(*program->gpu);
  device_.SetState(shader.State(pass));  // Last, since a texture that is made on the way changes it.
  return true;
}

// Numbers that are found nowhere become zero, and textures fall back to a plain colour. A buffer
// has no such stand-by, so without one the pass is not drawn.
bool Drawer::Feed(GpuProgram& program, GpuProgram::Input& input, PropertyId id, const Sources& sources) {
  static constexpr Matrix4x4 kZero(0), kIdentity(1);
  const void* numbers = nullptr;
  switch (input.type) {
    case GpuProgram::Input::Type::Float:
      numbers = sources.Find<float>(id);
      break;
    case GpuProgram::Input::Type::Vector:
      numbers = sources.Find<Vector4>(id);
      break;
    case GpuProgram::Input::Type::Matrix:
      // The object's matrix comes from the placement alone, even if a material holds a value of
      // that name.
      numbers = id != kObjectToWorld ? sources.Find<Matrix4x4>(id) : sources.placement ? sources.placement : &kIdentity;
      break;
    case GpuProgram::Input::Type::Texture:
      device_.Bind(TextureFor(id, GpuShape::Flat, sources), input.slot);
      return true;
    case GpuProgram::Input::Type::Cubemap:
      device_.Bind(TextureFor(id, GpuShape::Cube, sources), input.slot);
      return true;
    case GpuProgram::Input::Type::Buffer:
      const auto* buffer = sources.Find<std::shared_ptr<GraphicsBuffer>>(id);
      if (!buffer || !*buffer) return false;
      device_.BindStorage((*buffer)->OnGpu(), input.slot);
      return true;
  }
  program.Set(input, static_cast<const float*>(numbers ? numbers : &kZero));
  return true;
}

const GpuTexture& Drawer::TextureFor(PropertyId id, GpuShape shape, const Sources& sources) {
  const Ref<Texture>* found = sources.Find<Ref<Texture>>(id);
  if (Texture* texture = found ? found->Get() : nullptr) {
    GpuTexture& gpu = texture->OnGpu();
    // A texture cannot be sampled while it is drawn into, as when a mirror's camera sees the mirror.
    const bool is_target = gpu.Serial() == target_->ColorSerial() || gpu.Serial() == target_->DepthSerial();
    // A flat texture cannot feed a cubemap input, nor the reverse, so a wrong shape falls through
    // to the plain texture as well.
    if (!is_target && gpu.Shape() == shape) {
      gpu.SetSampling(texture->filterMode, texture->wrapMode);
      return gpu;
    }
  }
  const ShaderSource::Property* property = sources.material.GetShader()->FindProperty(id);
  // Falls back to the colour that the shader gives the property, or to transparent black when it
  // declares none.
  const Vector4 initial = property ? property->initial : Vector4(0);
  return PlainTexture(Color32::From({initial.r, initial.g, initial.b, initial.a}), shape);
}

const GpuTexture& Drawer::PlainTexture(Color32 color, GpuShape shape) {
  // The texture is made only if this colour and shape are new. Entries of a map stay where they
  // are as it grows, so the returned reference remains good.
  const auto [entry, is_new] =
      plain_textures_.try_emplace({std::bit_cast<std::uint32_t>(color), shape}, GpuFormat::Rgba8, 1, 1, false, shape);
  if (is_new) entry->second.Upload(0, 1, std::array{color.r, color.g, color.b, color.a}.data());
  return entry->second;
}

}  // namespace ostrada
