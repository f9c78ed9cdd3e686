/*
 * Turns a graph into a stream in one pass over its tables. The constructor first gives each table,
 * the arrays and the texts a run of consecutive object numbers, so a number is a run's start plus
 * an index, and references can point to objects that come later. `Run` then writes the header, the
 * library, the records table by table with each list's array after the list, and the end record.
 * Texts go inside the first record that uses them.
 */
#include <map>

#include <fmt/core.h>

#include "platform/byte_reader.h"
#include "platform/nrbf/format.h"

namespace ostrada::Nrbf {
namespace {

constexpr std::string_view kLibraryName = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::int32_t kLibraryId = 1;
constexpr std::int32_t kNoHeaders = -1;

std::string StreamName(const Class& type) {
  if (!type.element) return std::string(type.name);
  return fmt::format("{}{}, {}]]", kListNameStart, type.element->name, kLibraryName);
}

/// Writes table after table. Objects are numbered in that order too, so a reference needs no look-up.
class Writer {
 public:
  // Number 1 is the library's. With tables of 1 and 3 records and 2 arrays, the records get 2 and
  // 3 to 5, the arrays 6 and 7, and the texts start at 8.
  explicit Writer(const Graph& graph) : graph_(graph), text_is_written_(graph.texts.size()) {
    std::int32_t next_id = kLibraryId + 1;
    for (const Graph::Table& table : graph.tables) {
      first_record_id_[table.type] = next_id;
      next_id += table.Count();
    }
    first_array_id_ = next_id;
    first_text_id_ = next_id + graph.arrays.size();
  }

  Bytes Run() && {
    Put(RecordType::SerializedStreamHeader, IdOf(*graph_.tables.front().type, graph_.root.Index()), kNoHeaders,
        kMajorVersion, kMinorVersion);
    Put(RecordType::BinaryLibrary, kLibraryId, kLibraryName);
    for (const Graph::Table& table : graph_.tables) {
      for (std::size_t index = 0; index < table.Count(); ++index) PutRecord(table, index);
    }
    Put(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  template <class... Parts>
  void Put(const Parts&... parts) {
    // The static type of a part picks its encoding, which is why sizes are cast to `std::int32_t`
    // before they are passed.
    const auto put = [this]<class Part>(const Part& part) {
      if constexpr (std::is_enum_v<Part>) {
        out_.push_back(static_cast<std::uint8_t>(part));
      } else if constexpr (std::is_arithmetic_v<Part>) {
        AppendNumber(out_, part);
      } else {
        AppendPrefixedText(out_, part);
      }
    };
    (put(parts), ...);
  }

  std::int32_t IdOf(const Class& type, std::size_t index) const { return first_record_id_.at(&type) + index; }
  std::int32_t IdOfArray(Field array) const { return first_array_id_ + array.Index(); }

  void PutRecord(const Graph::Table& table, std::size_t index) {
    const Class& type = *table.type;
    // The first record of a table carries the class description, and later ones name that record's
    // number instead, so index 0 must be written first.
    if (index == 0) {
      PutDescription(type);
    } else {
      Put(RecordType::ClassWithId, IdOf(type, index), IdOf(type, 0));
    }
    for (std::size_t place = 0; place < type.members.size(); ++place)
      PutMember(type.members[place], table[index][place]);
    if (type.element) PutArray(*type.element, table[index][kListItems]);
  }

  void PutDescription(const Class& type) {
    Put(type.element ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes, IdOf(type, 0),
        StreamName(type), static_cast<std::int32_t>(type.members.size()));
    // Names, type bytes and type details are three separate runs in the format, so these loops
    // cannot be merged.
    for (const Member& member : type.members) Put(member.name);
    for (const Member& member : type.members) Put(BinaryTypeOf(member));
    for (const Member& member : type.members) {
      if (IsNumber(member)) Put(PrimitiveTypeOf(member));
      if (member.type) Put(StreamName(*member.type) + (member.kind == Member::Kind::Items ? "[]" : ""));
      // Only `Class` has a library number after its name; a list's name contains its library
      // instead.
      if (BinaryTypeOf(member) == BinaryType::Class) Put(kLibraryId);
    }
    if (!type.element) Put(kLibraryId);
  }

  static BinaryType BinaryTypeOf(const Member& member) {
    if (IsNumber(member)) return BinaryType::Primitive;
    if (!member.type) return BinaryType::String;
    return member.type->element ? BinaryType::SystemClass : BinaryType::Class;
  }

  void PutMember(const Member& member, Field field) {
    // Numbers must be handled before the null test, because a zero has the same bits as a null
    // field.
    if (IsNumber(member)) return Put(field.Int32());
    if (field.IsNull()) return Put(RecordType::ObjectNull);
    if (member.kind == Member::Kind::Text) return PutText(field.Index());
    const bool is_array = member.kind == Member::Kind::Items;
    Put(RecordType::MemberReference, is_array ? IdOfArray(field) : IdOf(*member.type, field.Index()));
  }

  void PutText(std::size_t index) {
    const std::int32_t id = first_text_id_ + index;
    // A text used by several fields is written out at its first use, and later uses refer to its
    // number.
    if (text_is_written_[index]) return Put(RecordType::MemberReference, id);
    text_is_written_[index] = true;
    Put(RecordType::BinaryObjectString, id, graph_.texts[index]);
  }

  void PutArray(const Class& element, Field array) {
    constexpr std::int32_t kRank = 1;
    const std::vector<Field>& items = graph_.arrays[array.Index()];
    Put(RecordType::BinaryArray, IdOfArray(array), kSingleDimensionArray, kRank,
        static_cast<std::int32_t>(items.size()), BinaryType::Class, element.name, kLibraryId);
    // Elements are written as references without a null test, so the array must hold no null.
    for (const Field item : items) Put(RecordType::MemberReference, IdOf(element, item.Index()));
  }

  const Graph& graph_;
  std::map<const Class*, std::int32_t> first_record_id_;
  std::int32_t first_array_id_;
  std::int32_t first_text_id_;
  std::vector<bool> text_is_written_;
  Bytes out_;
};

}  // namespace

Bytes Write(const Graph& graph) { return Writer(graph).Run(); }

}  // namespace ostrada::Nrbf
