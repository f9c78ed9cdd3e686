#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/bytes.h"

namespace ostrada {

enum class AssetBundleExportType {
  Asset = 1,
  Root = 2,  ///< Nothing depends on it: its file is closed once its main object has been taken out.
  RootAsset = 3,
  Standalone = 4,
};

/// What the index "dep.all" says of one bundle.
struct AssetBundleData {
  std::string shortName;
  std::string fullName;  ///< The bundle's file name, under which it is cached and depended on.
  std::string hash;
  std::string debugName;  ///< The project path of its main asset.
  AssetBundleExportType compositeType = AssetBundleExportType::Asset;
  std::vector<std::string> dependencies;  ///< Full names.
  std::string ab_name;                    ///< The key of `debugName`.
};

/// The index of all bundles, and the reader of its text form. Every lookup takes constant time.
class AssetBundleDataReader {
 public:
  static constexpr std::string_view kTextMagic = "ABDT";
  static constexpr std::string_view kBinaryMagic = "ABDB";

  virtual ~AssetBundleDataReader() = default;

  /// An empty reader for the form that the file's first bytes announce; null when they announce none.
  static std::shared_ptr<AssetBundleDataReader> For(ByteView file);

  /// Adds the file's records. A malformed record is an error, and those before it stay. A file that is not of this
  /// reader's form adds nothing and gives false.
  virtual bool Read(ByteView file);

  // Each gives nothing when there is no such record.
  const std::shared_ptr<AssetBundleData>& GetAssetBundleDataByAssetPath(std::string_view key) const;
  std::shared_ptr<AssetBundleData> GetAssetBundleInfo(const std::string& full_name) const;
  std::optional<std::string> GetFullName(const std::string& short_name) const;

 protected:
  /// Of records with one full name the last holds, in the place of the first; of those with one short name, the first.
  void Add(AssetBundleData record);

 private:
  std::vector<std::shared_ptr<AssetBundleData>> records_;
  std::unordered_map<std::string, std::size_t> infoMap;  ///< Places in `records_`, by full name.
  std::unordered_map<std::string, std::string> shortName2FullName;

  // The lookup by key is made for every load, among many thousands of records: an open-addressed table of the keys'
  // hashes beside one block of the keys' text, so that a lookup touches the same few places in memory however many
  // records there are. Made at the first lookup, since reading may still replace records until then.
  struct KeySlot {
    std::uint64_t hash = 0;
    std::uint32_t key_offset = 0;
    std::uint32_t key_size = 0;
    std::uint32_t record = kNoRecord;
  };
  static constexpr std::uint32_t kNoRecord = UINT32_MAX;

  void MakeKeyTable() const;
  std::size_t FindSlot(std::string_view key, std::uint64_t hash) const;

  mutable std::vector<KeySlot> by_key_;
  mutable std::string keys_;
};

class AssetBundleDataBinaryReader : public AssetBundleDataReader {
 public:
  bool Read(ByteView file) override;
};

}  // namespace ostrada
