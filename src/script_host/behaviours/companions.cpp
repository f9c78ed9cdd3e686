#include "script_host/behaviours/companions.h"

#include "framework/core/util.h"
#include "platform/describe.h"

namespace ostrada {

void AddLuaBehaviour::Start() {
  if (!LuaFile.empty()) Util::CallMethod("Game", "AddMonoBehaviour", Owner(), LuaFile);
}

void Describe(TypeBuilder<InjectionBehaviour>& type) {
  type.Base<Behaviour>().Field("Injections", &InjectionBehaviour::Injections);
}
OSTRADA_REGISTER(InjectionBehaviour);

void Describe(TypeBuilder<TexturesBehaviour>& type) {
  type.Base<Behaviour>().Field("m_Textures", &TexturesBehaviour::m_Textures);
}
OSTRADA_REGISTER(TexturesBehaviour);

void Describe(TypeBuilder<AddLuaBehaviour>& type) {
  type.Base<Behaviour>().Field("LuaFile", &AddLuaBehaviour::LuaFile);
}
OSTRADA_REGISTER(AddLuaBehaviour);

void Describe(TypeBuilder<BaseBehaviour>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(BaseBehaviour);

}  // namespace ostrada
