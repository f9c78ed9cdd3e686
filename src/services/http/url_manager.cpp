#include "services/http/url_manager.h"

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

std::shared_ptr<URLManager> URLManager::Instance() { return SharedSingleton<URLManager>(); }

void Describe(TypeBuilder<URLManager>& type) {
  type.About("Holds the game server's base address, which the version server names.")
      .Constructor()
      .Note("Makes one of its own, which no request uses: the address in use is Instance.URL.")
      .StaticProperty("Instance", &URLManager::Instance)
      .Property("URL", &URLManager::URL, &URLManager::SetURL)
      .Note(
          "The game server's address in use, where statistics go: AppConst.HttpURL until the version server's reply names another.");
}
OSTRADA_REGISTER(URLManager);

}  // namespace ostrada
