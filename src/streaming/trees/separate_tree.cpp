#include "streaming/trees/separate_tree.h"

#include <algorithm>

#include "streaming/trees/linear_scene_tree.h"
#include "streaming/trees/scene_tree.h"

namespace ostrada {
namespace {

/// About the size of a house.
constexpr float kSmallestCell = 12;

// 4,096 cells for a quadtree and 32,768 for an octree bound the cost of an item as large as the world. An octree needs
// the more, since in a flat world its items lie in two layers of cells, and each cell must hold few.
constexpr int kDeepestQuadTree = 6;
constexpr int kDeepestOcTree = 5;

int SuitableDepth(float shortest_side, int deepest) {
  int depth = 0;
  for (float cell = shortest_side / 2; depth < deepest && cell >= kSmallestCell; cell /= 2) ++depth;
  return depth;
}

}  // namespace

std::unique_ptr<ISeparateTree> MakeTree(TreeType type, Vector3 center, Vector3 size, int maxDepth) {
  switch (type) {
    case TreeType::QuadTree:
    case TreeType::OcTree:
      return std::make_unique<SceneTree>(center, size, maxDepth, type == TreeType::OcTree);
    case TreeType::LinearOcTree:
      return std::make_unique<LinearSceneOcTree>(
          center, size, SuitableDepth(std::min({size.x, size.y, size.z}), std::min(maxDepth, kDeepestOcTree)));
    default:
      return std::make_unique<LinearSceneQuadTree>(
          center, size, SuitableDepth(std::min(size.x, size.z), std::min(maxDepth, kDeepestQuadTree)));
  }
}

}  // namespace ostrada
