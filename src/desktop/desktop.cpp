#include "desktop/desktop.h"

#include "desktop/services/desktop_services.h"
#include "startup/start_scene.h"

namespace ostrada {

Desktop::Desktop(LaunchOptions options) : application_(std::move(options)) { ProvideOutsideServices(); }

void Desktop::Launch() { StartScene::Initialize(); }

}  // namespace ostrada
