#pragma once

#include "framework/core/base.h"

namespace ostrada {

/// Holds the name "ObjectPoolManager" among the managers. Nothing in the game pools objects through it.
class ObjectPoolManager : public Manager {};

}  // namespace ostrada
