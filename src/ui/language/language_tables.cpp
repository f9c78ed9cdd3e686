#include "ui/language/language_tables.h"

#include "platform/application.h"
#include "platform/describe.h"

namespace ostrada {

std::string ExcelConfig::excelsFolderPath() { return Application::DataPath() + "/../../../../doc/MultExcel/"; }

std::string ExcelConfig::excelsStatFolderPath() { return Application::DataPath() + "/../../../../doc/StatExcel/"; }

void Describe(TypeBuilder<LanguageItem>& type) {
  type.Field("Id", &LanguageItem::Id).Field("cn", &LanguageItem::cn).Field("en", &LanguageItem::en);
}
OSTRADA_REGISTER(LanguageItem);

void Describe(TypeBuilder<LanguageImage>& type) {
  type.Field("Id", &LanguageImage::Id)
      .Field("chinese_path", &LanguageImage::chinese_path)
      .Field("cn", &LanguageImage::cn)
      .Field("english_path", &LanguageImage::english_path)
      .Field("en", &LanguageImage::en);
}
OSTRADA_REGISTER(LanguageImage);

void Describe(TypeBuilder<LanguageItemManager>& type) {
  type.Base<Object>().Field("dataArray", &LanguageItemManager::dataArray);
}
OSTRADA_REGISTER(LanguageItemManager);

void Describe(TypeBuilder<LanguageImageManager>& type) {
  type.Base<Object>().Field("datas", &LanguageImageManager::datas);
}
OSTRADA_REGISTER(LanguageImageManager);

}  // namespace ostrada
