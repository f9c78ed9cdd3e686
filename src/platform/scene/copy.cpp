/*
 * Copies an object tree in two passes. The first builds the objects and components and records
 * which copy stands for which original; the second sets the stored fields, turning references
 * within the tree to the copies and leaving those that lead outside. Instantiate charges the tree
 * to a new budget, copies it, places it if asked and activates it last, so that components wake
 * with their fields set. A similar walk over stored fields serves ForEachStoredReference.
 */
#include "platform/scene/copy.h"

#include <unordered_map>

#include "platform/convert.h"
#include "platform/scene/world.h"

namespace ostrada {
namespace {

/// Scripts can make shared records hold each other.
constexpr int kDeepestRecord = 32;

// Depth counts records within records, from 0 at the component itself: 32 passes and 33 raises.
void CheckDepth(int depth) {
  if (depth > kDeepestRecord) throw Error("a stored record holds itself");
}

Value Read(const Value& holder, const Variable& variable) { return variable.get(holder.Address(*variable.owner)); }

class Copier {
 public:
  explicit Copier(bool as_template) : as_template_(as_template) {}

  GameObject& Copy(const GameObject& original, Transform* parent) {
    // The structure is whole before any field is set, and it is joined to its parent last: that may lie inside the
    // original.
    GameObject& root = CopyStructure(original, nullptr);
    // An error in here destroys the unfinished copy and then goes on to the caller.
    try {
      root.Node().SetParent(parent, false);
      for (const auto& [from, to] : components_) CopyFields(Value::Of(from), Value::Of(to), 0);
    } catch (const std::exception&) {
      World::Current().DestroyNow(root);
      throw;
    }
    // The root was made with its flag off, as CopyStructure got no parent for it; it takes the
    // original's flag only once all fields are set.
    World::SetActiveFlag(root, original.ActiveSelf());
    return root;
  }

 private:
  GameObject& CopyStructure(const GameObject& original, Transform* parent) {
    GameObject& copy = World::NewObject(original.Name(), original.Node().Type(), parent, as_template_);
    World::SetActiveFlag(copy, parent && original.ActiveSelf());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    // Objects and components share this map, because a stored reference may name either.
    copies_.emplace(&original, &copy);
    for (Component* from : original.Components()) {
      // The new object already has its node, and GameObject::Attach refuses a second one, so the
      // two nodes are only paired.
      Component* to = from == &original.Node() ? &copy.Node() : &World::Attach(copy, from->Type());
      copies_.emplace(from, to);
      components_.emplace_back(from, to);
    }
    for (const Transform* child : original.Node().Children()) CopyStructure(child->Owner(), &copy.Node());
    return copy;
  }

  // Both sides must have the same stored variables, as the list is taken from `from` and used to
  // write to `to`.
  void CopyFields(const Value& from, const Value& to, int depth) {
    CheckDepth(depth);
    for (const Variable* variable : StoredVariables(*from.HeldType())) {
      const Value value = Redirect(Read(from, *variable), *variable->shape, depth);
      variable->set(to.Address(*variable->owner), &value);
    }
  }

  /// The value as the copy should hold it.
  Value Redirect(Value value, const Shape& shape, int depth) {
    switch (value.GetKind()) {
      case Value::Kind::Object: {
        // In a copied car, a reference to its own wheel becomes the copied wheel, while one to an
        // object elsewhere finds no entry and stays.
        const auto copy = copies_.find(value.As<Object*>());
        return copy == copies_.end() ? value : Value::Of(copy->second);
      }
      case Value::Kind::Instance: {
        // A record that was read by value is a copy already. A shared one is made anew, if it can be.
        const TypeInfo& type = *value.HeldType();
        if (shape.kind != Shape::Kind::Record || StoredVariables(type).empty()) return value;
        // Without a way to make a new one, original and copy go on sharing the record.
        if (shape.shared && !type.create) return value;
        const Value record = shape.shared ? type.create() : value;
        CopyFields(value, record, depth + 1);
        return record;
      }
      case Value::Kind::List:
      case Value::Kind::Map: {
        std::vector<Value> items = value.Items();
        // Depth is passed on unchanged, since only records count towards the limit.
        for (Value& item : items) item = Redirect(std::move(item), shape.element ? *shape.element : shape, depth);
        return Value::Collection(value.GetKind(), std::move(items));
      }
      default:
        return value;
    }
  }

  bool as_template_;
  std::unordered_map<const Object*, Object*> copies_;
  std::vector<std::pair<Component*, Component*>> components_;
};

void VisitFields(const Value& holder, const std::function<void(Object&)>& visit, int depth);

// An object is reported but not entered, so the walk stays within one component's own fields and
// records.
void VisitValue(const Value& value, const std::function<void(Object&)>& visit, int depth) {
  if (value.GetKind() == Value::Kind::Object) return visit(value.As<Object&>());
  if (value.GetKind() == Value::Kind::Instance) return VisitFields(value, visit, depth + 1);
  if (value.GetKind() != Value::Kind::List && value.GetKind() != Value::Kind::Map) return;
  for (const Value& item : value.Items()) VisitValue(item, visit, depth);
}

void VisitFields(const Value& holder, const std::function<void(Object&)>& visit, int depth) {
  CheckDepth(depth);
  for (const Variable* variable : StoredVariables(*holder.HeldType()))
    VisitValue(Read(holder, *variable), visit, depth);
}

Ref<GameObject> Activated(GameObject& copy) {
  // Taken before activation, which runs the components' own code and may destroy the copy.
  const Ref<GameObject> handle = copy;
  GameObject* root = &copy;
  World::Activate({&root, 1});
  return handle;
}

/// The scene objects and components of the object and all below it.
std::size_t CountObjects(const GameObject& root) {
  std::size_t count = 0;
  Walk(root.Node(), [&](const GameObject& object) {
    // The node is among the components, so an object with two more beside it counts as 1 + 3 = 4.
    // Inactive objects count too.
    count += 1 + object.Components().size();
    return true;
  });
  return count;
}

}  // namespace

ObjectBudget::ObjectBudget() : limit_(World::Current().ObjectLimit()) {}

void ObjectBudget::Refuse(std::string_view what) const {
  throw Error("{} would make more than the {} objects that one instantiation may make ({})", what, limit_,
              World::kObjectLimit);
}

GameObject& CopyTree(const GameObject& original, Transform* parent, bool as_template, ObjectBudget& budget) {
  budget.Take(CountObjects(original), [&] { return fmt::format("a copy of {}", original.Name()); });
  return Copier(as_template).Copy(original, parent);
}

void ForEachStoredReference(Component& component, const std::function<void(Object&)>& visit) {
  VisitFields(Value::Of(component), visit, 0);
}

Ref<GameObject> Instantiate(const GameObject& original, const Ref<Transform>& parent) {
  ObjectBudget budget;
  return Activated(CopyTree(original, parent.Get(), false, budget));
}

Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            const Ref<Transform>& parent) {
  // Rotating a vector carries a NaN or infinity in the rotation into the result, so one test
  // covers it. Nothing has been made yet that would need undoing.
  if (!IsFinite(position) || !IsFinite(rotation * kForward))
    throw Error("the place given to {} is not finite", original.Name());
  ObjectBudget budget;
  GameObject& copy = CopyTree(original, parent.Get(), false, budget);
  // Set once the parent is joined, so the place holds in the world, and before activation, so
  // Awake already sees it.
  copy.Node().SetPositionAndRotation(position, rotation);
  return Activated(copy);
}

}  // namespace ostrada
