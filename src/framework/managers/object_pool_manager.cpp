/*
 * Registers ObjectPoolManager as a Manager that adds no methods or fields of its own.
 */
#include "framework/managers/object_pool_manager.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<ObjectPoolManager>& type) {
  type.About("Holds the name \"ObjectPoolManager\" among the managers; it pools nothing.").Base<Manager>();
}
OSTRADA_REGISTER(ObjectPoolManager);

}  // namespace ostrada
