#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ostrada {

/// A text, or none, whose copies share their characters. A data file names one asset path for thousands of objects;
/// with a copy for each, a small file could fill the memory.
class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}

  explicit operator bool() const { return text_ != nullptr; }

  /// Empty when there is none.
  const std::string& OrEmpty() const {
    static const std::string kEmpty;
    return text_ ? *text_ : kEmpty;
  }

 private:
  std::shared_ptr<const std::string> text_;
};

}  // namespace ostrada
