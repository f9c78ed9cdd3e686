/*
 * Keeps a mesh's vertices and indices in main memory, checks what the setters are given, and
 * uploads everything when the renderer asks after a change. Setters write to `data_` and raise
 * `changed_`, which `OnGpu()` lowers again. The number of vertices is what the other setters check
 * against, so it has to be settled first. All sub-meshes share one list of indices, each as a
 * range in it.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/describe.h"

namespace ostrada {
namespace {

// With 4 vertices, 3 is the highest index allowed. The test for an empty list comes first because
// `max` needs an element.
void CheckIndices(const std::vector<std::uint32_t>& indices, std::size_t vertex_count) {
  if (!indices.empty() && std::ranges::max(indices) >= vertex_count) {
    throw Error("a triangle uses vertex {} of a mesh with {} vertices", std::ranges::max(indices), vertex_count);
  }
}

// Builds a new list on every call, so changing the result does not change the mesh.
template <auto kMember>
auto Each(const Mesh& mesh) {
  std::vector<std::remove_cvref_t<decltype(Vertex().*kMember)>> values;
  for (const Vertex& vertex : mesh.Data().vertices) values.push_back(vertex.*kMember);
  return values;
}

const AssetImporter kImporter(".obj", kTypeOf<Mesh>, [](AssetFile& file) -> Ref<Object> {
  return Make<Mesh>(MeshData::FromObj(AsText(file.content)));
});

}  // namespace

Mesh::Mesh(MeshData data) : data_(std::move(data)) { RecalculateBounds(); }

const SubMesh& Mesh::GetSubMesh(int index) const {
  if (index < 0 || index >= SubMeshCount()) throw Error("{} has no sub-mesh {}", ToString(), index);
  return data_.sub_meshes[index];
}

// Throws before it stores anything, so a list of the wrong length leaves the mesh as it was.
template <class Value, class Store>
void Mesh::SetEach(const std::vector<Value>& values, Store store) {
  if (values.size() != data_.vertices.size()) {
    throw Error("{} has {} vertices, not {}", ToString(), data_.vertices.size(), values.size());
  }
  for (std::size_t i = 0; i < values.size(); ++i) store(data_.vertices[i], values[i]);
  changed_ = true;
}

// The triangles are checked before the resize, so an error changes nothing. Vertices that remain
// keep their normal, uv and colour.
void Mesh::SetVertices(const std::vector<Vector3>& positions) {
  CheckIndices(data_.indices, positions.size());
  data_.vertices.resize(positions.size());
  SetEach(positions, [](Vertex& vertex, Vector3 position) { vertex.position = position; });
  RecalculateBounds();
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
  SetEach(normals, [](Vertex& vertex, Vector3 normal) { vertex.normal = normal; });
}

void Mesh::SetUV(const std::vector<Vector2>& uv) {
  SetEach(uv, [](Vertex& vertex, Vector2 place) { vertex.uv = place; });
}

void Mesh::SetColors(const std::vector<Color>& colors) {
  SetEach(colors, [](Vertex& vertex, const Color& color) { vertex.color = Color32::From(color); });
}

void Mesh::SetTriangles(const std::vector<std::uint32_t>& indices, int sub_mesh) {
  if (indices.size() % 3 != 0) throw Error("{} vertex numbers do not make whole triangles", indices.size());
  CheckIndices(indices, data_.vertices.size());
  // With 2 sub-meshes, number 2 adds an empty range at the end, which is then filled like an old
  // one. Number 3 or a negative one throws in `GetSubMesh`.
  if (sub_mesh == SubMeshCount()) data_.sub_meshes.push_back({static_cast<std::uint32_t>(data_.indices.size()), 0});

  // A copy, because the old count is still needed once the entry is overwritten.
  const SubMesh old = GetSubMesh(sub_mesh);
  const auto first = data_.indices.begin() + old.first_index;
  data_.indices.insert(data_.indices.erase(first, first + old.index_count), indices.begin(), indices.end());
  data_.sub_meshes[sub_mesh].index_count = indices.size();
  // Ranges behind this one move by the difference: if 6 indices become 12, the next range starts
  // at 12 and not 6. When they shrink, the unsigned difference wraps around, and so does the sum,
  // back to the right number.
  for (int later = sub_mesh + 1; later < SubMeshCount(); ++later) {
    data_.sub_meshes[later].first_index += indices.size() - old.index_count;
  }
  changed_ = true;
}

// The margin is added after the bounds are computed, so a later `SetVertices` loses it.
void Mesh::SetData(MeshData data, float margin) {
  data_ = std::move(data);
  changed_ = true;
  RecalculateBounds();
  bounds_.extents += margin;
}

// `SetNormals` also raises `changed_`, which the call on `data_` cannot do.
void Mesh::RecalculateNormals() {
  SetNormals(std::vector(data_.vertices.size(), Vector3(0)));
  data_.FillMissingNormals();
}

// The indices have to go first, or `SetVertices` would throw for the vertices they use. It then
// resets the bounds and raises `changed_`.
void Mesh::Clear() {
  data_ = {};
  SetVertices({});
}

// A new device object is empty, so it gets the data even if that has not changed.
const GpuGeometry& Mesh::OnGpu() {
  if (!IsUsable(gpu_)) {
    gpu_.emplace();
    changed_ = true;
  }
  if (std::exchange(changed_, false)) gpu_->Upload(data_.vertices, data_.indices);
  return *gpu_;
}

// Starting from the first vertex, not zero, keeps the origin out: x of 2 and 5 gives 2 to 5. An
// empty mesh gets a box without size at the origin.
void Mesh::RecalculateBounds() {
  Vector3 min = data_.vertices.empty() ? Vector3(0) : data_.vertices[0].position, max = min;
  for (const Vertex& vertex : data_.vertices) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
  }
  bounds_ = Bounds::FromCorners(min, max);
}

// `Defaults(0)` repeats the default argument in the header, which a member pointer does not carry.
// Change both together.
void Describe(TypeBuilder<Mesh>& type) {
  type.About(
          "Triangles in one or more sub-meshes, from an \".obj\" file or made by a script: vertices first, then the rest.")
      .Base<Object>()
      .Constructor<>()
      .ReadOnly("bounds", &Mesh::LocalBounds)
      .Note("Around all vertices, in the mesh's own space.")
      .ReadOnly("vertexCount", &Mesh::VertexCount)
      .ReadOnly("subMeshCount", &Mesh::SubMeshCount)
      .Property("vertices", Each<&Vertex::position>, &Mesh::SetVertices)
      .Note("Leaving out a vertex that a triangle uses raises.")
      .Property("normals", Each<&Vertex::normal>, &Mesh::SetNormals)
      .Note("One for every vertex, as uv and SetColors take too.")
      .Property("uv", Each<&Vertex::uv>, &Mesh::SetUV)
      .ReadOnly("triangles", [](const Mesh& mesh) { return mesh.Data().indices; })
      .Note("Three vertex numbers from 0 to a triangle, for all sub-meshes.")
      .Method("SetColors", &Mesh::SetColors)
      .Parameters("colors")
      .Method("SetTriangles", &Mesh::SetTriangles, Defaults(0))
      .Parameters("indices", "subMesh")
      .Note(
          "Replaces one sub-mesh, or adds the next: three vertex numbers from 0 to a triangle, clockwise seen from its front.")
      .Method("RecalculateNormals", &Mesh::RecalculateNormals)
      .Method("Clear", &Mesh::Clear);
}
OSTRADA_REGISTER_ENGINE(Mesh);

}  // namespace ostrada
