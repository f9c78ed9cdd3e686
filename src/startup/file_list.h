#pragma once

#include <string>
#include <string_view>

#include "platform/ordered_map.h"

namespace ostrada {

/// A "files.txt": one line for each file of the data folder, "name|md5|version".
class FileList {
 public:
  static constexpr const char* kFileName = "files.txt";

  struct Entry {
    std::string md5;  ///< Empty for a file that is still owed.
    std::string version;
  };

  FileList() = default;

  /// A line with too few fields, a version that is not dotted numbers, and a repeated name are errors.
  explicit FileList(std::string_view text);

  const OrderedMap<std::string, Entry>& Entries() const { return entries_; }

  /// Sees to it that the next comparison with the package's list asks for the file again: it loses its line, and one
  /// that had none to lose gets a line without an md5.
  void MarkAsMissing(const std::string& name);

  std::string ToText() const;

 private:
  OrderedMap<std::string, Entry> entries_;
};

}  // namespace ostrada
