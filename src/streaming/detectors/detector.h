#pragma once

#include <cstdint>
#include <optional>

#include "platform/math.h"

namespace ostrada {

/// Tells a spatial tree which boxes, and which of the tree's cells, are of interest.
class IDetector {
 public:
  virtual ~IDetector() = default;

  /// Chooses between the two meanings of `GetDetectedCode`.
  virtual bool UseCameraCulling() const = 0;

  virtual bool IsDetected(const Bounds& bounds) const = 0;

  /// From a box detector: bit i says that it meets child i of the cell centred on the point, provided it meets that
  /// cell. `ignoreY` asks about a quadtree's four children. From a camera detector: the point's clip-space out-code.
  virtual std::int32_t GetDetectedCode(float x, float y, float z, bool ignoreY) const = 0;

  virtual Vector3 Position() const = 0;

  /// Set when `IsDetected` means nothing but meeting this box. A tree then tests its items without a call for each.
  virtual std::optional<Bounds> Box() const { return std::nullopt; }
};

/// A detector that something carries through the world.
class SceneDetectorBase : public IDetector {
 public:
  Vector3 Position() const override { return m_position; }
  void SetPosition(Vector3 position) { m_position = position; }

  /// Added to the carrier's position.
  float OffsetX = 0, OffsetY = 0, OffsetZ = 0;

 private:
  Vector3 m_position{0};
};

/// The box detector. Boxes that only touch it are met, and height counts for quadtrees too.
class SceneTransformDetector final : public SceneDetectorBase {
 public:
  bool UseCameraCulling() const override { return false; }
  bool IsDetected(const Bounds& bounds) const override;
  std::int32_t GetDetectedCode(float x, float y, float z, bool ignoreY) const override;
  std::optional<Bounds> Box() const override { return Bounds::FromSize(detectorCenter, detectorSize); }

  Vector3 detectorSize{0};
  Vector3 detectorCenter{0};
};

}  // namespace ostrada
