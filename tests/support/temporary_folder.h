#pragma once

#include <memory>
#include <string>

namespace ostrada {

/// A new empty folder, deleted with all that it holds when this ends.
class TemporaryFolder {
 public:
  TemporaryFolder();
  /// In `parent`, rather than in the system's folder for temporary files.
  explicit TemporaryFolder(const std::string& parent);
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// A new empty folder on another disk than `than`, in /dev/shm: null where that is on the same disk, or missing.
std::unique_ptr<TemporaryFolder> FolderOnAnotherDisk(const std::string& than);
/// Puts a link to such a folder in place of `folder`, which goes with all that it holds; null where there is none.
std::unique_ptr<TemporaryFolder> LinkToAnotherDisk(const std::string& folder);

/// The path of a file in tests/data.
std::string TestData(const std::string& name);

}  // namespace ostrada
