/*
 * Ties each object to its type and to a shared cell, and governs how it ends. Adopt gives the cell
 * both ownership of the object and a plain pointer to it. Destroy only hands the object to the
 * world, so it stays usable until the frame is over, and ThrowMissingObject words the error for a
 * reference that leads nowhere.
 */
#include "platform/object.h"

#include <atomic>

#include "platform/describe.h"
#include "platform/scene/world.h"

namespace ostrada {
namespace {

std::atomic<std::size_t> live_objects{0};  // so that any thread may read it

}  // namespace

Object::Object() { ++live_objects; }

Object::~Object() { --live_objects; }

std::size_t Object::LiveCount() { return live_objects; }

std::string Object::ToString() const { return fmt::format("{} ({})", Name(), Type().name); }

std::shared_ptr<ObjectCell> Object::Adopt(std::unique_ptr<Object> object, const TypeInfo& type) {
  if (!type.IsA(kTypeOf<Object>)) {
    // The C++ class is named because an undescribed class may have no name in `type`.
    throw Error("the class {} needs a description that names its base", typeid(*object.get()).name());
  }
  const auto cell = std::make_shared<ObjectCell>();
  object->type_ = &type;
  object->cell_ = cell;
  cell->live = object.get();
  // Moved last, as the lines above still need the pointer that the move leaves null.
  cell->storage = std::move(object);
  return cell;
}

// Tells an object that is gone from one that was never set, which call for different remedies.
void ThrowMissingObject(const TypeInfo& type, bool was_destroyed) {
  if (was_destroyed) throw Error("the {} has been destroyed, but is still used", type.name);
  throw Error("{} is needed here, but none is set", Shape{.kind = Shape::Kind::Object, .type = &type}.ToString());
}

void Destroy(const Ref<Object>& object) {
  // Destroying nothing is no error.
  if (!object) return;
  // GameObject uses its node without testing for null, so the node may not go before its object.
  if (object.As<Transform>()) throw Error("the node of {} can only be destroyed with its object", object->Name());
  World::Current().DestroyAtEndOfFrame(object);
}

void Describe(TypeBuilder<Object>& type) {
  type.About(
          "The base of scene objects, components and assets: what has a name and reaches scripts as nil once it is destroyed.")
      .Property("name", &Object::Name, &Object::SetName)
      .Method("ToString", &Object::ToString)
      .StaticMethod("Destroy", [](Object& object) { Destroy(object); })
      .Parameters("object")
      .Note("At the end of the frame, a scene object with all below it. A Transform raises: destroy its gameObject.")
      .StaticMethod("Instantiate", Pick<const GameObject&, const Ref<Transform>&>(Instantiate), Defaults(nullptr))
      .Parameters("original", "parent")
      .Note(
          "A copy with the original's current values; under a parent it keeps its local transform. Its components are created before it returns. A copy of more scene objects and components than the setting limits.instantiatedObjects raises.")
      .StaticMethod("Instantiate", Pick<const GameObject&, Vector3, Quaternion, const Ref<Transform>&>(Instantiate),
                    Defaults(nullptr))
      .Parameters("original", "position", "rotation", "parent")
      .Note("Position and rotation are in the world, also under a parent.")
      .StaticMethod("KeepAcrossScenes", [](GameObject& object) { object.KeepAcrossScenes(); })
      .Parameters("object")
      .Note("With all below it. A kept object that has a parent becomes a root when the scene is replaced.");
}
OSTRADA_REGISTER_ENGINE(Object);

}  // namespace ostrada
