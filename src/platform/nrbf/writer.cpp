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
  template <class... Fields>
  void Put(const Fields&... fields) {
    const auto put = [this]<class Field>(const Field& field) {
      if constexpr (std::is_enum_v<Field>) {
        out_.push_back(static_cast<std::uint8_t>(field));
      } else if constexpr (std::is_arithmetic_v<Field>) {
        AppendNumber(out_, field);
      } else {
        AppendPrefixedText(out_, field);
      }
    };
    (put(fields), ...);
  }

  std::int32_t IdOf(const Class& type, std::size_t index) const { return first_record_id_.at(&type) + index; }
  std::int32_t IdOfArray(Value array) const { return first_array_id_ + array.Index(); }

  void PutRecord(const Graph::Table& table, std::size_t index) {
    const Class& type = *table.type;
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
    for (const Member& member : type.members) Put(member.name);
    for (const Member& member : type.members) Put(BinaryTypeOf(member));
    for (const Member& member : type.members) {
      if (IsNumber(member)) Put(PrimitiveTypeOf(member));
      if (member.type) Put(StreamName(*member.type) + (member.kind == Member::Kind::Items ? "[]" : ""));
      if (BinaryTypeOf(member) == BinaryType::Class) Put(kLibraryId);
    }
    if (!type.element) Put(kLibraryId);
  }

  static BinaryType BinaryTypeOf(const Member& member) {
    if (IsNumber(member)) return BinaryType::Primitive;
    if (!member.type) return BinaryType::String;
    return member.type->element ? BinaryType::SystemClass : BinaryType::Class;
  }

  void PutMember(const Member& member, Value value) {
    if (IsNumber(member)) return Put(value.Int32());
    if (value.IsNull()) return Put(RecordType::ObjectNull);
    if (member.kind == Member::Kind::Text) return PutText(value.Index());
    const bool is_array = member.kind == Member::Kind::Items;
    Put(RecordType::MemberReference, is_array ? IdOfArray(value) : IdOf(*member.type, value.Index()));
  }

  void PutText(std::size_t index) {
    const std::int32_t id = first_text_id_ + index;
    if (text_is_written_[index]) return Put(RecordType::MemberReference, id);
    text_is_written_[index] = true;
    Put(RecordType::BinaryObjectString, id, graph_.texts[index]);
  }

  void PutArray(const Class& element, Value array) {
    constexpr std::int32_t kRank = 1;
    const std::vector<Value>& items = graph_.arrays[array.Index()];
    Put(RecordType::BinaryArray, IdOfArray(array), kSingleDimensionArray, kRank,
        static_cast<std::int32_t>(items.size()), BinaryType::Class, element.name, kLibraryId);
    for (const Value item : items) Put(RecordType::MemberReference, IdOf(element, item.Index()));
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
