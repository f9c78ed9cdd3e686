/*
 * Reads a stream in two passes. The first walks the records in stream order, appends each to its
 * table, text list or array, and notes in the `Directory` where its object number went; until then
 * fields hold bare object numbers. The second starts after the end record and swaps those numbers
 * for places, checking that each target is of the kind its holder wants. Nested records are read
 * by recursion through `ReadReference`, `ReadObject`, `ReadMembers` and `ReadItems`, within a
 * depth limit. Failures throw, so a half-linked graph does not reach the caller.
 */
#include <algorithm>
#include <map>

#include "platform/byte_reader.h"
#include "platform/error.h"
#include "platform/nrbf/format.h"

namespace ostrada::Nrbf {
namespace {

using ObjectId = std::int32_t;
// Has the same bits as a null `Field`, so a null read in the first pass is still null after
// linking.
constexpr ObjectId kNullId = 0;

/// Writers nest only records of value types, and few of those.
constexpr int kDeepestNesting = 32;

/// Writers number objects from 1, and spend at least this many bytes on each number.
constexpr std::size_t kBytesPerId = 5;

/// A name from the stream is cut to this length in a message.
constexpr std::size_t kLongestShownName = 200;

std::string NameOf(const Class& type) {
  return type.element ? fmt::format("list of {}", type.element->name) : std::string(type.name);
}

bool IsNamed(const Class& type, std::string_view name) {
  if (!type.element) return name == type.name;
  if (!name.starts_with(kListNameStart)) return false;
  name.remove_prefix(kListNameStart.size());
  // Cuts the element's class out of what follows the prefix: "Truck, Lib]]" gives "Truck", and the
  // library is ignored.
  return name.substr(0, name.find_first_of(",]")) == type.element->name;
}

/// Where each object of the stream went.
class Directory {
 public:
  /// Beside the numbers of the graph's tables.
  enum Shelf : std::int32_t { kNowhere = -1, kTexts = -2, kArrays = -3 };

  struct Place {
    // The default marks a number not given out, so the gaps that growing `dense_` leaves read as
    // missing.
    std::int32_t shelf = kNowhere;
    std::uint32_t index = 0;
  };

  // A stream of 1000 bytes gets a limit of 200: numbers 0 to 199 index a vector, and others,
  // negative ones included, go to the map. A short stream that names a huge number thus cannot
  // force a huge allocation.
  explicit Directory(std::size_t stream_size) : dense_limit_(stream_size / kBytesPerId) {}

  void Add(ObjectId id, std::int32_t shelf, std::size_t index) {
    // A second object with the same number would silently redirect references to the first, and
    // number 0 would be taken for null.
    if (id == kNullId || Find(id).shelf != kNowhere) throw Error("the object number {} cannot be given out", id);
    if (IsDense(id) && dense_.size() <= static_cast<std::size_t>(id)) dense_.resize(id + 1);
    (IsDense(id) ? dense_[id] : sparse_[id]) = {shelf, static_cast<std::uint32_t>(index)};
  }

  Place Find(ObjectId id) const {
    if (IsDense(id)) return static_cast<std::size_t>(id) < dense_.size() ? dense_[id] : Place();
    const auto found = sparse_.find(id);
    return found == sparse_.end() ? Place() : found->second;
  }

 private:
  bool IsDense(ObjectId id) const { return id >= 0 && static_cast<std::size_t>(id) < dense_limit_; }

  std::size_t dense_limit_;
  std::vector<Place> dense_;
  std::map<ObjectId, Place> sparse_;
};

/// References may point forward, so the tables are first filled with object numbers, and linked once all are known.
class Reader {
 public:
  Reader(ByteView stream, const Class& root_class) : in_(stream), graph_(root_class), directory_(stream.size()) {}

  Graph Run() && {
    const ObjectId root = ReadHeader();
    for (RecordType type; (type = ReadRecordType()) != RecordType::MessageEnd;) ReadObject(type, 0);

    // Shelf 0 is the root class's table, so a root of another class fails here.
    graph_.root = Link(Field::OfInt32(root), 0, "the root");
    if (graph_.root.IsNull()) throw Error("the stream has no root");
    // Has to wait until all records are read, when the number of arrays is final.
    linked_arrays_.resize(graph_.arrays.size());
    for (Graph::Table& table : graph_.tables) LinkTable(table);
    return std::move(graph_);
  }

 private:
  /// A class as the stream describes it.
  struct Layout {
    std::int32_t shelf;
    std::vector<std::size_t> order;  ///< For each member in the stream, its place in the class.
  };

  template <class Enum>
  Enum ReadEnum() {
    return static_cast<Enum>(in_.Read<std::uint8_t>());
  }

  ObjectId ReadHeader() {
    // Checked only together with the versions below, whose reads are skipped when the first byte
    // is already wrong.
    const bool is_header = ReadEnum<RecordType>() == RecordType::SerializedStreamHeader;
    const auto root = in_.Read<ObjectId>();
    in_.Read<ObjectId>();  // of the headers of a remote call
    if (!is_header || in_.Read<std::int32_t>() != kMajorVersion || in_.Read<std::int32_t>() != kMinorVersion) {
      throw Error("this is not an MS-NRBF stream");
    }
    return root;
  }

  /// A library may be announced before any record.
  RecordType ReadRecordType() {
    for (;;) {
      const auto type = ReadEnum<RecordType>();
      if (type != RecordType::BinaryLibrary) return type;
      in_.Read<ObjectId>();
      in_.ReadPrefixedText();
    }
  }

  /// What may stand where an object is expected: null, a reference, or the object itself.
  ObjectId ReadReference(RecordType type, int depth) {
    if (type == RecordType::ObjectNull) return kNullId;
    // An object written in place is stored like a top-level one, and its number is returned, so
    // the holder cannot tell it from a reference.
    if (type != RecordType::MemberReference) return ReadObject(type, depth + 1);
    const auto id = in_.Read<ObjectId>();
    // Without this check, a reference to number 0 would pass for null.
    if (id == kNullId) throw Error("the reference before byte {} leads nowhere", in_.Position());
    return id;
  }

  ObjectId ReadObject(RecordType type, int depth) {
    using enum RecordType;
    // Bounds the recursion, so that a stream of records within records cannot exhaust the stack.
    // Top-level records have depth 0.
    if (depth > kDeepestNesting) throw Error("the records at byte {} are nested too deeply", in_.Position());
    // The type byte has been read already, so the record began one byte back.
    const std::size_t start = in_.Position() - 1;
    const auto id = in_.Read<ObjectId>();
    switch (type) {
      case ClassWithId:
        ReadMembers(id, FindLayout(in_.Read<ObjectId>()), depth);
        return id;
      case SystemClassWithMembers:
      case ClassWithMembers:
      case SystemClassWithMembersAndTypes:
      case ClassWithMembersAndTypes:
        // The layout is stored before the members are read, so records nested in this one can use
        // it. A map keeps its entries in place when it grows, so the reference stays good while
        // they add layouts of their own. A repeated number keeps the old layout here, but
        // `ReadMembers` then rejects it through the directory.
        ReadMembers(id, layouts_.try_emplace(id, ReadLayout(type)).first->second, depth);
        return id;
      case BinaryObjectString:
        directory_.Add(id, Directory::kTexts, graph_.AddText(std::string(in_.ReadPrefixedText())).Index());
        return id;
      case BinaryArray:
        ReadItems(id, ReadArrayShape(), depth);
        return id;
      case ArraySingleObject:
        ReadItems(id, in_.Read<std::int32_t>(), depth);
        return id;
      default:
        throw Error("a record of type {} does not belong at byte {}", static_cast<int>(type), start);
    }
  }

  const Layout& FindLayout(ObjectId id) const {
    const auto found = layouts_.find(id);
    if (found == layouts_.end()) throw Error("the record before byte {} has no class description", in_.Position());
    return found->second;
  }

  Layout ReadLayout(RecordType record) {
    using enum RecordType;
    const std::string_view name = in_.ReadPrefixedText();
    const auto table = std::ranges::find_if(graph_.tables, [&](const auto& t) { return IsNamed(*t.type, name); });
    if (table == graph_.tables.end()) {
      throw Error("the class \"{}\" does not belong in a {}", name.substr(0, kLongestShownName),
                  NameOf(*graph_.tables.front().type));
    }
    // The order of reads is the format's: class name, member names, member types if the record has
    // them, and last the library.
    Layout layout{static_cast<std::int32_t>(table - graph_.tables.begin()), ReadMemberNames(*table->type)};
    if (record == SystemClassWithMembersAndTypes || record == ClassWithMembersAndTypes) {
      CheckMemberTypes(*table->type, layout);
    }
    if (record == ClassWithMembers || record == ClassWithMembersAndTypes) in_.Read<ObjectId>();  // its library
    return layout;
  }

  /// A list's members are its library's private affair, so they are known by their order instead of their names.
  std::vector<std::size_t> ReadMemberNames(const Class& type) {
    const std::size_t count = in_.ReadCount();
    if (count != type.members.size()) {
      throw Error("a {} has {} members, not {}", NameOf(type), type.members.size(), count);
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view name = in_.ReadPrefixedText();
      // For class members a, b, c and stream names c, a, b the order becomes 2, 0, 1. An unknown
      // name gives the end position, which equals `count`.
      const std::size_t place =
          type.element ? i : std::ranges::find(type.members, name, &Member::name) - type.members.begin();
      // With the count already matched, refusing unknown and repeated places makes `order` a
      // permutation, so every field of a row gets filled.
      if (place == count || std::ranges::count(order, place) > 0) {
        throw Error("the member \"{}\" of a {} is unknown or repeated", name.substr(0, kLongestShownName), type.name);
      }
      order.push_back(place);
    }
    return order;
  }

  /// Only numbers need checking here: what a reference leads to is checked when it is linked.
  void CheckMemberTypes(const Class& type, const Layout& layout) {
    // The type bytes of all members come first, and the details of each follow in the same order,
    // so the loop reads details from `in_` while it walks `stated`.
    const ByteView stated = in_.Take(layout.order.size());
    for (std::size_t i = 0; i < stated.size(); ++i) {
      const Member& member = type.members[layout.order[i]];
      const auto binary_type = static_cast<BinaryType>(stated[i]);
      // Each branch also consumes the member's details: one byte for a number, and for a reference
      // whatever its type carries.
      const bool fits = IsNumber(member) ? binary_type == BinaryType::Primitive &&
                                               ReadEnum<PrimitiveType>() == PrimitiveTypeOf(member)
                                         : SkipReferenceType(binary_type);
      if (!fits) throw Error("the member \"{}\" of a {} has the wrong type", member.name, NameOf(type));
    }
  }

  /// False for a type that no reference in a graph of plain records has.
  bool SkipReferenceType(BinaryType type) {
    using enum BinaryType;
    // System classes carry a name, other classes a name and a library number, and the remaining
    // accepted types nothing.
    if (type == SystemClass || type == Class) in_.ReadPrefixedText();
    if (type == Class) in_.Read<ObjectId>();
    return type >= String && type <= ObjectArray;
  }

  void ReadMembers(ObjectId id, const Layout& layout, int depth) {
    Graph::Table& table = graph_.tables[layout.shelf];
    // `Count` is this record's index only as long as its row has not been added.
    directory_.Add(id, layout.shelf, table.Count());
    const std::size_t first = table.fields.size();
    // The whole row is reserved before any member is read. A nested record's class is not checked
    // until linking, so it may append to this very table; its row then comes after this one, and
    // indexing from `first` holds even if the vector moves.
    table.fields.resize(first + layout.order.size());
    for (const std::size_t place : layout.order) {
      const bool is_number = IsNumber(table.type->members[place]);
      // A float is taken over as raw bits: 1.0 is read as 1065353216, and `Field::Single` turns it
      // back.
      const std::int32_t bits = is_number ? in_.Read<std::int32_t>() : ReadReference(ReadRecordType(), depth);
      table.fields[first + place] = Field::OfInt32(bits);
    }
  }

  /// Returns the length.
  std::int32_t ReadArrayShape() {
    const bool is_plain = in_.Read<std::uint8_t>() == kSingleDimensionArray && in_.Read<std::int32_t>() == 1;
    const auto length = in_.Read<std::int32_t>();
    if (!is_plain || !SkipReferenceType(ReadEnum<BinaryType>())) {
      throw Error("the array before byte {} is not a plain array of records", in_.Position());
    }
    return length;
  }

  /// Keeps what comes before the first null. The rest is a list's spare capacity, which may be vast and costs nothing.
  void ReadItems(ObjectId id, std::int64_t length, int depth) {
    const std::size_t index = graph_.arrays.size();
    directory_.Add(id, Directory::kArrays, index);
    graph_.arrays.emplace_back();
    // Both counts are 64 bits wide, so adding a run of nulls of up to 32 bits cannot overflow. A
    // negative length skips the loop and fails the comparison after it.
    std::int64_t read = 0;
    while (read < length) {
      const RecordType type = ReadRecordType();
      if (type == RecordType::ObjectNullMultiple256) {
        read += in_.Read<std::uint8_t>();
      } else if (type == RecordType::ObjectNullMultiple) {
        read += in_.Read<std::uint32_t>();
      } else {
        const ObjectId item = ReadReference(type, depth);
        // Looked up only after `ReadReference`, because an array nested in the item may have grown
        // `arrays` and moved its entries.
        std::vector<Field>& items = graph_.arrays[index];
        // The sizes agree only until a null is passed. For object 7, null, object 9, null, the
        // array keeps 7 alone: at 9, `read` is 2 but one item is held.
        if (item != kNullId && std::ssize(items) == read) items.push_back(Field::OfInt32(item));
        ++read;
      }
    }
    // A run of nulls may overshoot the length, which is an error as well.
    if (read != length) throw Error("the array before byte {} does not have its length {}", in_.Position(), length);
  }

  // Finds the table by address. The graph made one for each class that its root leads to, so the
  // classes of members and elements are found.
  std::int32_t ShelfOf(const Class& type) const {
    return std::ranges::find(graph_.tables, &type, &Graph::Table::type) - graph_.tables.begin();
  }

  Field Link(Field id, std::int32_t shelf, std::string_view holder) const {
    if (id.IsNull()) return id;
    const Directory::Place place = directory_.Find(id.Int32());
    // An object 7 noted at index 4 of the wanted shelf becomes the field for place 4. A number
    // never given out has the shelf `kNowhere`, which matches no wanted shelf.
    if (place.shelf == shelf) return Field::OfIndex(place.index);
    const std::string wanted = shelf == Directory::kTexts    ? "text"
                               : shelf == Directory::kArrays ? "list's array"
                                                             : NameOf(*graph_.tables[shelf].type);
    throw Error("{} refers to object {}, which is not a {}", holder, id.Int32(), wanted);
  }

  void LinkTable(Graph::Table& table) {
    const std::vector<Member>& members = table.type->members;
    for (std::size_t place = 0; place < members.size(); ++place) {
      const Member& member = members[place];
      if (IsNumber(member)) continue;
      const std::int32_t shelf = member.kind == Member::Kind::Text    ? Directory::kTexts
                                 : member.kind == Member::Kind::Items ? Directory::kArrays
                                                                      : ShelfOf(*member.type);
      // Walks one column of the table: with three members and place 1, it visits fields 1, 4, 7
      // and so on.
      for (std::size_t i = place; i < table.fields.size(); i += members.size()) {
        table.fields[i] = Link(table.fields[i], shelf, member.name);
      }
    }
    if (!table.type->element) return;
    // Comes after the columns are linked, since `LinkList` needs `_items` to be a place in
    // `arrays` already.
    for (std::size_t i = 0; i < table.Count(); ++i) LinkList(*table.type, table[i]);
  }

  /// Lists may share an array, as empty ones do.
  void LinkList(const Class& type, std::span<const Field> list) {
    if (list[kListItems].IsNull()) throw Error("a {} has no array", NameOf(type));
    std::vector<Field>& items = graph_.arrays[list[kListItems].Index()];
    const std::int32_t count = list[kListSize].Int32();
    // Since `ReadItems` stopped at the first null, this also ensures that no counted element is
    // null, as `Graph::Elements` promises.
    if (count < 0 || count > std::ssize(items)) {
      throw Error("a {} counts {} elements but holds {}", NameOf(type), count, items.size());
    }
    const Class*& linked_as = linked_arrays_[list[kListItems].Index()];
    // Linking twice would take places for object numbers, so a shared array is linked for the
    // first list only. An empty one has nothing to link and stays unmarked, so lists of different
    // classes can share it.
    if (items.empty() || linked_as == type.element) return;
    if (linked_as) throw Error("a {} holds the elements of another kind of list", NameOf(type));
    linked_as = type.element;
    const std::int32_t shelf = ShelfOf(*type.element);
    for (Field& item : items) item = Link(item, shelf, "a list");
  }

  ByteReader in_;
  Graph graph_;
  Directory directory_;
  // Keyed by the number of the object whose record described the class, which is how a
  // `ClassWithId` record names it.
  std::map<ObjectId, Layout> layouts_;
  std::vector<const Class*> linked_arrays_;  ///< For each array, the class of its elements once they are linked.
};

}  // namespace

Graph Read(ByteView stream, const Class& root_class) { return Reader(stream, root_class).Run(); }

}  // namespace ostrada::Nrbf
