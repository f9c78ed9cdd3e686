#pragma once

#include <string>
#include <unordered_map>

#include "platform/event.h"
#include "platform/scene.h"

namespace ostrada {

/// A view's click handlers, by the names of the buttons' objects. A handler gets the object that was clicked.
class ClickRegistry {
 public:
  /// Nothing happens when either is missing. A name that is taken, or an object without a button, is an error.
  void Add(const Ref<GameObject>& object, const ScriptFunction& function);
  void Remove(const Ref<GameObject>& object);
  void Clear() { buttons_.clear(); }

  /// Describes the three methods of a class that keeps its registry in `buttons`.
  template <class View, class Builder>
  static void DescribeClicks(Builder& type) {
    type.Method("AddClick", [](View& self, const Ref<GameObject>& object,
                               const ScriptFunction& function) { self.buttons.Add(object, function); })
        .Parameters("object", "func(object)")
        .Note(
            "func runs at each click of the object's Button; raises when it has none, or when an object of that name has a handler.")
        .Method("RemoveClick", [](View& self, const Ref<GameObject>& object) { self.buttons.Remove(object); })
        .Parameters("object")
        .Note("Removes the handler of the object's name.")
        .Method("ClearClick", [](View& self) { self.buttons.Clear(); });
  }

 private:
  std::unordered_map<std::string, Subscription> buttons_;
};

}  // namespace ostrada
