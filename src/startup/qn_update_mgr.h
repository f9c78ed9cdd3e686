#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/qn_singleton.h"
#include "startup/file_list.h"

namespace ostrada {

/// Knows what the data folder holds, and what of the package it still needs. Main thread.
class QNUpdateMgr : public QNSingleton<QNUpdateMgr> {
 public:
  static constexpr const char* m_strDefVersionBin = "version.bin";
  static constexpr const char* m_strDefZipData = "data.zip";

  QNUpdateMgr();

  const std::string& DataRootPath() const { return m_strDataRootPath; }
  const std::string& DataGamePath() const { return m_strDataGamePath; }
  const std::string& AppPath() const { return m_strAppPath; }
  static const std::string& DefZipPwd();
  static const char* DefZipFiles() { return FileList::kFileName; }

  // Addresses in the package.
  std::string getDataZipPath() const;
  std::string getDataFilesTxtPath() const;

  /// Deletes the data folder when the package is newer than the one that filled it, or when that cannot be told.
  bool checkVersion() const;
  void buildVersionInfo(const std::string& strFileVersion) const;

  /// Whether an earlier start has left its file list.
  bool isExistsFiles() const;

  /// Reads that list. A damaged one is logged and gives false.
  bool loadResDirFiles();

  /// Finds the entries of the package's list that are new, changed and not older, or gone from the data folder since
  /// they were unpacked; only whether they are there is asked, so nothing is hashed. A damaged list is an error.
  void comparisonFilesTxt(std::string_view strPkgFilesTxt);

  const FileList& getDictFileList() const { return m_dictFilesList; }
  const std::vector<std::string>& getListDiffFiles() const { return m_listDiffFiles; }

 private:
  bool IsDataOutdated(const std::string& version_file) const;
  bool IsMissing(const std::string& name) const;

  std::string m_strDataRootPath;
  std::string m_strDataGamePath;
  std::string m_strAppPath;
  FileList m_dictFilesList;
  std::vector<std::string> m_listDiffFiles;
};

}  // namespace ostrada
