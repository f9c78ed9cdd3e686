#include "desktop/desktop.h"

#include "desktop/services/desktop_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/http.h"
#include "startup/start_scene.h"

namespace ostrada {
namespace {

/// A game in source form has "Assets/", which packing turns into "assets/" beside a "manifest.json". Given one, the
/// engine would only find no start scene in it.
LaunchOptions RefuseSourceFolder(LaunchOptions options) {
  const std::string& folder = options.package_folder;
  const bool is_packed = Files::IsFile(folder + "/manifest.json") && Files::IsFolder(folder + "/assets");
  if (Files::IsFolder(folder + "/Assets") && !is_packed) {
    throw Error("{0} is a source folder: pack it first with build/ostrada-pack {0} PACKAGE", Log::Outside(folder));
  }
  return options;
}

}  // namespace

Desktop::Desktop(LaunchOptions options) : application_(RefuseSourceFolder(std::move(options))) {
  Http::EmptyPartialDownloads();
  ProvideOutsideServices();
}

void Desktop::Launch() { StartScene::Initialize(); }

}  // namespace ostrada
