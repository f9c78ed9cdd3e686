#pragma once

#include <vector>

#include "platform/scene.h"

namespace ostrada {

class MeshRenderer;

/// Paints one vehicle's body. Other vehicles that were made with the same materials keep their colour.
class SprayLacquer : public Behaviour {
 public:
  std::vector<Ref<MeshRenderer>> renderers;
  Color color;  ///< The present paint.

  void SetColor(Color paint);
};

}  // namespace ostrada
