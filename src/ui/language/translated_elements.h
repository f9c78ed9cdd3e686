#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text/text.h"

namespace ostrada {

/// A text that translates itself, in its first frame and whenever it gets an id. Without a translation it stays as it
/// was written.
class TextEx : public Text {
 public:
  std::string m_Id;

  const std::string& Id() const { return m_Id; }
  void SetId(std::string id);

  void RefreshTextById(const std::string& id);
  void Refresh() { RefreshTextById(m_Id); }

  void Start() override { Refresh(); }
};

/// An image that loads its sprite for the current language, in its first frame and whenever it gets an id.
class ImageEx : public Image {
 public:
  std::string m_Id;

  const std::string& Id() const { return m_Id; }
  void SetId(std::string id);

  void Start() override { Refresh(); }

 private:
  void Refresh();

  std::uint64_t requests_ = 0;  ///< Only the answer to the last one counts.
};

}  // namespace ostrada
