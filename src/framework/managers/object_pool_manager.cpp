#include "framework/managers/object_pool_manager.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<ObjectPoolManager>& type) { type.Base<Manager>(); }
OSTRADA_REGISTER(ObjectPoolManager);

}  // namespace ostrada
