#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"

struct zip;

namespace ostrada {

/// A zip archive in memory, plain or under the traditional or the AES cipher. One thread at a time.
class ZipReader {
 public:
  /// Takes the bytes over without copying them. Bytes that are no archive are an error.
  explicit ZipReader(Bytes archive, const std::string& password = "");

  std::size_t EntryCount() const;

  /// A folder's name ends in "/".
  std::string EntryName(std::size_t index) const;
  std::optional<std::size_t> Find(const std::string& name) const;

  /// Hands the entry to `consume` piece by piece. A wrong password or checksum is an error, and so is an entry that
  /// unpacks to more than the size that the archive declares for it, which is found out before more is handed over.
  void ReadInPieces(std::size_t index, const std::function<void(ByteView)>& consume) const;

  /// The whole entry. One whose declared size is more than `limit` bytes is an error before anything is unpacked, that
  /// names `setting` when the limit is a setting's.
  Bytes Read(std::size_t index, std::size_t limit, std::string_view setting = {}) const;
  /// The same, within the limit that the setting `setting` holds.
  Bytes Read(std::size_t index, std::string_view setting) const;

 private:
  std::uint64_t DeclaredSize(std::size_t index) const;
  /// The same, for an entry whose declared size the caller has looked up.
  void ReadInPieces(std::size_t index, std::uint64_t declared, const std::function<void(ByteView)>& consume) const;

  Bytes bytes_;
  std::string password_;
  std::unique_ptr<zip, void (*)(zip*)> archive_;
};

struct ZipEntry {
  std::string name;  ///< A folder's ends in "/".
  Bytes content;
};

/// An archive of at least one entry, under the traditional cipher when there is a password. Without one, the same
/// entries always give the same bytes.
Bytes WriteZip(const std::vector<ZipEntry>& entries, const std::string& password = "");

}  // namespace ostrada
