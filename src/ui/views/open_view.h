#pragma once

#include "ui/stack/ui_manager.h"

namespace ostrada {

/// Opens a view, shown. Once it has been made, `call` gets the `T` on its root object, or null when there is none.
template <class T>
std::shared_ptr<Context> OpenView(int order, const std::string& path, std::function<void(T*)> call) {
  const auto find = [call = std::move(call)](Ref<Transform> node) {
    call(node ? node->GetComponent<T>().Get() : nullptr);
  };
  return UIManager::Instance()->AddContext(order, path, find, true);
}

}  // namespace ostrada
