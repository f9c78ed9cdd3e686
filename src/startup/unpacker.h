#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip.h"

namespace ostrada {

/// Unpacks entries of the package's archive so that no interruption can pass for success: each file is written whole or
/// not at all, and the file list comes last and leaves out what failed, which the next start then fetches.
class Unpacker {
 public:
  /// Bytes that are no archive are an error. Once `stop` is stopped, as by a quit, the entry that is being written
  /// fails where it is.
  Unpacker(Bytes archive, const std::string& password, std::string folder, std::stop_token stop = {});

  /// Where the entry of that name goes in `folder`. A name that leads out of it is an error.
  static std::string TargetOf(const std::string& folder, std::string_view name);

  const ZipReader& Archive() const { return archive_; }

  /// A failure is logged, and the next entry may follow; but a full disk is a `Files::DiskFull` thrown, for it fails
  /// every entry after it. A name that leads out of the folder is not written.
  void Unpack(std::size_t index);

  /// Writes the file list, when it was among the entries. A full disk is thrown, as for `Unpack`.
  void Finish();

 private:
  ZipReader archive_;
  std::string folder_;
  std::stop_token stop_;
  std::optional<std::size_t> list_entry_;
  std::vector<std::string> failed_;
};

}  // namespace ostrada
