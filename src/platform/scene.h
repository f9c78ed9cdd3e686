#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

// The scene graph. Everything here belongs to the main thread.

namespace ostrada {

class GameObject;
class Transform;

/// Layers are numbers from 0 to 31; a mask has one bit for each.
struct Layers {
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;
  static constexpr int kPlayerCar = 8;
  static constexpr int kTrafficCar = 9;
  static constexpr int kTrafficTrigger = 10;
  static constexpr int kRoad = 14;

  /// Those above are "Default", "UI", "playerCar", "AILayer", "TrafficTrigger" and "Road". -1 for any other name.
  static int NameToLayer(std::string_view name);
};

/// One aspect of a scene object, which owns it. Made by `GameObject::AddComponent`; it has the object's name.
class Component : public Object {
 public:
  const std::string& Name() const final;
  void SetName(std::string name) final;

  GameObject& Owner() const { return *owner_; }
  Transform& Node() const;

  template <class T>
  Ref<T> GetComponent() const;

 private:
  friend class GameObject;

  GameObject* owner_ = nullptr;
};

/// The calls that the frame makes on behaviours, in their order.
enum class FrameCall { Start, FixedUpdate, Update, LateUpdate };

/// A component with a life cycle. Behaviours are called in the order they were made, and only for the frame calls that
/// their class overrides. An exception ends only the call that raised it. Templates get no calls.
class Behaviour : public Component {
 public:
  /// Creation: once, when its object is first active, whether or not the behaviour is enabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// The first-frame call: once, before the first update of any kind.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  /// Only after `Awake`. Everything that is destroyed along with it can still be used.
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  /// True from `OnEnable` until `OnDisable`.
  bool IsActiveAndEnabled() const { return running_; }

  /// Runs the routine's first step now. It ends when this behaviour's object is deactivated or the behaviour is
  /// destroyed, not when it is merely disabled. An error on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Calls `call` after `delay` and then every `interval` seconds of game time, at most once a frame, until it is
  /// stopped or this behaviour is destroyed.
  RoutineHandle CallRepeating(double delay, double interval, std::function<void()> call);

 private:
  friend class GameObject;
  friend class Scheduler;
  friend class World;

  enum class Life : std::uint8_t { Waiting, Waking, Created, Ending };

  /// Makes the life-cycle calls that its own and its object's flags now call for.
  void Synchronize();

  std::uint64_t serial_ = 0;
  Life life_ = Life::Waiting;
  bool enabled_ = true;
  bool running_ = false;
  bool started_ = false;
  std::vector<RunningRoutine*> routines_;
};

/// For what mirrors a node elsewhere, such as a physics body. A listener only takes note: it changes no node and reads
/// no world transform until later.
class TransformListener {
 public:
  /// The node's world transform has changed, for the first time since anyone read it.
  virtual void OnMoved() {}
  /// The node or one above it has got another parent.
  virtual void OnReparented() {}

 protected:
  ~TransformListener() = default;
};

/// A scene object's place in the hierarchy: its scene node.
class Transform : public Component {
 public:
  Vector3 LocalPosition() const { return local_position_; }
  Quaternion LocalRotation() const { return local_rotation_; }
  Vector3 LocalEulerAngles() const { return ToEuler(local_rotation_); }
  Vector3 LocalScale() const { return local_scale_; }
  Vector3 Position() const { return LocalToWorld()[3]; }
  Quaternion Rotation() const { return Current().rotation_; }
  Vector3 EulerAngles() const { return ToEuler(Rotation()); }
  /// The scale in the world, exact unless a rotated node stands under an unevenly scaled one.
  Vector3 LossyScale() const;

  // A value that is not finite is an error, so that nothing downstream has to expect one.
  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocalScale(Vector3 scale);
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  void LookAt(Vector3 point, Vector3 up = kUp);

  Vector3 Right() const { return Rotation() * kRight; }
  Vector3 Up() const { return Rotation() * kUp; }
  Vector3 Forward() const { return Rotation() * kForward; }

  const Matrix4x4& LocalToWorld() const { return Current().local_to_world_; }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld() * Vector4(local, 1); }
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 InverseTransformDirection(Vector3 world) const { return glm::conjugate(Rotation()) * world; }

  /// Null for a root.
  Transform* Parent() const { return parent_; }
  Transform& Root();

  /// Makes this the last child of `parent`, or a root. A cycle is an error, and so is crossing into or out of a
  /// template.
  void SetParent(const Ref<Transform>& parent, bool keep_world_transform = true);

  /// Good until the hierarchy next changes.
  std::span<Transform* const> Children() const {
    if (gaps_ > 0) CloseGaps();
    return children_;
  }
  int ChildCount() const { return static_cast<int>(children_.size() - gaps_); }
  Transform& GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  /// True also for the node itself.
  bool IsChildOf(const Transform& ancestor) const;

  /// The node at a path of names such as "Cab/Door", active or not.
  Ref<Transform> Find(std::string_view path);

  void AddListener(TransformListener& listener);
  void RemoveListener(TransformListener& listener);

 protected:
  // For a kind of node that works out its own place.
  virtual void OnLocalPositionSet() {}
  virtual void OnParentSet() {}

 private:
  friend class World;

  const Transform& Current() const {
    if (stale_) Recompute();
    return *this;
  }
  void Recompute() const;
  void MarkMoved();
  void NotifyReparented();
  static void CheckRoomUnder(const Transform& parent, int height, bool is_template);
  int Height() const;
  std::vector<Transform*>& Siblings() const;
  void Link(Transform* parent);
  void Unlink();
  void CloseGaps() const;

  Vector3 local_position_{0};
  Quaternion local_rotation_ = kNoRotation;
  Vector3 local_scale_{1};
  mutable bool stale_ = true;  ///< The two below are out of date, here and in every node under this one.
  mutable Quaternion rotation_ = kNoRotation;
  mutable Matrix4x4 local_to_world_{1};
  Transform* parent_ = nullptr;
  /// A child that leaves makes a gap, which stays until the list is read: so many can leave in linear time.
  mutable std::vector<Transform*> children_;
  mutable std::uint32_t gaps_ = 0;
  std::uint32_t slot_ = 0;  ///< In the parent's `children_`.
  std::vector<TransformListener*> listeners_;
};

/// A scene object: a named node with components. It lives until it is destroyed or its scene is replaced.
class GameObject final : public Object {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  /// A new active root. Its kind of node, `Transform` or a class derived from it, is for life.
  static Ref<GameObject> New(std::string name, const TypeInfo& node_type = kTypeOf<Transform>);

  /// The first active object of that name, or at a path of names; of that tag.
  static Ref<GameObject> Find(std::string_view path);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> FindAllWithTag(std::string_view tag);

  Transform& Node() const { return *node_; }

  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_; }
  void SetActive(bool active);

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// Part of an asset that is only there to be copied.
  bool IsTemplate() const { return is_template_; }

  /// The object, with all below it, stays when the scene is replaced.
  void KeepAcrossScenes() { kept_ = true; }

  /// On an active object, the component is created and enabled before this returns. Its class must be described.
  Ref<Component> AddComponent(const TypeInfo& type);

  /// The node first, then the others in the order they were added. Good until a component is added or destroyed.
  std::span<Component* const> Components() const { return components_; }

  // Each gives the first that is a `type`, searching this object first; inactive objects only when asked to.
  Ref<Component> GetComponent(const TypeInfo& type) const;
  Ref<Component> GetComponentInChildren(const TypeInfo& type, bool include_inactive = false) const;
  Ref<Component> GetComponentInParent(const TypeInfo& type) const;
  std::vector<Ref<Component>> GetComponents(const TypeInfo& type) const;
  std::vector<Ref<Component>> GetComponentsInChildren(const TypeInfo& type, bool include_inactive = false) const;

  template <class T>
  Ref<T> AddComponent() {
    return Ref<T>::FromCell(AddComponent(kTypeOf<T>).Cell());
  }
  template <class T>
  Ref<T> GetComponent() const {
    return Ref<T>::FromCell(GetComponent(kTypeOf<T>).Cell());
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool include_inactive = false) const {
    return Ref<T>::FromCell(GetComponentInChildren(kTypeOf<T>, include_inactive).Cell());
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    return Ref<T>::FromCell(GetComponentInParent(kTypeOf<T>).Cell());
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return Downcast<T>(GetComponents(kTypeOf<T>));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const {
    return Downcast<T>(GetComponentsInChildren(kTypeOf<T>, include_inactive));
  }

  /// As `GetComponent`, but a missing one is an error that names the object and the class.
  template <class T>
  Ref<T> RequireComponent() const {
    return Ref<T>::FromCell(RequireComponent(kTypeOf<T>).Cell());
  }

  /// Calls `notify(listener)` for each active and enabled behaviour here that implements the interface `Listener`. This
  /// is how physics, drawing and the UI reach components. Returns whether there was any.
  template <class Listener, class Callback>
  bool Notify(Callback notify) const {
    bool notified = false;
    ForEachImplementer<Listener>([&](Listener& listener, Behaviour* behaviour) {
      if (!behaviour || !behaviour->IsActiveAndEnabled()) return;
      Guard([&] { notify(listener); });
      notified = true;
    });
    return notified;
  }

  /// Calls `visit(part)` for each component here that implements `Interface`, enabled or not.
  template <class Interface, class Visitor>
  void ForEachComponent(Visitor visit) const {
    ForEachImplementer<Interface>([&](Interface& part, Behaviour*) { visit(part); });
  }

 private:
  friend class Transform;
  friend class World;
  template <class T, class... Args>
  friend Ref<T> Make(Args&&...);

  GameObject() = default;

  /// A component that implements an interface, as that interface; and as a behaviour, when it is one.
  struct Implementer {
    void* as_interface;
    Behaviour* behaviour;
  };
  /// Which components implement one interface, found when it was first asked for since the components last changed,
  /// so that the calls of a frame cast nothing.
  struct Implementers {
    const void* interface;
    std::vector<Implementer> found;
  };
  template <class Interface>
  static constexpr char kInterfaceKey = 0;  ///< Its address stands for the interface.

  /// Calls `visit(part, behaviour)` for each implementer of `Interface`, in the order of the components. The list is
  /// asked for again before each call, since a call may add or destroy components.
  template <class Interface, class Visitor>
  void ForEachImplementer(Visitor visit) const {
    constexpr auto kCast = [](Component& component) -> void* { return dynamic_cast<Interface*>(&component); };
    for (std::size_t i = 0;; ++i) {
      const std::vector<Implementer>& found = ImplementersOf(&kInterfaceKey<Interface>, kCast);
      if (i >= found.size()) return;
      const Implementer next = found[i];
      visit(*static_cast<Interface*>(next.as_interface), next.behaviour);
    }
  }
  const std::vector<Implementer>& ImplementersOf(const void* interface, void* (*cast)(Component&)) const;
  /// After a component came or went.
  void ForgetImplementers() const { implementers_.clear(); }

  template <class T>
  static std::vector<Ref<T>> Downcast(const std::vector<Ref<Component>>& components) {
    std::vector<Ref<T>> typed;
    for (const Ref<Component>& component : components) typed.push_back(Ref<T>::FromCell(component.Cell()));
    return typed;
  }

  Ref<Component> RequireComponent(const TypeInfo& type) const;

  /// Adds the component without any life-cycle call.
  Component& Attach(const TypeInfo& type);
  void RefreshActive();
  void PropagateActive(std::vector<Behaviour*>& changed);

  Transform* node_ = nullptr;
  std::vector<Component*> components_;
  mutable std::vector<Implementers> implementers_;
  std::string tag_{kUntagged};
  int layer_ = Layers::kDefault;
  bool active_self_ = true;
  bool active_ = false;
  bool is_template_ = false;
  bool kept_ = false;
  bool ending_ = false;  ///< Its destruction has begun.
};

/// Copies a template or a scene object with its current values; references inside it point into the copy. The copy's
/// components are created before this returns, unless it is inactive. Under a `parent` it keeps its local transform.
Ref<GameObject> Instantiate(const GameObject& original, const Ref<Transform>& parent = nullptr);
Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            const Ref<Transform>& parent = nullptr);

/// Every component of that class on an active object, in the order of the hierarchy. It walks all scenes.
std::vector<Ref<Component>> FindComponents(const TypeInfo& type);

/// A new root object with one `T`, kept across scenes: the home of a component that is a singleton.
template <class T>
Ref<T> NewPersistent(std::string name) {
  const Ref<GameObject> object = GameObject::New(std::move(name));
  object->KeepAcrossScenes();
  return object->AddComponent<T>();
}

inline Transform& Component::Node() const { return owner_->Node(); }

template <class T>
Ref<T> Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace ostrada
