#pragma once

#include <string>
#include <vector>

#include "platform/convert.h"
#include "platform/scene.h"

// The components through which a scene's author hands things to the script of the same object.

namespace ostrada {

class Sprite;

/// Each of its objects becomes a field of the bound table, under the object's name.
class InjectionBehaviour : public Behaviour {
 public:
  std::vector<Ref<GameObject>> Injections;
};

/// The same for sprites, in the table of a `UIBehaviour`.
class TexturesBehaviour : public Behaviour {
 public:
  std::vector<Ref<Sprite>> m_Textures;
};

/// Asks the scripts' `Game.AddMonoBehaviour`, on its first frame, to give its object the script `LuaFile`.
class AddLuaBehaviour : public Behaviour {
 public:
  std::string LuaFile;

  void Start() override;
};

/// A component that only marks its object.
class BaseBehaviour : public Behaviour {};

/// Sets a field for each object that exists. The list is a copy, because setting a field can run a script.
template <class T>
void SetByName(const ScriptTable& table, std::vector<Ref<T>> objects) {
  for (const Ref<T>& object : objects) {
    if (object) table.Set(std::string(object->Name()), object);
  }
}

}  // namespace ostrada
