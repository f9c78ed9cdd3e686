/*
 * Tests the decoders and encoders of object and road files, which hold MS-NRBF streams. Fixtures
 * from another writer are decoded, encoded again and decoded once more, with the same expectations
 * both times. For streams that no fixture offers, a small builder appends records field by field;
 * its helpers stop where the next value belongs, so the order of calls is the order of bytes. The
 * remaining tests feed in malformed, cut and corrupted streams and accept no failure but an Error.
 */
#include "streaming/data/data_files.h"

#include <gmock/gmock.h>

#include "platform/byte_reader.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

Bytes Fixture(const std::string& name) { return Files::Read(TestData(name)); }

// The type matters: a record kind must go out as one byte, while a plain int such as an id or a
// length takes four.
constexpr std::uint8_t kSameClass = 1, kClass = 3, kText = 6, kReference = 9, kNull = 10, kEnd = 11, kLibrary = 12,
                       kNullRun = 14, kArray = 16;
constexpr int kMost = INT32_MAX;

/// Records spelled out byte by byte, as other writers emit them or as no honest writer does.
class Stream {
 public:
  // The header: its kind, the id of the root object, which is 1, the header id and the version
  // 1.0.
  Stream() { Put(std::uint8_t{0}, 1, -1, 1, 0); }

  template <class... Fields>
  Stream& Put(const Fields&... fields) {
    (PutOne(fields), ...);
    return *this;
  }

  /// Object 1, the root, up to its list.
  Stream& World() { return Put(kClass, 1, "QuadTreeData", 3, "size", "center", "loadObjects", 2, kNull, kNull); }

  /// Up to its array.
  Stream& List(int id, const std::string& element) {
    // The fields are the array, the count and one more number, in that order. Their made-up names
    // show that the reader goes by position here. The caller must append all three values.
    return Put(kClass, id, "System.Collections.Generic.List`1[[" + element + ", Other]]", 3, "a", "b", "c", 2);
  }

  // The members are named in reverse, with values to match, so a reader that went by position
  // would get (3, 2, 1) instead of (1, 2, 3).
  Stream& Vector(int id) { return Put(kClass, id, "Vector3Serializable", 3, "z", "y", "x", 2, 3.0f, 2.0f, 1.0f); }

  // Returns a copy, but the end mark stays in this stream too, so call it once and last.
  Bytes End() { return Put(kEnd).bytes_; }

 private:
  void PutOne(std::string_view text) { AppendPrefixedText(bytes_, text); }
  template <class Number>
  requires std::is_arithmetic_v<Number>
  void PutOne(Number number) { AppendNumber(bytes_, number); }

  Bytes bytes_;
};

Stream WorldWithList() { return Stream().World().List(3, "SceneObjectSerializable"); }

TEST(ObjectFile, OfAnotherWriterIsReadAndSurvivesOurs) {
  const Bytes theirs = Fixture("three_objects.bin");
  // The second round runs on our own encoding, so whatever the encoder lost or altered would fail
  // the same checks.
  for (const Bytes& stream : {theirs, EncodeObjects(*DecodeObjects(theirs))}) {
    const auto data = DecodeObjects(stream);
    EXPECT_EQ(data->center->Vector(), Vector3(0));
    EXPECT_EQ(data->size->Vector(), Vector3(200, 20, 200));
    ASSERT_EQ(data->loadObjects->size(), 3u);
    const SceneObjectSerializable &second = *data->loadObjects->at(1), &third = *data->loadObjects->at(2);
    EXPECT_EQ(second.center->Vector(), Vector3(20, 0, -30));
    EXPECT_EQ(second.size->Vector(), Vector3(4, 2, 6));
    EXPECT_EQ(second.m_ResPath.OrEmpty(), "Assets/Prafeb/World/house.prefab");
    EXPECT_EQ(second.m_Position->Vector(), Vector3(20, -1, -30));
    EXPECT_EQ(second.m_Rotation->Vector(), Vector3(0, 90, 0));
    EXPECT_EQ(second.m_Size->Vector(), Vector3(1));
    EXPECT_FALSE(second.m_sharedMaterialPath);
    EXPECT_EQ(second.m_tag.OrEmpty(), "Untagged");
    EXPECT_FALSE(third.m_ResPath);
    EXPECT_EQ(third.m_name.OrEmpty(), "广州收费站");
    EXPECT_EQ(third.m_value, -3);
  }
  // A null list stays null and does not turn into an empty one.
  EXPECT_FALSE(DecodeObjects(Fixture("null_list.bin"))->loadObjects);
}

TEST(RoadFile, OfAnotherWriterIsReadAndSurvivesOurs) {
  const Bytes theirs = Fixture("two_road_groups.bin");
  for (const Bytes& stream : {theirs, EncodeRoads(DecodeRoads(theirs))}) {
    const auto groups = DecodeRoads(stream);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].m_transforms.size(), 3u);
    EXPECT_EQ(groups[0].m_transforms[1].position, Vector3(2, 0, 0));
    EXPECT_EQ(groups[0].m_transforms[1].eulerAngles, Vector3(0, 90, 0));
    EXPECT_EQ(groups[0].m_transforms[1].scale, Vector3(1));
    EXPECT_EQ(groups[1].m_model_path.OrEmpty(), "Assets/Road/bend.prefab");
    EXPECT_EQ(groups[1].m_mat_path.OrEmpty(), "Assets/Road/asphalt.mat");
    EXPECT_TRUE(groups[1].m_transforms.empty());
  }
}

TEST(ObjectFile, MayNestItsRecordsShareThemAndHaveAnySpareCapacity) {
  Stream stream = WorldWithList();
  // The array claims 2147483647 slots although the list counts two elements: the claim must not be
  // allocated. A library record may stand before the element it serves.
  stream.Put(kArray, 4, kMost, kLibrary, 9, "Any library at all");
  stream.Put(kClass, kMost, "SceneObjectSerializable", 10, "center", "size", "m_ResPath", "m_Position", "m_Rotation",
             "m_Size", "m_sharedMaterialPath", "m_tag", "m_name", "m_value", 9);
  // Object -5 is written out inside the first member that needs it, and the other vectors refer
  // back to it. Negative ids are valid.
  stream.Vector(-5).Put(kReference, -5, kText, 6, "path", kReference, -5, kReference, -5, kReference, -5);
  stream.Put(kNull, kReference, 6, kNull, 42);
  // The second element is the first one again. The null run fills the remaining slots: 1 + 1 +
  // (kMost - 2) = kMost.
  stream.Put(kReference, kMost, kNullRun, kMost - 2, /* count */ 2, 0);

  const auto objects = *DecodeObjects(stream.End())->loadObjects;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], objects[1]);
  EXPECT_EQ(objects[0]->m_Size->Vector(), Vector3(1, 2, 3));
  EXPECT_EQ(objects[0]->m_value, 42);
  EXPECT_EQ(&objects[0]->m_tag.OrEmpty(), &objects[0]->m_ResPath.OrEmpty()) << "a shared text is held once";
}

TEST(ObjectFile, ThatIsHostileIsAClearError) {
  Stream deep = Stream().World();
  // Each array is the single element of the one before it, almost 100,000 deep. A reader that
  // recursed without a limit could run out of stack here.
  for (int id = 2; id < 100'000; ++id) deep.Put(kArray, id, 1);
  struct Case {
    Bytes stream;
    const char* message;
  };
  // Each stream breaks one rule, and the message tells which check caught it. In the text case, -1
  // gives four bytes of 0xFF, and the 7 after them completes a length of 2147483647 in groups of
  // seven bits, with no text behind it. The array of kMost nulls is refused because here the count
  // is as large as the capacity, unlike in the test above.
  for (const auto& [stream, message] : {
           Case{ToBytes("{\"this\": \"is not the format\"}"), "not an MS-NRBF stream"},
           Case{Fixture("two_road_groups.bin"), "does not belong in a QuadTreeData"},
           Case{Stream().Put(kClass, 1, "Process", 0, 2).End(), "the class \"Process\" does not belong"},
           Case{Stream().Vector(1).End(), "the root refers to object 1, which is not a QuadTreeData"},
           Case{Stream().World().Put(kReference, 1).End(), "which is not a list of SceneObjectSerializable"},
           Case{Stream().World().Put(kReference, 77).End(), "loadObjects refers to object 77"},
           Case{Stream().World().Vector(1).End(), "the object number 1 cannot be given out"},
           Case{Stream().Put(kSameClass, 1, 1).End(), "has no class description"},
           Case{Stream().Put(kClass, 1, "QuadTreeData", kMost).End(), "does not fit"},
           Case{Stream().Put(kClass, 1, "QuadTreeData", 3, "size", "size", "center").End(), "unknown or repeated"},
           Case{Stream().Put(kText, 1, -1, std::uint8_t{7}).End(), "bytes are needed"},
           Case{WorldWithList().Put(kArray, 4, 1, kReference, 4, 1, 0).End(), "which is not a SceneObjectSerializable"},
           Case{WorldWithList().Put(kArray, 4, kMost, kNullRun, kMost, kMost, 0).End(), "counts 2147483647 elements"},
           Case{WorldWithList().Put(kArray, 4, 0, -1, 0).End(), "counts -1 elements"},
           Case{WorldWithList().Put(kArray, 4, 1, kNullRun, -1, 0, 0).End(), "does not have its length"},
           Case{WorldWithList().Put(kNull, 0, 0).End(), "has no array"},
           Case{deep.End(), "nested too deeply"},
       }) {
    EXPECT_THAT([&stream = stream] { DecodeObjects(stream); }, ThrowsMessage<Error>(HasSubstr(message)));
  }
}

TEST(RoadFile, CannotMultiplyItsPlacementsBySharingThem) {
  constexpr int kCopies = 1000;
  // A thousand entries name one group, whose thousand entries name one transform. Groups hold
  // their placements by value, so about 10,000 bytes of references would unfold into 1,000,000
  // placements.
  Stream stream = Stream().List(1, "InstantiateDataSerializable").Put(kArray, 3, kCopies);
  for (int i = 0; i < kCopies; ++i) stream.Put(kReference, 4);
  stream.Put(kCopies, 0);
  stream.Put(kClass, 4, "InstantiateDataSerializable", 5, "m_transforms", "m_model_path", "m_mat_path", "center",
             "size", 2);
  stream.List(5, "TransformSerializable").Put(kArray, 6, kCopies);
  for (int i = 0; i < kCopies; ++i) stream.Put(kReference, 7);
  stream.Put(kCopies, 0, kNull, kNull, kNull, kNull);
  stream.Put(kClass, 7, "TransformSerializable", 3, "position", "eulerAngles", "scale", 2);
  stream.Vector(8).Put(kReference, 8, kReference, 8);
  EXPECT_THAT([&] { DecodeRoads(stream.End()); }, ThrowsMessage<Error>(HasSubstr("more placements than it has bytes")));
}

template <class Decode>
void CutAndCorrupt(const Bytes& whole, Decode decode) {
  // Every proper prefix has to fail, from the empty one to the one that lacks only the last byte.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_THROW(decode(ByteView(whole).first(length)), Error) << length;
  }
  for (std::size_t place = 0; place < whole.size(); ++place) {
    // 1, 9 and 10 are record kinds, so they can turn one record into another. 0xFF as the top byte
    // of a number makes it negative.
    for (const int byte : {0, 1, 4, 9, 10, 0xFF}) {
      Bytes corrupt = whole;
      corrupt[place] = byte;
      try {
        decode(corrupt);
      } catch (const Error&) {
        // As good an outcome as a graph: anything else fails the test.
      }
    }
  }
}

TEST(DataFiles, CutAnywhereAreAnErrorAndCorruptedAnywhereDoNoHarm) {
  CutAndCorrupt(Fixture("three_objects.bin"), DecodeObjects);
  CutAndCorrupt(Fixture("two_road_groups.bin"), DecodeRoads);
}

}  // namespace
}  // namespace ostrada
