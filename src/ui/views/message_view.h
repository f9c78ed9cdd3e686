#pragma once

#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

namespace ostrada {

/// The message box, for what the game cannot go on after: on a phone its button quits.
class MessageView : public Behaviour {
 public:
  static void CreateView(const std::string& str);
  /// Opens it with the text of that id in the current language.
  static void CreateTranslated(const std::string& id);

  Ref<Text> textTips;
  Ref<Button> btnSure;
  Ref<GameObject> root;  ///< The box. It hides when the button is pressed; the view stays.

  /// A box that shows already keeps its text.
  void setTipsAndShow(const std::string& tips);

  void Awake() override;

 private:
  void OnSure();

  Subscription sure_;
};

}  // namespace ostrada
