#pragma once

#include <deque>
#include <memory>
#include <random>

#include "streaming/detectors/detector.h"
#include "streaming/trees/scene_object.h"

/// Worlds of bare boxes, for the tests and benchmarks of the spatial trees.
namespace ostrada {

/// A streamed object that is nothing but its box.
class BoxObject : public ISceneObject {
 public:
  explicit BoxObject(const ostrada::Bounds& bounds) : bounds_(bounds) {}

  ostrada::Bounds Bounds() const override { return bounds_; }
  bool OnShow(Transform*) override { return false; }
  void OnHide() override {}

 private:
  ostrada::Bounds bounds_;
};

inline SceneObject& AddBox(std::deque<SceneObject>& items, Vector3 center, Vector3 size) {
  return items.emplace_back(std::make_shared<BoxObject>(Bounds::FromSize(center, size)));
}

inline Vector3 RandomPoint(std::mt19937& random, const Bounds& within) {
  std::uniform_real_distribution<float> share(-1, 1);
  return within.center + within.extents * Vector3{share(random), share(random), share(random)};
}

inline SceneTransformDetector BoxDetector(Vector3 center, Vector3 size = {80, 2, 80}) {
  SceneTransformDetector detector;
  detector.SetPosition(center);
  detector.detectorCenter = center;
  detector.detectorSize = size;
  return detector;
}

}  // namespace ostrada
