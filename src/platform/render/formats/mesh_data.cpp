/*
 * Reads an OBJ text into one list of vertices and one of indices, with a range of indices for each
 * material in use. `UsedMaterials` first scans the text and then answers the parser's requests for
 * material libraries. `FromObj` merges equal corners, mirrors the mesh along x, groups its
 * triangles by material and lastly fills in the normals that the file left out.
 */
#include "platform/render/formats/mesh_data.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include <tiny_obj_loader.h>

#include "platform/error.h"
#include "platform/text.h"

namespace ostrada {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

/// One pass over the text before the file is read. It refuses a face of too many corners, naming its line, and names
/// the materials as the file itself uses them, since a mesh comes without its material library.
class UsedMaterials : public tinyobj::MaterialReader {
 public:
  explicit UsedMaterials(std::string_view text) {
    std::size_t number = 0;
    for (std::string_view line : SplitLines(text)) {
      ++number;
      line = Trim(line);
      if (line.starts_with("f ") || line.starts_with("f\t")) {
        std::size_t corners = 0;
        // A corner begins wherever a space is followed by something else, so "f 1 2  3" counts 3
        // despite the double space.
        for (std::size_t i = 1; i < line.size(); ++i) corners += IsSpace(line[i - 1]) && !IsSpace(line[i]);
        if (corners > MeshData::kMostCornersOfAFace) {
          throw Error("line {}: a face of {} corners, of which a face may have {}", number, corners,
                      MeshData::kMostCornersOfAFace);
        }
      } else if (line.starts_with("usemtl")) {
        std::string keyword, name;
        std::istringstream(std::string(line)) >> keyword >> name;
        // A name seen before keeps its number, as `emplace` doesn't replace: a, b, a gives a = 0
        // and b = 1.
        numbers_.emplace(std::move(name), numbers_.size());
      }
    }
  }

  /// Called for each library that the file names: ours first, then any of the file's own, which add nothing.
  bool operator()(const std::string&, std::vector<tinyobj::material_t>* materials, std::map<std::string, int>* numbers,
                  std::string*, std::string*) override {
    if (numbers->empty()) {
      *numbers = numbers_;
      // Each number that the parser hands out needs an entry here, though the entries stay blank.
      materials->resize(numbers_.size());
    }
    return true;
  }

 private:
  std::map<std::string, int> numbers_;  ///< each material's number, in the order of its first use
};

template <int kSize>
glm::vec<kSize, float> Element(const std::vector<float>& numbers, int index) {
  // The parser passes on indices that may point past the data. With 9 numbers and a size of 3,
  // only 0 to 2 are valid.
  if (index < 0 || static_cast<std::size_t>(index) >= numbers.size() / kSize) {
    throw Error("a face refers to vertex data that the file does not have");
  }
  glm::vec<kSize, float> element;
  std::copy_n(&numbers[static_cast<std::size_t>(index) * kSize], kSize, &element[0]);
  return element;
}

Vertex ReadVertex(const tinyobj::attrib_t& data, const tinyobj::index_t& corner) {
  constexpr Vector3 kMirror{-1, 1, 1};
  constexpr int kAbsent = -1;
  // The parser fills in white for vertices without a colour, so this list is as long as that of
  // the positions.
  const Vector3 color = Element<3>(data.colors, corner.vertex_index);
  Vertex vertex{.position = Element<3>(data.vertices, corner.vertex_index) * kMirror,
                .color = Color32::From({color.r, color.g, color.b})};
  // Without a normal in the file the vertex keeps its default one, and `FillMissingNormals` fills
  // in those that are zero.
  if (corner.normal_index != kAbsent) vertex.normal = Element<3>(data.normals, corner.normal_index) * kMirror;
  if (corner.texcoord_index != kAbsent) vertex.uv = Element<2>(data.texcoords, corner.texcoord_index);
  return vertex;
}

}  // namespace

MeshData MeshData::FromObj(std::string_view text) {
  UsedMaterials used_materials(text);
  tinyobj::attrib_t data;
  std::vector<tinyobj::shape_t> shapes;
  std::vector<tinyobj::material_t> materials;
  std::string warning, problem;
  // The added first line makes the parser call `used_materials` before it meets any "usemtl", even
  // when the file names no library.
  std::istringstream stream(fmt::format("mtllib used\n{}", text));
  if (!tinyobj::LoadObj(&data, &shapes, &materials, &warning, &problem, &stream, &used_materials)) {
    throw Error("not an OBJ mesh: {}", Trim(problem));
  }

  MeshData mesh;
  std::map<std::array<int, 3>, std::uint32_t> vertex_of_corner;
  std::map<int, std::vector<std::uint32_t>> indices_of_material;
  for (const tinyobj::shape_t& shape : shapes) {
    // The parser splits faces into triangles by default, so there is one material id for every
    // three indices.
    for (std::size_t face = 0; face < shape.mesh.material_ids.size(); ++face) {
      // The mirror image of a triangle faces the same way only with its corners in reverse.
      for (const int place : {0, 2, 1}) {
        const tinyobj::index_t& corner = shape.mesh.indices.at(face * 3 + place);
        // Corners are the same vertex only if position, normal and texture coordinate all match. A
        // quad with one normal gives 6 indices but 4 vertices. The size passed here is the index
        // that a new vertex gets from the `push_back` below.
        const auto [entry, is_new] = vertex_of_corner.try_emplace(
            {corner.vertex_index, corner.normal_index, corner.texcoord_index}, mesh.vertices.size());
        if (is_new) mesh.vertices.push_back(ReadVertex(data, corner));
        indices_of_material[shape.mesh.material_ids[face]].push_back(entry->second);
      }
    }
  }
  if (mesh.vertices.empty()) throw Error("the mesh has no faces");

  // Goes by rising material number; faces before any "usemtl" have -1 and come first. With 6 and 3
  // indices the ranges are {0, 6} and {6, 3}. A material without faces gets no range.
  for (const auto& [material, indices] : indices_of_material) {
    mesh.sub_meshes.push_back(
        {static_cast<std::uint32_t>(mesh.indices.size()), static_cast<std::uint32_t>(indices.size())});
    mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
  }
  mesh.FillMissingNormals();
  return mesh;
}

void MeshData::FillMissingNormals() {
  std::vector<Vector3> sums(vertices.size(), Vector3(0));
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    const auto corner = [&](int place) { return vertices[indices[first + place]].position; };
    // Not normalized: its length is twice the triangle's area, so larger triangles weigh more in
    // the sum.
    const Vector3 normal = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
    for (int place = 0; place < 3; ++place) sums[indices[first + place]] += normal;
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // Normals from the file are kept. A sum of zero, as from triangles without area, has no
    // direction, and normalizing it would give NaN.
    if (vertices[i].normal == Vector3(0) && glm::length(sums[i]) > 0) vertices[i].normal = glm::normalize(sums[i]);
  }
}

}  // namespace ostrada
