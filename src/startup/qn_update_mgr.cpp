#include "startup/qn_update_mgr.h"

#include "framework/core/util.h"
#include "framework/lifecycle/game_manager.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "services/qn_utils.h"
#include "services/sdk_bridge.h"
#include "startup/unpacker.h"

namespace ostrada {

QNUpdateMgr::QNUpdateMgr()
    : m_strDataRootPath(Util::persistentDataPath()),
      m_strDataGamePath(Util::DataPath()),
      m_strAppPath(Util::AppContentPath()) {
  Log::Info("本地数据存储根路径：{}", DataRootPath());
  Log::Info("本地数据存储游戏路径：{}", DataGamePath());
  Log::Info("游戏App访问路径：{}", AppPath());
}

const std::string& QNUpdateMgr::DefZipPwd() { return Settings::Current().Text("package.archivePassword"); }

std::string QNUpdateMgr::getDataZipPath() const {
  const std::string path = AppPath() + m_strDefZipData;
  Log::Info("QNUpdateMgr getDataZipPath()：压缩包文件 = {}", path);
  return path;
}

std::string QNUpdateMgr::getDataFilesTxtPath() const {
  const std::string path = AppPath() + DefZipFiles();
  Log::Info("QNUpdateMgr getDataFilesTxtPath()：资源files.txt文件 = {}", path);
  return path;
}

bool QNUpdateMgr::checkVersion() const {
  Log::Info("QNUpdateMgr checkVersion()：检查版本号！");
  Files::CreateFolder(DataGamePath());
  if (!Application::IsMobilePlatform()) return true;

  const std::string version_file = DataRootPath() + m_strDefVersionBin;
  if (Files::IsFile(version_file)) {
    if (!IsDataOutdated(version_file)) return true;
    // The list goes first: a deletion that stops halfway must not leave a folder that passes for complete. A link goes
    // in one step, and the list in the folder that it leads to is not ours.
    if (!Files::IsLink(DataGamePath())) Files::Delete(DataGamePath() + DefZipFiles());
    Files::Delete(DataGamePath());
  }
  buildVersionInfo(version_file);
  return true;
}

bool QNUpdateMgr::IsDataOutdated(const std::string& version_file) const {
  std::optional<int> old_code;
  // One that cannot be read, or is too long to be one, is damaged; a refusal is no fault of the file, which stays.
  TryStep([&] { old_code = TryParseInt(Util::GetFileText(version_file)); },
          [](const Error& error) { Log::Warning("{}", Log::Outside(error.what())); });
  if (!old_code) {
    Log::Info("本地缓存版本号文件异常，清空缓存路径，重新构建版本文件：");
    return true;
  }
  const int new_code = SDKBridge::BundleVersion();
  Log::Info("缓存区资源版本号： + {} + \t安装包资源版本号 + {}", *old_code, new_code);
  if (!AppConst::IsNewVersion(*old_code, new_code)) return false;
  Log::Info("删除原来资源文件夹");
  return true;
}

bool QNUpdateMgr::IsMissing(const std::string& name) const {
  try {
    const std::string target = Unpacker::TargetOf(DataGamePath(), name);
    return !Files::IsFile(target) && !Files::IsFolder(target);
  } catch (const Error&) {
    return false;  // a name that leads out of the folder is never unpacked, so it is not missed either
  }
}

void QNUpdateMgr::buildVersionInfo(const std::string& strFileVersion) const {
  GameManager::BuildVersionInfo(strFileVersion);
}

bool QNUpdateMgr::isExistsFiles() const {
  const std::string path = DataGamePath() + DefZipFiles();
  const bool exists = Files::IsFile(path);
  Log::Info("QNUpdateMgr isExistsFiles：{} = {}", path, Log::Flag(exists));
  return exists;
}

bool QNUpdateMgr::loadResDirFiles() {
  if (!m_dictFilesList.Entries().empty()) return true;
  // A refusal is no fault of the file, and unpacking everything again would be refused too.
  return TryStep(
      [&] { m_dictFilesList = FileList(AsText(Files::Read(DataGamePath() + DefZipFiles(), Http::kTextReplySetting))); },
      [](const Error& error) {
        Log::Warning("the cached {} is damaged, so everything is unpacked again: {}", DefZipFiles(),
                     Log::Outside(error.what()));
      });
}

void QNUpdateMgr::comparisonFilesTxt(std::string_view strPkgFilesTxt) {
  Log::Info("读取新files.txt = {}", Split(strPkgFilesTxt, '\n').size());
  m_listDiffFiles.clear();
  const FileList packaged(strPkgFilesTxt);
  for (const auto& [name, offered] : packaged.Entries()) {
    const FileList::Entry* cached = m_dictFilesList.Entries().Find(name);
    const bool changed =
        !cached || (cached->md5 != offered.md5 && QNUtils::compareVersion(cached->version, offered.version) >= 0);
    if (changed || IsMissing(name)) m_listDiffFiles.push_back(name);
  }
  for (const auto& [name, cached] : m_dictFilesList.Entries()) {
    if (cached.md5.empty() && !packaged.Entries().contains(name)) m_listDiffFiles.push_back(name);
  }
  if (!m_listDiffFiles.empty()) m_listDiffFiles.push_back(DefZipFiles());
}

}  // namespace ostrada
