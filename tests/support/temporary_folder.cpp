/*
 * Creates uniquely named folders that delete themselves, and finds or links one on another file
 * system. Which disk a path is on is decided by the device number that stat() reports.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "platform/error.h"
#include "platform/files.h"

namespace ostrada {

TemporaryFolder::TemporaryFolder() : TemporaryFolder(std::filesystem::temp_directory_path()) {}

TemporaryFolder::TemporaryFolder(const std::string& parent) : path_(parent + "/ostrada-XXXXXX") {
  // mkdtemp() replaces the six X in place, so path_ holds the real name afterwards.
  if (!mkdtemp(path_.data())) throw Error("cannot create {}", path_);
}

TemporaryFolder::~TemporaryFolder() {
  // Errors go here, because a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<TemporaryFolder> FolderOnAnotherDisk(const std::string& than) {
  constexpr const char* kOtherDisk = "/dev/shm";
  struct stat other, here;
  // A path that cannot be examined counts as no other disk.
  if (stat(kOtherDisk, &other) != 0 || stat(than.c_str(), &here) != 0 || other.st_dev == here.st_dev) return nullptr;
  return std::make_unique<TemporaryFolder>(kOtherDisk);
}

std::unique_ptr<TemporaryFolder> LinkToAnotherDisk(const std::string& folder) {
  std::filesystem::path itself = std::filesystem::path(folder).lexically_normal();
  if (!itself.has_filename()) itself = itself.parent_path();  // a closing slash would have the link made inside
  std::unique_ptr<TemporaryFolder> other_disk = FolderOnAnotherDisk(itself.parent_path());
  // Leaves before anything is deleted, so `folder` is untouched on null. Otherwise the caller must
  // keep the result for as long as the link is used.
  if (!other_disk) return nullptr;
  Files::Delete(itself);
  std::filesystem::create_directory_symlink(other_disk->Path(), itself);
  return other_disk;
}

std::string TestData(const std::string& name) { return Files::ProgramFolder() + "/test-data/" + name; }

}  // namespace ostrada
