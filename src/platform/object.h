#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/type_info.h"

namespace ostrada {

class Object;

/// What every `Ref` to one object shares. It outlives the object's destruction, which is how a `Ref` learns of it.
struct ObjectCell {
  Object* live = nullptr;
  std::unique_ptr<Object> storage;
};

template <class T>
class Ref;

/// The base of scene objects, components and assets; held through `Ref`, on the main thread.
///
/// A scene object or component lives until it is destroyed. An asset lives while a `Ref` to it exists. A plain pointer
/// or reference to an object is good for the call that got it, even when that call destroys the object.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// How many objects exist in the process: scene objects, components and assets, counting those destroyed in this
  /// frame, whose memory waits for its end. Any thread may ask.
  static std::size_t LiveCount();

  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  /// The object's own, most derived class.
  const TypeInfo& Type() const { return *type_; }
  bool IsDestroyed() const { return destroyed_; }

  /// The name and the class, as log lines show an object: "Truck (CarParam)".
  std::string ToString() const;

 protected:
  Object();

 private:
  friend class World;
  template <class>
  friend class Ref;
  template <class T, class... Args>
  friend Ref<T> Make(Args&&...);

  static std::shared_ptr<ObjectCell> Adopt(std::unique_ptr<Object> object, const TypeInfo& type);

  std::string name_;
  const TypeInfo* type_ = nullptr;
  std::weak_ptr<ObjectCell> cell_;
  std::shared_ptr<ObjectCell> pin_;  ///< Keeps a scene object or component until it is destroyed.
  bool destroyed_ = false;
};

[[noreturn]] void ThrowMissingObject(const TypeInfo& type, bool was_destroyed);

/// A handle that goes null rather than stale: it tests false once its object is destroyed, and following it then is an
/// `Error`. `T` may be incomplete where a `Ref<T>` is only stored.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : cell_(object ? static_cast<Object*>(object)->cell_.lock() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class Derived>
  requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>) Ref(Ref<Derived> other)
      : cell_(std::move(other.cell_)) {}

  /// The caller vouches that the cell's object is a `T`.
  static Ref FromCell(std::shared_ptr<ObjectCell> cell) {
    Ref ref;
    ref.cell_ = std::move(cell);
    return ref;
  }
  const std::shared_ptr<ObjectCell>& Cell() const { return cell_; }

  explicit operator bool() const { return cell_ && cell_->live; }

  /// Null when there is no object, or no longer one.
  T* Get() const { return cell_ ? static_cast<T*>(cell_->live) : nullptr; }

  T& operator*() const {
    if (!*this) ThrowMissingObject(kTypeOf<T>, cell_ != nullptr);
    return *static_cast<T*>(cell_->live);
  }
  T* operator->() const { return &**this; }

  /// The same object as a `Derived`; null when it is not one.
  template <class Derived>
  Ref<Derived> As() const {
    return *this && cell_->live->Type().IsA(kTypeOf<Derived>) ? Ref<Derived>::FromCell(cell_) : nullptr;
  }

  /// Handles are equal when they were made for one object, whether or not it has been destroyed since.
  template <class Other>
  bool operator==(const Ref<Other>& other) const {
    return cell_ == other.Cell();
  }
  bool operator==(std::nullptr_t) const { return !*this; }

 private:
  template <class>
  friend class Ref;

  std::shared_ptr<ObjectCell> cell_;
};

/// A handle that does not keep an asset alive.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(const Ref<T>& ref) : cell_(ref.Cell()) {}

  Ref<T> Lock() const { return Ref<T>::FromCell(cell_.lock()); }

 private:
  std::weak_ptr<ObjectCell> cell_;
};

/// Makes an asset, whose class must be described. A constructor cannot yet take a `Ref` to its own object.
template <class T, class... Args>
Ref<T> Make(Args&&... args) {
  return Ref<T>::FromCell(Object::Adopt(std::unique_ptr<Object>(new T(std::forward<Args>(args)...)), kTypeOf<T>));
}

/// Destroys the object at the end of the frame, a scene object with all that is below it. Null does nothing.
void Destroy(const Ref<Object>& object);

}  // namespace ostrada

template <class T>
struct std::hash<ostrada::Ref<T>> {
  std::size_t operator()(const ostrada::Ref<T>& ref) const { return std::hash<void*>()(ref.Cell().get()); }
};
