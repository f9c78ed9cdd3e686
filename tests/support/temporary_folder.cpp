#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/error.h"
#include "platform/files.h"

namespace ostrada {

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "ostrada-XXXXXX") {
  if (!mkdtemp(path_.data())) throw Error("cannot create {}", path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TestData(const std::string& name) { return Files::ProgramFolder() + "/test-data/" + name; }

}  // namespace ostrada
