/*
 * Checks lookups in a bundle index, in its binary and text forms, and also the hashed bundle file
 * name and the object pools. The index tests make a file by hand or with WriteBundleIndex. Where
 * the form is left open, Read picks a reader by the first bytes and has it parse the whole file.
 * Lookups by asset path take a key in the form that ConvertToABName gives, not the raw path.
 */
#include <gmock/gmock.h>

#include "asset_bundles/asset_bundle_data.h"
#include "asset_bundles/hash_util.h"
#include "asset_bundles/pools.h"
#include "pack/packer.h"
#include "support/game.h"

namespace ostrada {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Null when no reader takes the first bytes; what a reader throws while parsing reaches the
// caller.
std::shared_ptr<AssetBundleDataReader> Read(const std::string& file) {
  const auto reader = AssetBundleDataReader::For(AsBytes(file));
  if (reader) reader->Read(AsBytes(file));
  return reader;
}

// Written by hand, not by the packer: two names, then one record that depends on the second.
const std::string kBinary =
    "ABDB\2\0\0\0\4a.ab\4b.ab"s + "\x0b"s + "UI\\My Car.p\0\0\0\0\3car\1h\2\0\0\0\1\0\0\0\1\0\0\0"s;

TEST(BundleIndex, BothFormsGiveTheSameRecord) {
  // The text form mixes CRLF, CR and LF on purpose: each must end a line.
  for (const std::string& file : {kBinary, "ABDTUI\\My Car.p\r\na.ab\rcar\nh\n2\n1\nb.ab\n---\n"s}) {
    const auto index = Read(file);
    const auto record = index->GetAssetBundleDataByAssetPath(HashUtil::ConvertToABName("ui/my car.P"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ab_name, "ui.my_car.p");
    EXPECT_EQ(record->compositeType, AssetBundleExportType::Root);
    EXPECT_THAT(record->dependencies, ElementsAre("b.ab"));
    EXPECT_EQ(index->GetAssetBundleInfo(index->GetFullName("car").value()), record);
    // A dependency names b.ab, but no record has it as its full name.
    EXPECT_FALSE(index->GetAssetBundleInfo("b.ab"));
  }
}

TEST(BundleIndex, TheFirstBytesChooseTheReader) {
  // Four bytes are too few, even with a known start.
  for (const std::string& none : {""s, "ABDB"s, "ABDT"s, "ABCD12345"s}) EXPECT_FALSE(Read(none)) << none;
  for (const std::string& empty : {"ABDB\0\0\0\0"s, "ABDT\n"s, "ABDX12345"s})
    EXPECT_FALSE(Read(empty)->GetFullName("")) << empty;
}

TEST(BundleIndex, DuplicatesResolveByTheirPlaceInTheFile) {
  // The first record keeps the short name "s", but the last one wins a full name or a key: the
  // third replaces "Old" under "one", and takes "a.b", which "a/b" also converts to.
  const Bytes file = WriteBundleIndex({{.shortName = "s", .fullName = "one", .debugName = "Old"},
                                       {.shortName = "s", .fullName = "two", .debugName = "a/b"},
                                       {.shortName = "t", .fullName = "one", .debugName = "A.B"}});
  const auto index = Read(std::string(AsText(file)));
  EXPECT_EQ(index->GetFullName("s"), "one");
  EXPECT_FALSE(index->GetAssetBundleDataByAssetPath("old"));
  EXPECT_EQ(index->GetAssetBundleDataByAssetPath("a.b")->shortName, "t");
}

TEST(BundleIndex, EachOfManyRecordsIsFoundByItsKeyAndNoOtherKeyFindsOne) {
  std::vector<AssetBundleData> records;
  for (int i = 0; i < 3000; ++i) {
    records.push_back({.shortName = fmt::format("s{}", i),
                       .fullName = fmt::format("{}.ab", i),
                       .debugName = fmt::format("Assets/House{}.prefab", i)});
  }
  AssetBundleDataBinaryReader index;
  index.Read(WriteBundleIndex(records));
  for (const AssetBundleData& record : records) {
    const auto found = index.GetAssetBundleDataByAssetPath(HashUtil::ConvertToABName(record.debugName));
    ASSERT_TRUE(found) << record.debugName;
    EXPECT_EQ(found->fullName, record.fullName);
    EXPECT_FALSE(index.GetAssetBundleDataByAssetPath(HashUtil::ConvertToABName(record.debugName + "x")));
  }
  index.Read(WriteBundleIndex({{.shortName = "late", .fullName = "late.ab", .debugName = "Assets/Late"}}));
  const auto late = index.GetAssetBundleDataByAssetPath("assets.late");  // read after a lookup
  ASSERT_TRUE(late);
  EXPECT_EQ(late->fullName, "late.ab");
}

TEST(BundleIndex, NoCountOrLengthIsTrusted) {
  // 4 bytes of mark, 4 of count and two names of 1 + 4 bytes make 18. A cut there leaves a whole
  // index without records, so it must not throw.
  constexpr std::size_t kEndOfNames = 18;
  for (std::size_t size = 5; size < kBinary.size(); ++size) {
    if (size == kEndOfNames) continue;
    EXPECT_THROW(Read(kBinary.substr(0, size)), Error) << size;
  }
  // In turn: a huge name count, a name index beyond an empty table, a huge name length, a type
  // that is no number, a huge dependency count and a record cut short.
  for (const std::string& file :
       {"ABDB\xff\xff\xff\x7f"s, "ABDB\0\0\0\0\1x\5\0\0\0"s, "ABDB\1\0\0\0\xff\xff\xff\xff\x0f"s,
        "ABDTa\nb\nc\nd\nkind\n0\n"s, "ABDTa\nb\nc\nd\n1\n2000000000\n"s, "ABDTa\nb\n"s}) {
    EXPECT_THROW(Read(file), Error) << file;
  }
}

TEST(HashUtil, NamesABundleAfterItsKey) {
  // This is the SHA-1 of "abc", so the key is put in lower case before it is hashed.
  EXPECT_EQ(HashUtil::BundleFileName("ABC"), "a9993e364706816aba3e25717850c26c9cd0d89d.ab");
}

TEST(Pools, HandOutWhatWasGivenBackAndNeverOneElementTwice) {
  Game game;
  ObjectPool<int> pool;
  int &first = pool.Get(), &second = pool.Get();
  // The third release repeats the first, so it is logged and adds nothing; the last element
  // accepted is handed out first.
  for (int* element : {&first, &second, &first}) pool.Release(*element);
  EXPECT_EQ(game.Logged("already released to pool"), 1);
  EXPECT_EQ(pool.countInactive(), 2);
  EXPECT_EQ(&pool.Get(), &second);
  EXPECT_EQ(pool.countActive(), 1);

  // The temporary handle gives its list back at the end of this statement, so the next Get can
  // reuse its storage, emptied.
  ListPool<char>::Get()->resize(10);
  const auto list = ListPool<char>::Get();
  EXPECT_TRUE(list->empty() && list->capacity() >= 10);
}

}  // namespace
}  // namespace ostrada
