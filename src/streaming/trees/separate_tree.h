#pragma once

#include <functional>
#include <memory>

#include "platform/math.h"

namespace ostrada {

class IDetector;
class SceneObject;

/// Receives the items that a query meets, some perhaps more than once. It must not change or query the tree.
using TriggerHandle = std::function<void(SceneObject&)>;

enum class TreeType { LinearQuadTree, LinearOcTree, QuadTree, OcTree };

/// A spatial tree over items that it does not own: they outlive it, or are removed first. Main thread only.
class ISeparateTree {
 public:
  virtual ~ISeparateTree() = default;

  virtual ostrada::Bounds Bounds() const = 0;
  virtual int MaxDepth() const = 0;

  virtual void Add(SceneObject& item) = 0;
  virtual void Clear() = 0;
  virtual bool Contains(const SceneObject& item) const = 0;
  virtual void Remove(SceneObject& item) = 0;

  /// Reports the items whose boxes the detector meets. An empty handle does nothing.
  virtual void Trigger(const IDetector& detector, const TriggerHandle& handle) = 0;
};

/// An empty tree for a world of that box. A number that names no kind gives a linear quadtree.
///
/// A linear tree stores an item in every cell that it meets, so one that is too deep for its world drowns in copies. It
/// is given the greatest depth up to `maxDepth` that leaves it few cells, none smaller than ordinary scenery.
std::unique_ptr<ISeparateTree> MakeTree(TreeType type, Vector3 center, Vector3 size, int maxDepth);

}  // namespace ostrada
