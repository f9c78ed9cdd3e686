/*
 * Handles a scene object's active state, its layer, its components and the searches for both
 * objects and components. An object is active when its own flag is on, its parent is active and it
 * is not a template; PropagateActive carries a change down the tree and gathers the behaviours it
 * touches. Attach checks and joins a new component, and AddComponent then synchronizes it so that
 * it wakes at once on an active object. The static searches see active objects only, whereas those
 * that start at an object go by the flags below it.
 */
#include "platform/describe.h"
#include "platform/scene.h"
#include "platform/scene/world.h"

namespace ostrada {
namespace {

/// Visits the active objects of all scenes until `visit` returns false.
template <class Visitor>
void WalkActive(Visitor visit) {
  // False from the callback only keeps Walk from going below that object, so this flag is what
  // ends the search: once `visit` has said no, any object still reached is turned away without a
  // visit.
  bool going = true;
  for (const Transform* root : World::Current().Roots(false)) {
    Walk(*root, [&](GameObject& object) { return going && object.ActiveInHierarchy() && (going = visit(object)); });
  }
}

// Appends without clearing, so that one list can gather the finds of many objects.
void AppendComponents(const GameObject& object, const TypeInfo& type, std::vector<Ref<Component>>& found) {
  for (Component* component : object.Components()) {
    if (component->Type().IsA(type)) found.emplace_back(component);
  }
}

}  // namespace

// The match is exact, case included: "ui" gives -1. SetLayer refuses that value, so an unknown
// name passed straight on to it raises.
int Layers::NameToLayer(std::string_view name) {
  constexpr std::pair<std::string_view, int> kNamed[] = {{"Default", kDefault},
                                                         {"UI", kUI},
                                                         {"playerCar", kPlayerCar},
                                                         {"AILayer", kTrafficCar},
                                                         {"TrafficTrigger", kTrafficTrigger},
                                                         {"Road", kRoad}};
  for (const auto& [known, layer] : kNamed) {
    if (known == name) return layer;
  }
  return -1;
}

// The kind of node is settled here for good, because Attach accepts no Transform class once the
// object has its node.
Ref<GameObject> GameObject::New(std::string name, const TypeInfo& node_type) {
  GameObject& object = World::NewObject(std::move(name), node_type, nullptr, false);
  object.RefreshActive();
  return object;
}

Ref<GameObject> GameObject::Find(std::string_view path) {
  const std::string_view first = path.substr(0, path.find('/'));
  Ref<GameObject> found;
  WalkActive([&](GameObject& object) {
    if (object.Name() != first) return true;
    // For "Car/Cab" the rest is "Cab". For plain "Car" the start would be 4 in a string of 3,
    // where substr throws, so it is held to 3 and the rest is empty.
    const Ref<Transform> node = object.Node().Find(path.substr(std::min(first.size() + 1, path.size())));
    // The walk vouches only for the first object, so the one at the end of the path is tested as
    // well. If either step fails the search goes on, and a second "Car" that has the path can
    // still be found.
    if (node && node->Owner().ActiveInHierarchy()) found = node->Owner();
    return !found;
  });
  return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  Ref<GameObject> found;
  WalkActive([&](GameObject& object) {
    if (object.Tag() == tag) found = object;
    return !found;
  });
  return found;
}

std::vector<Ref<GameObject>> GameObject::FindAllWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> found;
  WalkActive([&](GameObject& object) {
    if (object.Tag() == tag) found.emplace_back(object);
    return true;
  });
  return found;
}

std::vector<Ref<Component>> FindComponents(const TypeInfo& type) {
  std::vector<Ref<Component>> found;
  WalkActive([&](GameObject& object) {
    AppendComponents(object, type, found);
    return true;
  });
  return found;
}

void GameObject::SetActive(bool active) {
  // The flag must be stored before RefreshActive, as PropagateActive reads it. Under an inactive
  // parent only the flag changes, and the object stays inactive.
  if (std::exchange(active_self_, active) != active) RefreshActive();
}

void GameObject::RefreshActive() {
  GameObject* self = this;
  World::Activate({&self, 1});
}

// Only gathers the behaviours and calls none of them: their callbacks could add components or move
// children while these loops go over them.
void GameObject::PropagateActive(std::vector<Behaviour*>& changed) {
  // Reads the parent's settled state, so parents must be done before their children; the recursion
  // below keeps that order.
  const bool active = active_self_ && !is_template_ && (!node_->Parent() || node_->Parent()->Owner().active_);
  // Where the state stays the same, nothing below can change either, and the branch is left alone.
  // When a parent is switched off, a child whose own flag was already off ends the walk here.
  if (std::exchange(active_, active) == active) return;
  for (Component* component : components_) {
    if (Behaviour* behaviour = AsBehaviour(*component)) changed.push_back(behaviour);
  }
  for (Transform* child : node_->Children()) child->Owner().PropagateActive(changed);
}

void GameObject::SetLayer(int layer) {
  // Tested before the store, so a refused number leaves the old layer in place.
  if (layer < 0 || layer >= Layers::kCount) throw Error("{} cannot be on layer {}: layers are 0 to 31", Name(), layer);
  layer_ = layer;
}

// On an inactive object Synchronize leaves the behaviour waiting, and Awake comes with the first
// activation. A component that is not a behaviour has nothing to start.
Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  const Ref<Component> component = Attach(type);
  if (Behaviour* behaviour = AsBehaviour(*component)) behaviour->Synchronize();
  return component;
}

// All the checks come before `create`, so a refusal leaves neither a component nor a change to the
// object.
Component& GameObject::Attach(const TypeInfo& type) {
  if (!type.IsA(kTypeOf<Component>) || !type.create) {
    throw Error("{} is not a component that can be added to {}", type.name.empty() ? "an undescribed class" : type.name,
                Name());
  }
  // The first Transform passes because node_ is still null then; it becomes the object's node.
  if (node_ && type.IsA(kTypeOf<Transform>))
    throw Error("{} has a node: its kind is chosen when an object is made", Name());
  if (ending_) throw Error("no component can be added to {} while it is being destroyed", Name());

  const auto component = type.create().As<Ref<Component>>();
  // The owner is set before Admit, so the world receives a component that already has its name and
  // object.
  component->owner_ = this;
  components_.push_back(component.Get());
  // The lists kept by ImplementersOf were made without the new component and would go on missing
  // it.
  ForgetImplementers();
  World::Current().Admit(*component);
  return *component;
}

// Casts each component once per interface and keeps the result, an empty one included, so asking
// again for something the object lacks costs no casts. Attach drops these lists, so the returned
// reference must not be held while components are added.
const std::vector<GameObject::Implementer>& GameObject::ImplementersOf(const void* interface,
                                                                       void* (*cast)(Component&)) const {
  for (const Implementers& known : implementers_) {
    if (known.interface == interface) return known.found;
  }
  std::vector<Implementer> found;
  for (Component* component : components_) {
    // The behaviour is kept beside the interface pointer, and is null for a component that is not
    // one.
    if (void* as_interface = cast(*component)) found.push_back({as_interface, AsBehaviour(*component)});
  }
  return implementers_.emplace_back(interface, std::move(found)).found;
}

// Where several match, the one that was attached first wins; a base class finds classes derived
// from it.
Ref<Component> GameObject::GetComponent(const TypeInfo& type) const {
  for (Component* component : components_) {
    if (component->Type().IsA(type)) return component;
  }
  return nullptr;
}

// For callers that cannot go on without the component: it raises where GetComponent returns null.
Ref<Component> GameObject::RequireComponent(const TypeInfo& type) const {
  if (Ref<Component> component = GetComponent(type)) return component;
  throw Error("{} has no {}", Name(), type.name);
}

Ref<Component> GameObject::GetComponentInChildren(const TypeInfo& type, bool include_inactive) const {
  Ref<Component> found;
  Walk(*node_, [&](const GameObject& object) {
    // The flag is tested, not ActiveInHierarchy, so a search that starts below an inactive parent
    // still finds something. The starting object counts even when switched off, while a
    // switched-off child hides its whole branch. Testing `found` turns away the objects that Walk
    // still reaches after a match.
    if (found || !(include_inactive || object.active_self_ || &object == this)) return false;
    found = object.GetComponent(type);
    return true;
  });
  return found;
}

// Active state plays no part on the way up; past the root the result is null.
Ref<Component> GameObject::GetComponentInParent(const TypeInfo& type) const {
  if (Ref<Component> found = GetComponent(type)) return found;
  return node_->Parent() ? node_->Parent()->Owner().GetComponentInParent(type) : nullptr;
}

std::vector<Ref<Component>> GameObject::GetComponents(const TypeInfo& type) const {
  std::vector<Ref<Component>> found;
  AppendComponents(*this, type, found);
  return found;
}

std::vector<Ref<Component>> GameObject::GetComponentsInChildren(const TypeInfo& type, bool include_inactive) const {
  std::vector<Ref<Component>> found;
  Walk(*node_, [&](const GameObject& object) {
    // The same rule as in GetComponentInChildren, so that both searches agree on which objects
    // count.
    if (!(include_inactive || object.active_self_ || &object == this)) return false;
    AppendComponents(object, type, found);
    return true;
  });
  return found;
}

void Describe(TypeBuilder<GameObject>& type) {
  // Scripts pass the class as a value; these pick that form out of the overloads.
  using One = Ref<Component>;
  using Many = std::vector<One>;
  using Type = const TypeInfo&;
  type.About("A scene object: a named node in the hierarchy that holds components and can be switched on and off.")
      .Base<Object>()
      .StaticMethod("New", GameObject::New, Defaults("New Object", kTypeOf<Transform>))
      .Parameters("name", "nodeType")
      .Note(
          "A new active root. nodeType is Engine.Transform or a class based on it, such as Engine.RectTransform, for life.")
      .StaticMethod("Find", GameObject::Find)
      .Parameters("path")
      .Note("The first active object of that name, or at a path of names such as \"Car/Cab\".")
      .StaticMethod("FindWithTag", GameObject::FindWithTag)
      .Parameters("tag")
      .Note("The first active object with that tag.")
      .StaticMethod("FindAllWithTag", GameObject::FindAllWithTag)
      .Parameters("tag")
      .Note("Active objects only, in the order of the hierarchy.")
      .ReadOnly("gameObject", [](GameObject& self) { return &self; })
      .ReadOnly("transform", &GameObject::Node)
      .ReadOnly("activeSelf", &GameObject::ActiveSelf)
      .ReadOnly("activeInHierarchy", &GameObject::ActiveInHierarchy)
      .Property("tag", &GameObject::Tag, &GameObject::SetTag)
      .Property("layer", &GameObject::Layer, &GameObject::SetLayer)
      .Note("0 to 31; another number raises \"… cannot be on layer …: layers are 0 to 31\".")
      .Method("SetActive", &GameObject::SetActive)
      .Parameters("active")
      .Note(
          "Its behaviours and those below it are enabled or disabled before it returns; deactivating ends their routines.")
      .Method("AddComponent", static_cast<One (GameObject::*)(Type)>(&GameObject::AddComponent))
      .Parameters("componentType")
      .Note(
          "On an active object the component is created and enabled before this returns; on an inactive one, when the object is first active.")
      .Method("GetComponent", static_cast<One (GameObject::*)(Type) const>(&GameObject::GetComponent))
      .Parameters("componentType")
      .Note("The first component that is of that class or of one based on it.")
      .Method("GetComponents", static_cast<Many (GameObject::*)(Type) const>(&GameObject::GetComponents))
      .Parameters("componentType")
      .Method("GetComponentInParent", static_cast<One (GameObject::*)(Type) const>(&GameObject::GetComponentInParent))
      .Parameters("componentType")
      .Note("Looks here first, then up the parents.")
      .Method("GetComponentInChildren",
              static_cast<One (GameObject::*)(Type, bool) const>(&GameObject::GetComponentInChildren), Defaults(false))
      .Parameters("componentType", "includeInactive")
      .Note("Looks here first, then below, skipping inactive objects unless includeInactive.")
      .Method("GetComponentsInChildren",
              static_cast<Many (GameObject::*)(Type, bool) const>(&GameObject::GetComponentsInChildren),
              Defaults(false))
      .Parameters("componentType", "includeInactive");
}
OSTRADA_REGISTER_ENGINE(GameObject);

// The note repeats the names in NameToLayer's table, so a new layer name belongs in both.
void Describe(TypeBuilder<Layers>& type) {
  type.About("The layers' names: a scene object is on one of 32 layers, and rays and cameras take masks of them.")
      .StaticMethod("NameToLayer", Layers::NameToLayer)
      .Parameters("name")
      .Note(
          "Knows \"Default\", \"UI\", \"playerCar\", \"AILayer\", \"TrafficTrigger\" and \"Road\"; -1 for any other name.");
}
OSTRADA_REGISTER_ENGINE(Layers);

}  // namespace ostrada
