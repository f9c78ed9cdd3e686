/*
 * Reads the bundle index in its text or binary form and finds records by asset key, full name or
 * short name. For chooses a reader from the file's first bytes; its Read parses the records and
 * passes them to Add, which files them in records_ and the name maps. The key table is built by
 * the first search and dropped by the next Add. That search writes the table from a const method,
 * so it must not overlap another search.
 */
#include "asset_bundles/asset_bundle_data.h"

#include <bit>

#include "asset_bundles/hash_util.h"
#include "platform/byte_reader.h"
#include "platform/describe.h"
#include "platform/text.h"

namespace ostrada {

namespace {

// Checked when a record refers to a name, not when the name table is read. A name of exactly 1024
// bytes still passes.
constexpr std::size_t kLongestFileName = 1024;

}  // namespace

// Files that don't start with "ABD", or are no longer than the text magic, get nullptr. Other
// "ABD" files without the text magic go to the binary reader, whose Read still returns false if
// its own magic is absent.
std::shared_ptr<AssetBundleDataReader> AssetBundleDataReader::For(ByteView file) {
  const std::string_view text = AsText(file);
  if (text.size() <= kTextMagic.size() || !text.starts_with("ABD")) return nullptr;
  if (text.starts_with(kTextMagic)) return std::make_shared<AssetBundleDataReader>();
  return std::make_shared<AssetBundleDataBinaryReader>();
}

// False means that the magic didn't match, while a malformed record throws and leaves the records
// before it in the reader. A record with two dependencies takes nine lines: four names and hashes,
// the type, the count, two dependencies and the separator. An empty line where a record would
// start ends the reading.
bool AssetBundleDataReader::Read(ByteView file) {
  if (!AsText(file).starts_with(kTextMagic)) return false;
  const std::vector<std::string_view> lines = SplitLines(AsText(file).substr(kTextMagic.size()));
  std::size_t next = 0;
  const auto line = [&] {
    if (next == lines.size()) throw Error("the bundle index ends inside a record, after line {}", next);
    return std::string(lines[next++]);
  };

  // If the last record has no separator, the step leaves next one past lines.size(); the test has
  // to be "less than" to stop there.
  for (; next < lines.size() && !lines[next].empty(); ++next) {  // the step passes over the separator line
    AssetBundleData record;
    record.debugName = line();
    record.fullName = line();
    record.shortName = line();
    record.hash = line();
    record.compositeType = static_cast<AssetBundleExportType>(ParseInt(line()));
    int count = ParseInt(line());
    if (count < 0) throw Error("the bundle index has a negative count on line {}", next);
    while (count-- > 0) record.dependencies.push_back(line());
    Add(std::move(record));
  }
  return true;
}

// A table of names comes first, then records until the bytes run out, with no count of records. A
// full name or dependency is a four-byte index into the table; the other texts stand in the record
// itself.
bool AssetBundleDataBinaryReader::Read(ByteView file) {
  if (!AsText(file).starts_with(kBinaryMagic)) return false;
  ByteReader reader(file.subspan(kBinaryMagic.size()));
  std::vector<std::string_view> names;
  for (std::size_t count = reader.ReadCount(); count > 0; --count) names.push_back(reader.ReadPrefixedText());
  const auto name = [&] {
    const auto index = reader.Read<std::uint32_t>();
    if (index >= names.size()) throw Error("the bundle index refers to name {} of {}", index, names.size());
    // Four bytes can ask for a copy of a name, so its length has to be bounded.
    if (names[index].size() > kLongestFileName) throw Error("the bundle index has a name that no file can have");
    return std::string(names[index]);
  };

  while (reader.Remaining() > 0) {
    AssetBundleData record;
    record.debugName = reader.ReadPrefixedText();
    record.fullName = name();
    record.shortName = reader.ReadPrefixedText();
    record.hash = reader.ReadPrefixedText();
    record.compositeType = static_cast<AssetBundleExportType>(reader.Read<std::int32_t>());
    // Each dependency takes four bytes in the file, hence the element size given to ReadCount.
    record.dependencies.resize(reader.ReadCount(sizeof(std::int32_t)));
    for (std::string& dependency : record.dependencies) dependency = name();
    Add(std::move(record));
  }
  return true;
}

// The first record keeps a short name, but a later record replaces an earlier one with the same
// full name, in its old place. Adding A, B and A again leaves two records, with the new A at index
// 0. Replacement makes a new object, so whoever holds the old record keeps it unchanged.
void AssetBundleDataReader::Add(AssetBundleData record) {
  shortName2FullName.try_emplace(record.shortName, record.fullName);
  record.ab_name = HashUtil::ConvertToABName(record.debugName);
  const auto [entry, is_new] = infoMap.try_emplace(record.fullName, records_.size());
  if (is_new) records_.emplace_back();
  records_[entry->second] = std::make_shared<AssetBundleData>(std::move(record));
  // A replaced record may have a different key, so the table can't be extended and is rebuilt by
  // the next search.
  if (!by_key_.empty()) by_key_.clear();
}

// The key has to be made by ConvertToABName, as Add does for the records. The result is a
// reference into records_ or to a shared empty pointer; copy it to keep it past the next Add.
const std::shared_ptr<AssetBundleData>& AssetBundleDataReader::GetAssetBundleDataByAssetPath(
    std::string_view key) const {
  static const std::shared_ptr<AssetBundleData> kNone;
  if (records_.empty()) return kNone;
  if (by_key_.empty()) MakeKeyTable();
  const KeySlot& slot = by_key_[FindSlot(key, std::hash<std::string_view>()(key))];
  return slot.record == kNoRecord ? kNone : records_[slot.record];
}

/// Of records with one key, the first in order is found.
void AssetBundleDataReader::MakeKeyTable() const {
  keys_.clear();
  std::size_t key_text = 0;
  for (const auto& record : records_) key_text += record->ab_name.size();
  // Offsets, sizes and indices are stored in 32 bits, and kNoRecord marks a free slot, so real
  // values have to stay below it. The throw comes before the table is filled, so a later search
  // tries again and throws again.
  if (key_text >= kNoRecord || records_.size() >= kNoRecord) throw Error("the bundle index is too large to search");
  keys_.reserve(key_text);
  // Five records give bit_ceil(10), which is 16 slots. The power of two lets FindSlot use a mask,
  // and the free half guarantees that its search ends.
  by_key_.assign(std::bit_ceil(records_.size() * 2), KeySlot{});  // at most half full, so that runs stay short
  for (std::uint32_t index = 0; index < records_.size(); ++index) {
    const std::string& key = records_[index]->ab_name;
    const std::uint64_t hash = std::hash<std::string_view>()(key);
    KeySlot& slot = by_key_[FindSlot(key, hash)];
    if (slot.record != kNoRecord) continue;
    slot = {.hash = hash,
            .key_offset = static_cast<std::uint32_t>(keys_.size()),
            .key_size = static_cast<std::uint32_t>(key.size()),
            .record = index};
    // Appended after the slot has taken keys_.size() as its offset: "abc" and then "de" get
    // offsets 0 and 3 in "abcde".
    keys_ += key;
  }
}

/// The place of the key, or else the free place where it would go.
std::size_t AssetBundleDataReader::FindSlot(std::string_view key, std::uint64_t hash) const {
  const std::size_t mask = by_key_.size() - 1;
  // Steps to the next place on a collision and wraps at the end: with 16 slots, place 15 is
  // followed by 0. Comparing the stored hash first avoids most comparisons of key text.
  for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
    const KeySlot& slot = by_key_[place];
    if (slot.record == kNoRecord ||
        (slot.hash == hash && std::string_view(keys_).substr(slot.key_offset, slot.key_size) == key)) {
      return place;
    }
  }
}

std::shared_ptr<AssetBundleData> AssetBundleDataReader::GetAssetBundleInfo(const std::string& full_name) const {
  const auto found = infoMap.find(full_name);
  return found == infoMap.end() ? nullptr : records_[found->second];
}

// When several bundles share a short name, this gives the full name of the first one added.
std::optional<std::string> AssetBundleDataReader::GetFullName(const std::string& short_name) const {
  const auto found = shortName2FullName.find(short_name);
  return found == shortName2FullName.end() ? std::nullopt : std::optional(found->second);
}

void Describe(TypeBuilder<AssetBundleExportType>& type) {
  using enum AssetBundleExportType;
  type.About(
          "The kind of a bundle in the index: only Root changes anything, closing its file once its main object is out.")
      .Constant("Asset", Asset)
      .Constant("Root", Root)
      .Constant("RootAsset", RootAsset)
      .Constant("Standalone", Standalone);
}
OSTRADA_REGISTER(AssetBundleExportType);

// The fields are read-only because Add files a record under its names and derives ab_name from
// debugName; a changed field would no longer match the maps and the key table.
void Describe(TypeBuilder<AssetBundleData>& type) {
  type.About("What the index \"dep.all\" says of one bundle: its names, its main asset's path and what it depends on.")
      .ReadOnly("shortName", &AssetBundleData::shortName)
      .ReadOnly("fullName", &AssetBundleData::fullName)
      .Note("The bundle's file name, under which it is cached and depended on.")
      .ReadOnly("hash", &AssetBundleData::hash)
      .Note("As the build wrote it; nothing compares it.")
      .ReadOnly("debugName", &AssetBundleData::debugName)
      .Note("The project path of its main asset, as \"Assets/Prafeb/UI/UIRoot2.prefab\".")
      .ReadOnly("compositeType", &AssetBundleData::compositeType)
      .ReadOnly("dependencies", &AssetBundleData::dependencies)
      .Note("The full names of the bundles that it needs.")
      .ReadOnly("ab_name", &AssetBundleData::ab_name)
      .Note("The key of debugName, by which Load finds it: see ConvertToABName.");
}
OSTRADA_REGISTER(AssetBundleData);

// For and Read are not offered, so scripts can search an index but not load one. Binding the base
// class covers the binary reader too, since both keep their records through the same Add.
void Describe(TypeBuilder<AssetBundleDataReader>& type) {
  type.About("The index of all bundles, read from \"dep.all\": which bundle holds an asset path, and by what names.")
      .Method("GetAssetBundleDataByAssetPath", &AssetBundleDataReader::GetAssetBundleDataByAssetPath)
      .Parameters("key")
      .Note("key is a path already made a key by ConvertToABName; nil when no bundle has it.")
      .Method("GetAssetBundleInfo", &AssetBundleDataReader::GetAssetBundleInfo)
      .Parameters("fullName")
      .Method("GetFullName", &AssetBundleDataReader::GetFullName)
      .Parameters("shortName");
}
OSTRADA_REGISTER(AssetBundleDataReader);

}  // namespace ostrada
