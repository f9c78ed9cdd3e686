#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/scene.h"

namespace ostrada {

/// What one instantiation may make: a copy's objects, or a template's or a scene's with those of the templates that
/// it copies. Its scene objects and their components count, `limits.instantiatedObjects` in all, so that a few
/// templates that each copy the next many times cannot make millions.
class ObjectBudget {
 public:
  ObjectBudget();

  /// Takes `count` objects that are about to be made for what `describe()` names. Past the limit, an error that names
  /// it; the name is made only then.
  template <class Describe>
  void Take(std::size_t count, const Describe& describe) {
    taken_ += count;
    if (taken_ > limit_) Refuse(describe());
  }

 private:
  [[noreturn]] void Refuse(std::string_view what) const;

  std::size_t limit_;
  std::size_t taken_ = 0;
};

/// Copies the object and all below it, and leaves the copy for `World::Activate`. It takes what it makes from the
/// budget before it makes any of it.
GameObject& CopyTree(const GameObject& original, Transform* parent, bool as_template, ObjectBudget& budget);

/// Visits each object that the component's stored fields refer to, once for every reference.
void ForEachStoredReference(Component& component, const std::function<void(Object&)>& visit);

}  // namespace ostrada
