#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

// The two translation tables, as ".asset" files hold them.

namespace ostrada {

struct LanguageItem {
  std::string Id, cn, en;
};

/// For each language, the asset path of a bundle and the name of a sprite in it.
struct LanguageImage {
  std::string Id, chinese_path, cn, english_path, en;
};

class LanguageItemManager : public Object {
 public:
  std::vector<std::shared_ptr<LanguageItem>> dataArray;
};

class LanguageImageManager : public Object {
 public:
  std::vector<std::shared_ptr<LanguageImage>> datas;
};

/// Where the tables, and the spreadsheets that they are made from, are kept.
struct ExcelConfig {
  static constexpr const char* assetPath = "Assets/Language/";
  static constexpr const char* assetStatPath = "Assets/Resources/Stat/";
  static std::string excelsFolderPath();
  static std::string excelsStatFolderPath();
};

}  // namespace ostrada
