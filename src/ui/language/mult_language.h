#pragma once

#include <memory>
#include <vector>

#include "platform/ui/text/text.h"

namespace ostrada {

/// Lists the parts of a view that depend on the language. Scripts look the ids up and update the items.
class MultLanguage : public Behaviour {
 public:
  struct MultTextItem {
    Ref<Text> text;
    int id = 0;

    /// An empty text changes nothing.
    void Update(const std::string& value) const;
  };

  struct MultItem {
    Ref<GameObject> target;
    int id = 0;

    /// Puts `replacement` in the target's place and destroys the target. It does nothing unless both are there.
    void Update(const Ref<GameObject>& replacement);
  };

  std::vector<std::shared_ptr<MultTextItem>> multTextItems;
  std::vector<std::shared_ptr<MultItem>> multItems;
};

/// Marks a view whose texts the scripts format themselves.
class MultFMTLanguageText : public MultLanguage {
 public:
  /// Scripts call it, but there is nothing to refresh natively.
  void RefreshTextById(int /*id*/) {}
};

}  // namespace ostrada
