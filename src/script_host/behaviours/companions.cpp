/*
 * Describes to scripts the components that hand scene data to an object's script, and carries out
 * the one that acts by itself. AddLuaBehaviour calls into the scripts when it starts; the others
 * only hold data or mark an object.
 */
#include "script_host/behaviours/companions.h"

#include "framework/core/util.h"
#include "platform/describe.h"

namespace ostrada {

void AddLuaBehaviour::Start() {
  // The script side does the binding: with LuaFile "Door", this amounts to
  // Game.AddMonoBehaviour(object, "Door").
  if (!LuaFile.empty()) Util::CallMethod("Game", "AddMonoBehaviour", Owner(), LuaFile);
}

void Describe(TypeBuilder<InjectionBehaviour>& type) {
  // The fields are public to the scene under exactly these names, so renaming one here changes
  // what scenes and scripts must use.
  type.About("Hands objects of the scene to the table bound beside it, each as a field under the object's name.")
      .Base<Behaviour>()
      .Field("Injections", &InjectionBehaviour::Injections)
      .Note(
          "Set into the table when it is bound; a later object of the same name wins, and \"this\" always is the component.");
}
OSTRADA_REGISTER(InjectionBehaviour);

void Describe(TypeBuilder<TexturesBehaviour>& type) {
  type.About("Hands sprites to the table of a UIBehaviour beside it, each as a field under the sprite's name.")
      .Base<Behaviour>()
      .Field("m_Textures", &TexturesBehaviour::m_Textures);
}
OSTRADA_REGISTER(TexturesBehaviour);

void Describe(TypeBuilder<AddLuaBehaviour>& type) {
  type.About("Asks the scripts on its first frame to give its object a script: Game.AddMonoBehaviour(object, LuaFile).")
      .Base<Behaviour>()
      .Field("LuaFile", &AddLuaBehaviour::LuaFile)
      .Note("Nothing is asked while it is empty.");
}
OSTRADA_REGISTER(AddLuaBehaviour);

void Describe(TypeBuilder<BaseBehaviour>& type) {
  type.About("Only marks its object: it does nothing itself.").Base<Behaviour>();
}
OSTRADA_REGISTER(BaseBehaviour);

}  // namespace ostrada
