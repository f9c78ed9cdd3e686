#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "streaming/data/shared_text.h"

/// The records of the two data files. Scripts share those of "object.bin", so any reference among them may be null.
namespace ostrada {

class TestSceneObject;

struct Vector3Serializable {
  Vector3Serializable(float x, float y, float z) : x(x), y(y), z(z) {}
  explicit Vector3Serializable(Vector3 vector) : Vector3Serializable(vector.x, vector.y, vector.z) {}

  Vector3 Vector() const { return {x, y, z}; }

  float x, y, z;
};

/// One streamed object. `TestSceneObject` says what the members mean.
struct SceneObjectSerializable {
  SceneObjectSerializable() = default;
  explicit SceneObjectSerializable(const TestSceneObject& data);

  /// A new object without an instance. A missing vector is an error.
  std::shared_ptr<TestSceneObject> SceneObject() const;

  std::shared_ptr<Vector3Serializable> center, size;  ///< The object's box in the world.
  SharedText m_ResPath;
  std::shared_ptr<Vector3Serializable> m_Position, m_Rotation, m_Size;
  SharedText m_sharedMaterialPath, m_tag, m_name;
  std::int32_t m_value = 0;
};

/// The root of "object.bin".
struct QuadTreeData {
  /// The world's box; the zero box when the record has none.
  Bounds bounds() const;

  /// A new object for each record.
  std::vector<std::shared_ptr<TestSceneObject>> GetLoadObjects() const;

  std::optional<std::vector<std::shared_ptr<SceneObjectSerializable>>> loadObjects;
  std::shared_ptr<Vector3Serializable> center, size;
};

/// Where one copy of a road piece stands.
struct TransformSerializable {
  Vector3 position{0};
  Vector3 eulerAngles{0};
  Vector3 scale{1};
};

/// One group of "road.bin": copies of one model in one material.
struct InstantiateDataSerializable {
  std::vector<TransformSerializable> m_transforms;
  SharedText m_model_path, m_mat_path;
  Vector3 center{0}, size{0};  ///< The group's box, for tools.
};

}  // namespace ostrada
