/*
 * Describes the rows and the tables of the text and image translations field by field, and gives
 * the folders of the spreadsheets behind them. Each table is an object with one list of shared
 * rows, and each row carries both languages side by side, so the choice of a language is left to
 * whoever reads the row.
 */
#include "ui/language/language_tables.h"

#include "platform/application.h"
#include "platform/describe.h"

namespace ostrada {

// Climbs four folders from the data path: from /a/b/c/d/e it leads to /a/doc/MultExcel/. The
// closing slash lets a file name be appended directly.
std::string ExcelConfig::excelsFolderPath() { return Application::DataPath() + "/../../../../doc/MultExcel/"; }

std::string ExcelConfig::excelsStatFolderPath() { return Application::DataPath() + "/../../../../doc/StatExcel/"; }

void Describe(TypeBuilder<LanguageItem>& type) {
  type.About("A row of the text table: an id with its Chinese and its English text.")
      .Field("Id", &LanguageItem::Id)
      .Field("cn", &LanguageItem::cn)
      .Field("en", &LanguageItem::en);
}
OSTRADA_REGISTER(LanguageItem);

// The quoted names are given apart from the members, so renaming a member here leaves the
// described name as it was.
void Describe(TypeBuilder<LanguageImage>& type) {
  type.About("A row of the image table: for each language, the asset path of a bundle and the name of a sprite in it.")
      .Field("Id", &LanguageImage::Id)
      .Field("chinese_path", &LanguageImage::chinese_path)
      .Field("cn", &LanguageImage::cn)
      .Note("The sprite's name in the bundle of chinese_path.")
      .Field("english_path", &LanguageImage::english_path)
      .Field("en", &LanguageImage::en)
      .Note("The sprite's name in the bundle of english_path.");
}
OSTRADA_REGISTER(LanguageImage);

void Describe(TypeBuilder<LanguageItemManager>& type) {
  type.About("The text table, as the asset Assets/Language/MultTextLanguage.asset holds it.")
      .Base<Object>()
      .Field("dataArray", &LanguageItemManager::dataArray);
}
OSTRADA_REGISTER(LanguageItemManager);

void Describe(TypeBuilder<LanguageImageManager>& type) {
  type.About("The image table, as the asset Assets/Language/MultImageLanguage.asset holds it.")
      .Base<Object>()
      .Field("datas", &LanguageImageManager::datas);
}
OSTRADA_REGISTER(LanguageImageManager);

}  // namespace ostrada
