#pragma once

#include <string>

namespace ostrada {

/// A new empty folder, deleted with all that it holds when this ends.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// The path of a file in tests/data.
std::string TestData(const std::string& name);

}  // namespace ostrada
