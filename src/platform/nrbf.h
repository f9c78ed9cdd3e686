#pragma once

#include <bit>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

/// The binary serialisation format MS-NRBF, for graphs of plain records whose classes the caller names. Any thread.
namespace ostrada::Nrbf {

struct Class;

struct Member {
  enum class Kind { Single, Int32, Text, Record, Items };

  std::string_view name;
  Kind kind;
  const Class* type = nullptr;  ///< Of a record, or of the items in a list's array.
};

/// What a stream may hold. A class must not lead back to itself through its members: that is what rules out cycles.
struct Class {
  /// The growable list of the format's system library.
  static Class ListOf(const Class& element);

  std::string_view name;  ///< Without its library, which is never compared. Empty for a list.
  std::vector<Member> members;
  const Class* element = nullptr;  ///< Set for a list.
};

/// One member of a record: a number, or the place of a text or record in its table.
class Field {
 public:
  static Field OfSingle(float number) { return Field(std::bit_cast<std::uint32_t>(number)); }
  static Field OfInt32(std::int32_t number) { return Field(number); }
  static Field OfIndex(std::size_t index) { return Field(index + 1); }

  Field() = default;  ///< Null.

  float Single() const { return std::bit_cast<float>(bits_); }
  std::int32_t Int32() const { return static_cast<std::int32_t>(bits_); }
  bool IsNull() const { return bits_ == 0; }
  std::size_t Index() const { return bits_ - 1; }

 private:
  explicit Field(std::uint32_t bits) : bits_(bits) {}

  std::uint32_t bits_ = 0;
};

/// A graph as flat tables: one of texts, and one for each class. What the stream shares is held once, so a graph takes
/// memory in proportion to its stream. Every field that is not null leads to an entry of the table its member names.
class Graph {
 public:
  /// The records of one class, one after another, each with its members in the class's order.
  struct Table {
    std::size_t Count() const { return fields.size() / type->members.size(); }
    std::span<const Field> operator[](std::size_t index) const {
      return std::span(fields).subspan(index * type->members.size(), type->members.size());
    }

    const Class* type;
    std::vector<Field> fields;
  };

  /// An empty graph, with a table for `root_class` and for each class that it leads to.
  explicit Graph(const Class& root_class);

  const Table& Records(const Class& type) const;
  Table& Records(const Class& type);

  /// The elements of a list of that class. None is null.
  std::span<const Field> Elements(const Class& list_class, Field list) const;

  Field AddText(std::string text);
  Field AddRecord(const Class& type, std::initializer_list<Field> members);
  Field AddList(const Class& list_class, std::vector<Field> elements);

  Field root;                ///< In the first table.
  std::deque<Table> tables;  ///< The root's first.
  std::vector<std::string> texts;
  std::vector<std::vector<Field>> arrays;  ///< What the lists' `Items` lead to.

 private:
  void AddTables(const Class& type);
};

/// Trusts nothing in `stream`. It is an error when the stream is malformed or cut short, holds a class that
/// `root_class` does not lead to, has another root, or has a reference to nothing or to the wrong kind of thing.
Graph Read(ByteView stream, const Class& root_class);

Bytes Write(const Graph& graph);

}  // namespace ostrada::Nrbf
