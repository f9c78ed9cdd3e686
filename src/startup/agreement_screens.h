#pragma once

#include <functional>
#include <string>

#include "ui/stack/context.h"

namespace ostrada {

/// A dialog that shows a long text from the built-in resources, in the current language.
class AgreementScreen : public UIContext {
 public:
  std::function<void()> OnComplete;  ///< Runs when the screen is closed.
  Ref<Transform> content;            ///< Gets the text, in blocks.

  /// The handler of the close button.
  void Close();

 protected:
  static void Open(const std::string& template_path, std::function<void()> on_complete);
};

class GameUserProtocol : public AgreementScreen {
 public:
  static void CreateGameUser(std::function<void()> on_complete);

  /// Puts the text resource under `parent`, in blocks of whole lines that stay under 2048 characters where they can.
  static void FillContent(const std::string& path, Transform& parent);

  void Start() override;
};

class PrivacyPreservingProtocol : public AgreementScreen {
 public:
  static void CreateGameUser(std::function<void()> on_complete);

  void Start() override;
};

}  // namespace ostrada
