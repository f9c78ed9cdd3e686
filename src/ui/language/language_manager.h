#pragma once

#include <optional>
#include <unordered_map>

#include "platform/scene.h"
#include "ui/language/language_tables.h"

namespace ostrada {

/// The current language and the two translation tables, which it loads in its first frame. Until they are there, every
/// lookup comes up empty. Main thread.
class LanguageManager : public Behaviour {
 public:
  enum class Language { CN = 1, EN = 2 };

  /// All three are missing for an unknown image.
  struct ImageData {
    std::optional<std::string> Id, path, name;
  };

  static LanguageManager& Instance();

  /// 1 or 2, by the preference "language", or by the device's language while there is none.
  static int GetLanguage();
  /// Whether the device's language is Chinese; `isChineseVersion` keeps the answer.
  static bool ReadLanguage();
  static bool isChineseVersion();
  static void SetIsChineseVersion(bool chinese);

  // What is needed before any table is there, in the language of `GetLanguage`.
  static std::string GetGameUserProtocelPath();
  static std::string GetPPProtocelPath();
  static std::string GetDecompressSuccString();
  /// The caller appends a percentage.
  static std::string GetDecompressString();
  static std::string GetServerMaintenance();
  static std::string GetConnectFail();
  /// Said when the device has no room left for the game's data. The game's own tables are not read yet at that point.
  static std::string GetStorageFull();
  /// Said when the system refused the game a thread or memory that the start needs.
  static std::string GetDeviceShort();

  Language m_language = Language::CN;

  bool IsChinese() const { return m_language == Language::CN; }
  /// Also for later starts.
  void Set(Language language);
  /// For this run only. Of the texts that show, only those on the manager's own object follow by themselves.
  void SwitchLanguage(Language language);

  /// A table is entered as far as its first id that is known already.
  void ResetLoad();

  std::shared_ptr<LanguageItem> GetItem(const std::string& id) const;
  std::string GetItemLanguage(const std::string& id) const;
  std::shared_ptr<LanguageImage> GetImageItem(const std::string& id) const;
  ImageData GetImageLanguage(const std::string& id) const;

  void Awake() override { m_language = static_cast<Language>(GetLanguage()); }
  void Start() override { ResetLoad(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<LanguageItem>> dictItems;
  std::unordered_map<std::string, std::shared_ptr<LanguageImage>> dictImages;
};

}  // namespace ostrada
