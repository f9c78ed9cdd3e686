/*
 * Converts between streamed objects and the records that the data files hold, and describes those
 * records to scripts. A SceneObjectSerializable is built from a TestSceneObject and gives a new
 * one back through SceneObject; QuadTreeData does the latter for its whole list in GetLoadObjects.
 * Vectors are held by pointer and may be null, so they are tested before use: a streamed object
 * lacking one is an error, whereas a world box lacking one becomes the zero box.
 */
#include "streaming/data/records.h"

#include "platform/describe.h"
#include "streaming/loading/test_scene_object.h"

namespace ostrada {

// The vectors are allocated anew, so changing the record's vectors later does not move the object
// it was made from. The texts share their characters with it, which costs little because they are
// immutable.
SceneObjectSerializable::SceneObjectSerializable(const TestSceneObject& data)
    : center(std::make_shared<Vector3Serializable>(data.m_Bounds.center)),
      size(std::make_shared<Vector3Serializable>(data.m_Bounds.Size())),
      m_ResPath(data.m_ResPath),
      m_Position(std::make_shared<Vector3Serializable>(data.m_Position)),
      m_Rotation(std::make_shared<Vector3Serializable>(data.m_Rotation)),
      m_Size(std::make_shared<Vector3Serializable>(data.m_Size)),
      m_sharedMaterialPath(data.m_sharedMaterialPath),
      m_tag(data.m_tag),
      m_name(data.m_name),
      m_value(data.m_value) {}

std::shared_ptr<TestSceneObject> SceneObjectSerializable::SceneObject() const {
  // All five pointers are followed below, so each is tested first. The texts and m_value need no
  // test: a text may be none, and the number has a default.
  if (!center || !size || !m_Position || !m_Rotation || !m_Size) {
    // OrEmpty lets an object without a name be reported too.
    throw Error("the streamed object \"{}\" lacks its box, position, rotation or size", m_name.OrEmpty());
  }
  // The box is stored as centre and full size: a centre of 10 and a size of 4 on one axis span 8
  // to 12. The constructor takes the value before the name, unlike the order of the record's
  // members.
  return std::make_shared<TestSceneObject>(Bounds::FromSize(center->Vector(), size->Vector()), m_Position->Vector(),
                                           m_Rotation->Vector(), m_Size->Vector(), m_ResPath, m_sharedMaterialPath,
                                           m_tag, m_value, m_name);
}

Bounds QuadTreeData::bounds() const {
  // One vector alone cannot place a box, so a record with only a centre or only a size counts as
  // having none.
  return center && size ? Bounds::FromSize(center->Vector(), size->Vector()) : Bounds();
}

// The result is in the order of the records. Callers that must share objects have to keep the
// list, as QuadTreeDataBehaviour does in its entries.
std::vector<std::shared_ptr<TestSceneObject>> QuadTreeData::GetLoadObjects() const {
  std::vector<std::shared_ptr<TestSceneObject>> objects;
  // A file without a list and one with an empty list give the same result here; only loadObjects
  // itself tells them apart.
  if (!loadObjects) return objects;
  objects.reserve(loadObjects->size());
  // An incomplete record throws out of the loop, so the caller gets an error and never a partial
  // list.
  for (const auto& record : *loadObjects) objects.push_back(record->SceneObject());
  return objects;
}

void Describe(TypeBuilder<Vector3Serializable>& type) {
  type.About("A vector as the data files record it.")
      .Constructor<float, float, float>()
      .Parameters("x", "y", "z")
      .Constructor<Vector3>()
      .Parameters("vector")
      .Property("x", &Vector3Serializable::x)
      .Property("y", &Vector3Serializable::y)
      .Property("z", &Vector3Serializable::z)
      .Method("Vector", &Vector3Serializable::Vector);
}
OSTRADA_REGISTER(Vector3Serializable);

// The text members pass through the SharedText conversion, so scripts see nil for a text that is
// absent and an empty string for one that is present but empty.
void Describe(TypeBuilder<SceneObjectSerializable>& type) {
  type.About("One streamed object as a data file records it; TestSceneObject says what its members mean.")
      .Constructor<const TestSceneObject&>()
      .Parameters("data")
      .Note("The record of a streamed object: the reverse of SceneObject.")
      .Property("center", &SceneObjectSerializable::center)
      .Note("The centre of the object's box in the world; like the other vectors, nil when the file has none.")
      .Property("size", &SceneObjectSerializable::size)
      .Note("The full size of that box, not half of it.")
      .Property("m_ResPath", &SceneObjectSerializable::m_ResPath)
      .Property("m_Position", &SceneObjectSerializable::m_Position)
      .Property("m_Rotation", &SceneObjectSerializable::m_Rotation)
      .Property("m_Size", &SceneObjectSerializable::m_Size)
      .Property("m_sharedMaterialPath", &SceneObjectSerializable::m_sharedMaterialPath)
      .Property("m_tag", &SceneObjectSerializable::m_tag)
      .Property("m_name", &SceneObjectSerializable::m_name)
      .Property("m_value", &SceneObjectSerializable::m_value)
      .Method("SceneObject", &SceneObjectSerializable::SceneObject)
      .Note("A new TestSceneObject without an instance; it raises when one of the five vectors is nil.");
}
OSTRADA_REGISTER(SceneObjectSerializable);

void Describe(TypeBuilder<QuadTreeData>& type) {
  type.About("The root of a streaming data file: the world's box and the records of its objects.")
      .Constructor<>()
      .Property("loadObjects", &QuadTreeData::loadObjects)
      .Note("nil when the file has no list, and for a missing file.")
      .Property("center", &QuadTreeData::center)
      .Note("The centre of the world's box; nil, like size, for a missing file.")
      .Property("size", &QuadTreeData::size)
      .Note("The full size of the world's box.")
      .Method("bounds", &QuadTreeData::bounds)
      .Note("The world's box; the zero box when center or size is nil.")
      .Method("GetLoadObjects", &QuadTreeData::GetLoadObjects)
      .Note("A new TestSceneObject for each record, each time; it raises for a record that lacks a vector.");
}
OSTRADA_REGISTER(QuadTreeData);

}  // namespace ostrada
