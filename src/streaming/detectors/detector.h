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

  /// Set when the detector is nothing but this box: `IsDetected` means meeting it, and `GetDetectedCode` is
  /// `ChildrenMet`. A tree then tests its items and cells without a call for each.
  virtual std::optional<Bounds> Box() const { return std::nullopt; }

  /// The child-overlap code of a box detector whose box has the corners `min` and `max`.
  static std::int32_t ChildrenMet(Vector3 min, Vector3 max, Vector3 centre, bool ignoreY) {
    // `lower` and `upper` are the children on either side of one axis. A child is met when it is met on every axis.
    const auto met = [](float at, float from, float to, std::int32_t lower, std::int32_t upper) {
      return (at >= from ? lower : 0) | (at <= to ? upper : 0);
    };
    if (ignoreY) return met(centre.x, min.x, max.x, 0b0011, 0b1100) & met(centre.z, min.z, max.z, 0b0101, 0b1010);
    return met(centre.x, min.x, max.x, 0b0000'1111, 0b1111'0000) &
           met(centre.y, min.y, max.y, 0b0011'0011, 0b1100'1100) &
           met(centre.z, min.z, max.z, 0b0101'0101, 0b1010'1010);
  }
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
