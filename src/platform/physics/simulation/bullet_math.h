/*
 * Carries vectors, matrices and rotations between the platform's GLM types and Bullet's, part by
 * part.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math.h"

/// Bullet's arithmetic does not depend on handedness, so values cross as they are.
namespace ostrada::physics {

inline btVector3 ToBullet(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
inline Vector3 FromBullet(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }

// GLM builds a matrix from its columns while Bullet stores rows, so each column is fetched in
// turn.
inline glm::mat3 FromBullet(const btMatrix3x3& matrix) {
  return {FromBullet(matrix.getColumn(0)), FromBullet(matrix.getColumn(1)), FromBullet(matrix.getColumn(2))};
}

// Bullet's quaternion takes w last.
inline btTransform ToBullet(Vector3 position, const Quaternion& rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

// Here w goes first, the reverse of the order above.
inline Quaternion RotationOf(const btTransform& pose) {
  const btQuaternion rotation = pose.getRotation();
  return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

}  // namespace ostrada::physics
