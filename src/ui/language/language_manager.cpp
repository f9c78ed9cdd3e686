/*
 * Chooses between Chinese and English, and looks up translated texts and images by id.
 * `GetLanguage` works from the stored preference or the device alone, and the built-in messages
 * follow it, so they need no table. The table lookups follow `m_language` instead, which
 * `SwitchLanguage` can set apart from the preference. `ResetLoad` starts the loading of both
 * tables, whose callbacks fill `dictItems` and `dictImages`. The `Describe` functions at the end
 * register the types with their documentation.
 */
#include "ui/language/language_manager.h"

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/preferences.h"
#include "platform/singleton.h"
#include "ui/language/translated_elements.h"

namespace ostrada {
namespace {

using Language = LanguageManager::Language;

// `GetLanguage` reads this key and `Set` writes it. Under another name, choices that are already
// stored would no longer be found.
constexpr const char* kPreference = "language";

struct Statics {
  Ref<LanguageManager> m_instance;
  bool isChineseVersion = false;
};

// Asks for the language anew at each call, so a message follows `Set` at once but not
// `SwitchLanguage`. Without a stored preference, each call also reads the device's language and
// sets `isChineseVersion`.
std::string Either(const char* chinese, const char* english) {
  return LanguageManager::GetLanguage() == static_cast<int>(Language::CN) ? chinese : english;
}

// Loads one table and enters its rows in `map` by their ids. `rows` is a pointer to member because
// the two table types name their lists differently. `map` is held by reference and must belong to
// `owner`, while `name` and `log_line` are kept as plain pointers, so pass literals.
template <class Table, class Rows, class Map>
void LoadTable(const Ref<LanguageManager>& owner, const char* name, const char* log_line, Rows Table::*rows, Map& map) {
  const std::string path = fmt::format("{0}{1}.asset", ExcelConfig::assetPath, name);
  AssetBundleManager::Instance().Load(path, [=, &map](const std::shared_ptr<AssetBundleInfo>& bundle) {
    Log::Info("{}", log_line);
    const Ref<Table> table = bundle ? bundle->mainObject().As<Table>() : nullptr;
    // `owner` is tested before `map` is touched, since the map is part of the manager and would be
    // gone with it. A bundle that did not load, or holds another type, leaves the map as it was.
    if (!owner || !table) return;
    for (const auto& row : (*table).*rows) {
      // The first row with an id wins, and a repeated one ends the loading: ids a, b, a, c leave
      // only a and b in the map. Null rows are passed over.
      if (row && !map.emplace(row->Id, row).second)
        return Log::Error("{}: the id \"{}\" is taken", path, Log::Outside(row->Id));
    }
  });
}

// Gives null for an unknown id and adds nothing to the map, as `operator[]` would.
template <class Map>
typename Map::mapped_type RowOf(const Map& map, const std::string& id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

LanguageManager& LanguageManager::Instance() {
  Ref<LanguageManager>& instance = Singleton<Statics>().m_instance;
  if (!instance) instance = NewPersistent<LanguageManager>("multLanguage");
  return *instance;
}

// A stored 0 counts as no choice, so no language may have that value. Otherwise 1 gives CN and 2
// gives EN; an unexpected 7 also gives EN and -1 gives CN, so the result is one of the two.
int LanguageManager::GetLanguage() {
  const int stored = PlayerPrefs::GetInt(kPreference);
  const bool chinese = stored == 0 ? ReadLanguage() : stored < static_cast<int>(Language::EN);
  return static_cast<int>(chinese ? Language::CN : Language::EN);
}

// Not a plain getter: it overwrites whatever `SetIsChineseVersion` set before.
bool LanguageManager::ReadLanguage() {
  const SystemLanguage device = Application::Options().language;
  SetIsChineseVersion(device == SystemLanguage::Chinese || device == SystemLanguage::ChineseTraditional);
  return isChineseVersion();
}

bool LanguageManager::isChineseVersion() { return Singleton<Statics>().isChineseVersion; }
void LanguageManager::SetIsChineseVersion(bool chinese) { Singleton<Statics>().isChineseVersion = chinese; }

std::string LanguageManager::GetGameUserProtocelPath() { return Either("User/GameUser_kv_cn", "User/GameUser_kv_en"); }
// Only the English path has an ending here, while the one above has `_cn` and `_kv_en` style
// endings for both, so the paths are written out and not built from a language code.
std::string LanguageManager::GetPPProtocelPath() { return Either("User/PPProtocol_kv", "User/PPProtocol_kv_en"); }
std::string LanguageManager::GetDecompressString() { return Either("正在解压中 : ", "decompressed resource : "); }
std::string LanguageManager::GetServerMaintenance() {
  return Either("服务器正在维护中", "SERVER IS UNDER MAINTENANCE");
}

std::string LanguageManager::GetDecompressSuccString() {
  return Either("解压完成", "Unzip the resource package successfully");
}

std::string LanguageManager::GetConnectFail() {
  return Either("服务器连接失败，请稍后重新打开应用并尝试连接",
                "The server connection failed. Please reopen the application and try to connect later");
}

std::string LanguageManager::GetStorageFull() {
  return Either("设备存储空间不足，请清理空间后重新打开应用",
                "There is not enough storage space on the device. Please free some space and reopen the application");
}

// Like `GetStorageFull`, this is not among the methods registered at the end, so it is for C++
// callers.
std::string LanguageManager::GetDeviceShort() {
  return Either("设备内存不足，请关闭其他应用后重新打开应用",
                "The device has not enough memory left. Please close other applications and reopen the application");
}

// Changes both sources of the language, so table lookups and built-in messages agree afterwards.
void LanguageManager::Set(Language language) {
  PlayerPrefs::SetInt(kPreference, static_cast<int>(language));
  m_language = language;
}

// Leaves the preference alone, so `GetLanguage` and the built-in messages keep their language.
// `m_language` is set before the loop, so that a text which asks for it while refreshing gets the
// new one.
void LanguageManager::SwitchLanguage(Language language) {
  m_language = language;
  for (const Ref<TextEx>& text : Owner().GetComponents<TextEx>()) text->Refresh();
}

// The maps are not emptied first. The two loads do not wait for each other, so one kind of lookup
// may work before the other. The log lines say that the texts' and the images' translations are
// being initialised.
void LanguageManager::ResetLoad() {
  LoadTable(this, "MultTextLanguage", "初始化多语言", &LanguageItemManager::dataArray, dictItems);
  LoadTable(this, "MultImageLanguage", "初始化纹理多语言", &LanguageImageManager::datas, dictImages);
}

// The caller shares ownership of the row, so it stays valid even after the map lets go of it.
std::shared_ptr<LanguageItem> LanguageManager::GetItem(const std::string& id) const { return RowOf(dictItems, id); }

// Uses `m_language`, not the preference. An empty result may also be a row whose text is empty;
// `GetItem` tells the two apart.
std::string LanguageManager::GetItemLanguage(const std::string& id) const {
  const std::shared_ptr<LanguageItem> row = GetItem(id);
  if (row && m_language == Language::CN) return row->cn;
  if (row && m_language == Language::EN) return row->en;
  return "";
}

std::shared_ptr<LanguageImage> LanguageManager::GetImageItem(const std::string& id) const {
  return RowOf(dictImages, id);
}

// Path and name are taken from the same language's columns, so they belong together. For an
// unknown id all three fields stay at their defaults.
LanguageManager::ImageData LanguageManager::GetImageLanguage(const std::string& id) const {
  const std::shared_ptr<LanguageImage> row = GetImageItem(id);
  if (row && m_language == Language::CN) return {row->Id, row->chinese_path, row->cn};
  if (row && m_language == Language::EN) return {row->Id, row->english_path, row->en};
  return {};
}

void Describe(TypeBuilder<LanguageManager::Language>& type) {
  type.About("The two languages of the game's texts and images.")
      .Constant("CN", Language::CN)
      .Constant("EN", Language::EN);
}
OSTRADA_REGISTER(LanguageManager::Language);

// The note on `Id` speaks of the other two fields, so it needs a new wording if a field is added.
void Describe(TypeBuilder<LanguageManager::ImageData>& type) {
  using Data = LanguageManager::ImageData;
  type.About("Where an image is in the current language: the asset path of its bundle and the name of its sprite.")
      .ReadOnly("Id", &Data::Id)
      .Note("nil, like the other two, for an image that the table does not know.")
      .ReadOnly("path", &Data::path)
      .ReadOnly("name", &Data::name);
}
OSTRADA_REGISTER(LanguageManager::ImageData);

// The wording of some notes depends on the order of the entries: the one on
// `GetGameUserProtocelPath` covers the five methods that follow it. A method put among them must
// also use `GetLanguage` and need no table, and the number must be changed.
void Describe(TypeBuilder<LanguageManager>& type) {
  using Self = LanguageManager;
  type.About(
          "The current language and the two translation tables, which it loads in its first frame; until then every lookup is empty.")
      .Base<Behaviour>()
      .StaticProperty("Instance", Self::Instance)
      .Note("Made on first use, on an object \"multLanguage\" that is kept across scenes.")
      .StaticProperty("isChineseVersion", Self::isChineseVersion, Self::SetIsChineseVersion)
      .Note("Whether the device's language is Chinese, as the last ReadLanguage found.")
      .Property("m_language", &Self::m_language)
      .Note("Taken from GetLanguage when the manager is made; Set and SwitchLanguage change it.")
      .StaticMethod("GetLanguage", Self::GetLanguage)
      .Note(
          "1 (CN) or 2 (EN): by the preference \"language\" when it is set (below 2 is CN), else by the device's language.")
      .StaticMethod("ReadLanguage", Self::ReadLanguage)
      .Note("Whether the device's language is Chinese; it also sets isChineseVersion.")
      .StaticMethod("GetGameUserProtocelPath", Self::GetGameUserProtocelPath)
      .Note("This and the five below are in the language of GetLanguage, and need no manager or table.")
      .StaticMethod("GetPPProtocelPath", Self::GetPPProtocelPath)
      .StaticMethod("GetDecompressSuccString", Self::GetDecompressSuccString)
      .StaticMethod("GetDecompressString", Self::GetDecompressString)
      .Note("A prefix, ending in \": \", to which the caller appends the percentage.")
      .StaticMethod("GetServerMaintenance", Self::GetServerMaintenance)
      .StaticMethod("GetConnectFail", Self::GetConnectFail)
      .Method("IsChinese", &Self::IsChinese)
      .Method("Set", &Self::Set)
      .Parameters("language")
      .Note(
          "Also writes the preference \"language\", so later starts keep it. Texts that show already are not changed.")
      .Method("SwitchLanguage", &Self::SwitchLanguage)
      .Parameters("language")
      .Note("For this run only. It refreshes only the TextEx on the manager's own object: scripts refresh the others.")
      .Method("ResetLoad", &Self::ResetLoad)
      .Note("Loads both tables; an id that is known already stops that table there, so a second call adds nothing.")
      .Method("GetItem", &Self::GetItem)
      .Parameters("id")
      .Note("nil for an unknown id, and until the text table has loaded.")
      .Method("GetItemLanguage", &Self::GetItemLanguage)
      .Parameters("id")
      .Note("The text in the current language; \"\" for an unknown id, and until the text table has loaded.")
      .Method("GetImageItem", &Self::GetImageItem)
      .Parameters("id")
      .Note("nil for an unknown id, and until the image table has loaded.")
      .Method("GetImageLanguage", &Self::GetImageLanguage)
      .Parameters("id");
}
OSTRADA_REGISTER(LanguageManager);

}  // namespace ostrada
