#include "services/http/url_manager.h"

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

std::shared_ptr<URLManager> URLManager::Instance() { return SharedSingleton<URLManager>(); }

void Describe(TypeBuilder<URLManager>& type) {
  type.Constructor()
      .StaticProperty("Instance", &URLManager::Instance)
      .Property("URL", &URLManager::URL, &URLManager::SetURL);
}
OSTRADA_REGISTER(URLManager);

}  // namespace ostrada
