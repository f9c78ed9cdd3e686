#pragma once

#include <cstdint>
#include <string_view>

#include "platform/nrbf.h"

/// The numbers and names that MS-NRBF fixes, as far as graphs of plain records need them.
namespace ostrada::Nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySingleObject = 16,
};

enum class BinaryType : std::uint8_t {
  Primitive,
  String,
  Object,
  SystemClass,
  Class,
  ObjectArray,
  StringArray,
  PrimitiveArray,
};

enum class PrimitiveType : std::uint8_t { Int32 = 8, Single = 11 };

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::uint8_t kSingleDimensionArray = 0;

/// A list's class name goes on with its element's class, that class's library, and "]]".
inline constexpr std::string_view kListNameStart = "System.Collections.Generic.List`1[[";

enum ListMember { kListItems, kListSize };

inline bool IsNumber(const Member& member) {
  return member.kind == Member::Kind::Single || member.kind == Member::Kind::Int32;
}

inline PrimitiveType PrimitiveTypeOf(const Member& number) {
  return number.kind == Member::Kind::Single ? PrimitiveType::Single : PrimitiveType::Int32;
}

}  // namespace ostrada::Nrbf
