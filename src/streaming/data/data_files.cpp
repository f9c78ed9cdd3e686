/*
 * Converts the two streaming data files, the object tree and the road groups, between their NRBF
 * streams and the program's structs. Decoding reads a stream into a graph of record tables,
 * converts the vectors and texts first, and then builds the larger records, which refer to those
 * by index. Encoding goes the other way, adding the inner records before those that hold them and
 * setting the graph's root last. The class descriptions below serve both directions, so the order
 * of their members binds the readers and the writers alike.
 */
#include "streaming/data/data_files.h"

#include <unordered_map>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/nrbf.h"

namespace ostrada {
namespace {

using Nrbf::Class;
using Nrbf::Field;
using Nrbf::Graph;
using enum Nrbf::Member::Kind;

// Members are read and written by position, so a change of order in any of these descriptions
// needs the same change in its decoder and its encoder.
const Class kVector{"Vector3Serializable", {{"x", Single}, {"y", Single}, {"z", Single}}};

const Class kObject{"SceneObjectSerializable",
                    {{"center", Record, &kVector},
                     {"size", Record, &kVector},
                     {"m_ResPath", Text},
                     {"m_Position", Record, &kVector},
                     {"m_Rotation", Record, &kVector},
                     {"m_Size", Record, &kVector},
                     {"m_sharedMaterialPath", Text},
                     {"m_tag", Text},
                     {"m_name", Text},
                     {"m_value", Int32}}};
const Class kObjects = Class::ListOf(kObject);
const Class kWorld{"QuadTreeData",
                   {{"loadObjects", Record, &kObjects}, {"center", Record, &kVector}, {"size", Record, &kVector}}};

const Class kPlacement{
    "TransformSerializable",
    {{"position", Record, &kVector}, {"eulerAngles", Record, &kVector}, {"scale", Record, &kVector}}};
const Class kPlacements = Class::ListOf(kPlacement);
const Class kGroup{"InstantiateDataSerializable",
                   {{"m_transforms", Record, &kPlacements},
                    {"m_model_path", Text},
                    {"m_mat_path", Text},
                    {"center", Record, &kVector},
                    {"size", Record, &kVector}}};
const Class kGroups = Class::ListOf(kGroup);

/// All records of one kind in one allocation, which lives while any of them is in use.
template <class Item>
class Block {
 public:
  explicit Block(std::vector<Item> items) : items_(std::make_shared<std::vector<Item>>(std::move(items))) {}

  // The pointer shares ownership of the whole vector but points at one item, so a single surviving
  // record keeps the block alive. Two fields with the same index give the same object, and a null
  // field gives a null pointer.
  std::shared_ptr<Item> operator[](Field field) const {
    return field.IsNull() ? nullptr : std::shared_ptr<Item>(items_, &(*items_)[field.Index()]);
  }

 private:
  std::shared_ptr<std::vector<Item>> items_;
};

// Item i comes from row i of the table. Block relies on this when it uses a field's index to find
// the converted item.
template <class Item, class Convert>
Block<Item> ConvertAll(const Graph::Table& table, Convert convert) {
  std::vector<Item> items;
  items.reserve(table.Count());
  for (std::size_t i = 0; i < table.Count(); ++i) items.push_back(convert(table[i]));
  return Block(std::move(items));
}

Block<Vector3Serializable> ConvertVectors(const Graph& graph) {
  return ConvertAll<Vector3Serializable>(graph.Records(kVector), [](std::span<const Field> members) {
    return Vector3Serializable(members[0].Single(), members[1].Single(), members[2].Single());
  });
}

// Copies the vectors by value, so the result does not keep the block alive. A placement has to
// have all three vectors: unlike a group's center and size, a missing one is an error and not
// zero.
std::vector<TransformSerializable> ConvertPlacements(const Graph& graph, std::span<const Field> placements,
                                                     const Block<Vector3Serializable>& vectors) {
  const auto vector = [&](Field field) {
    if (field.IsNull()) throw Error("a placement lacks its position, its angles or its scale");
    return vectors[field]->Vector();
  };
  std::vector<TransformSerializable> converted;
  converted.reserve(placements.size());
  for (const Field placement : placements) {
    const std::span<const Field> members = graph.Records(kPlacement)[placement.Index()];
    converted.push_back({vector(members[0]), vector(members[1]), vector(members[2])});
  }
  return converted;
}

/// Adds the two things that every record is made of to a graph. Equal texts are added once.
class Encoder {
 public:
  explicit Encoder(const Class& root_class) : graph(root_class) {}

  Field operator()(Vector3 v) {
    return graph.AddRecord(kVector, {Field::OfSingle(v.x), Field::OfSingle(v.y), Field::OfSingle(v.z)});
  }
  Field operator()(const std::shared_ptr<Vector3Serializable>& v) { return v ? (*this)(v->Vector()) : Field(); }
  Field operator()(const SharedText& text) {
    if (!text) return {};
    // A text seen for the first time gets a null field here, which marks it as not yet added.
    // Three objects with the same path thus add one text and share its field, while a null text
    // returned above as a null reference.
    Field& field = texts_[text.OrEmpty()];
    if (field.IsNull()) field = graph.AddText(text.OrEmpty());
    return field;
  }

  Graph graph;

 private:
  // The keys are views, so the data being encoded must outlive the encoder.
  std::unordered_map<std::string_view, Field> texts_;
};

template <class Decode>
auto DecodeFile(const std::string& path, Decode decode) {
  // Read outside the try block, so the path is added only to errors that come from decoding.
  const Bytes stream = Files::Read(path, Files::kFileInMemorySetting);
  try {
    return decode(stream);
  } catch (const Error& error) {
    throw Error("cannot read {}: {}", path, error.what());
  }
}

}  // namespace

// Objects share their vectors and texts with the blocks instead of copying them, so the returned
// tree keeps those blocks in memory for as long as any part of it is held.
std::shared_ptr<QuadTreeData> DecodeObjects(ByteView stream) {
  Graph graph = Nrbf::Read(stream, kWorld);
  const Block vectors = ConvertVectors(graph);
  // Takes the texts out of the graph. The records stay usable, since they refer to texts by index.
  const Block texts(std::move(graph.texts));
  const Block objects =
      ConvertAll<SceneObjectSerializable>(graph.Records(kObject), [&](std::span<const Field> members) {
        // The steps follow the member order of `kObject`; swapping two vectors or two texts here
        // would still compile and run, but mix up their values.
        auto next = members.begin();
        SceneObjectSerializable object;
        object.center = vectors[*next++];
        object.size = vectors[*next++];
        object.m_ResPath = SharedText(texts[*next++]);
        object.m_Position = vectors[*next++];
        object.m_Rotation = vectors[*next++];
        object.m_Size = vectors[*next++];
        object.m_sharedMaterialPath = SharedText(texts[*next++]);
        object.m_tag = SharedText(texts[*next++]);
        object.m_name = SharedText(texts[*next++]);
        object.m_value = next->Int32();
        return object;
      });

  const std::span<const Field> root = graph.Records(kWorld)[graph.root.Index()];
  auto data = std::make_shared<QuadTreeData>(QuadTreeData{.center = vectors[root[1]], .size = vectors[root[2]]});
  // A null list leaves `loadObjects` unset, while an empty one sets it to an empty vector.
  // EncodeObjects keeps the two apart.
  if (const Field list = root[0]; !list.IsNull()) {
    data->loadObjects.emplace();
    for (const Field object : graph.Elements(kObjects, list)) data->loadObjects->push_back(objects[object]);
  }
  return data;
}

// Each use of a vector is written as a record of its own, even if objects shared it after
// decoding; only equal texts are merged. The values survive a round trip, but the sharing of
// vectors does not.
Bytes EncodeObjects(const QuadTreeData& data) {
  Encoder add(kWorld);
  // Stays null when there is no list, and is written to the root as such.
  Field list;
  if (data.loadObjects) {
    std::vector<Field> objects;
    for (const auto& object : *data.loadObjects) {
      objects.push_back(add.graph.AddRecord(
          kObject, {add(object->center), add(object->size), add(object->m_ResPath), add(object->m_Position),
                    add(object->m_Rotation), add(object->m_Size), add(object->m_sharedMaterialPath), add(object->m_tag),
                    add(object->m_name), Field::OfInt32(object->m_value)}));
    }
    list = add.graph.AddList(kObjects, std::move(objects));
  }
  add.graph.root = add.graph.AddRecord(kWorld, {list, add(data.center), add(data.size)});
  return Nrbf::Write(add.graph);
}

// Returns groups that own their placements and hold center and size by value. A group without a
// placement list gets no placements, and a missing center or size becomes zero.
std::vector<InstantiateDataSerializable> DecodeRoads(ByteView stream) {
  Graph graph = Nrbf::Read(stream, kGroups);
  const Block vectors = ConvertVectors(graph);
  const Block texts(std::move(graph.texts));
  const auto or_zero = [&](Field field) { return field.IsNull() ? Vector3(0) : vectors[field]->Vector(); };

  std::vector<InstantiateDataSerializable> groups;
  std::size_t placement_count = 0;
  for (const Field group : graph.Elements(kGroups, graph.root)) {
    const std::span<const Field> members = graph.Records(kGroup)[group.Index()];
    const auto placements = members[0].IsNull() ? std::span<const Field>() : graph.Elements(kPlacements, members[0]);
    // Groups may share a list, but each gets its own copy: unchecked, that would grow as the square of the file's size.
    placement_count += placements.size();
    // In a stream of 10,000 bytes whose groups all share one list of 200 placements, 50 groups
    // reach exactly 10,000 and pass; the 51st makes 10,200 and is refused before its copy is made.
    if (placement_count > stream.size()) throw Error("its groups repeat more placements than it has bytes");
    groups.push_back({ConvertPlacements(graph, placements, vectors), SharedText(texts[members[1]]),
                      SharedText(texts[members[2]]), or_zero(members[3]), or_zero(members[4])});
  }
  return groups;
}

// Builds from the inside out: placements, their list, the group, and last the list of groups as
// the root. A group without placements is written with an empty list, not a null one.
Bytes EncodeRoads(std::span<const InstantiateDataSerializable> groups) {
  Encoder add(kGroups);
  std::vector<Field> records;
  for (const InstantiateDataSerializable& group : groups) {
    std::vector<Field> placements;
    for (const auto& [position, eulerAngles, scale] : group.m_transforms) {
      placements.push_back(add.graph.AddRecord(kPlacement, {add(position), add(eulerAngles), add(scale)}));
    }
    records.push_back(
        add.graph.AddRecord(kGroup, {add.graph.AddList(kPlacements, std::move(placements)), add(group.m_model_path),
                                     add(group.m_mat_path), add(group.center), add(group.size)}));
  }
  add.graph.root = add.graph.AddList(kGroups, std::move(records));
  return Nrbf::Write(add.graph);
}

// A file that does not exist gives an empty tree with no list and null center and size. One that
// exists but cannot be decoded is an error that names the path.
std::shared_ptr<QuadTreeData> ReadObjectFile(const std::string& path) {
  return Files::IsFile(path) ? DecodeFile(path, DecodeObjects) : std::make_shared<QuadTreeData>();
}

// As with the objects, a file that does not exist means no roads, while a damaged one throws.
std::vector<InstantiateDataSerializable> ReadRoadFile(const std::string& path) {
  return Files::IsFile(path) ? DecodeFile(path, DecodeRoads) : std::vector<InstantiateDataSerializable>();
}

}  // namespace ostrada
