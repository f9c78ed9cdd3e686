#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"
#include "platform/scene/call_list.h"
#include "platform/scene/scheduler.h"

namespace ostrada {

/// Every scene object and template of the application, and the calls that each frame makes on them.
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& Current();

  /// An object that stays inactive, so that it can be filled in, until it or one above it is given to `Activate`.
  static GameObject& NewObject(std::string name, const TypeInfo& node_type, Transform* parent, bool is_template);
  static Component& Attach(GameObject& object, const TypeInfo& type) { return object.Attach(type); }
  static void SetActiveFlag(GameObject& object, bool active) { object.active_self_ = active; }
  static void Activate(std::span<GameObject* const> objects);

  /// The setting that bounds what one instantiation makes, and its value, read when first asked for: the settings are
  /// settled before the game starts.
  static constexpr std::string_view kObjectLimit = "limits.instantiatedObjects";
  std::size_t ObjectLimit();

  std::vector<Transform*>& Roots(bool of_templates) { return of_templates ? template_roots_ : roots_; }
  Scheduler& Routines() { return scheduler_; }

  /// Enters a new component; a behaviour gets its place in the order of calls.
  void Admit(Component& component);
  void Enlist(Behaviour& behaviour);
  void Delist(Behaviour& behaviour);

  /// Makes the first-frame calls that are due, and those that become due by them.
  void RunStarts();
  void Run(FrameCall call);

  /// Calls every created behaviour on an active object, enabled or not.
  void Broadcast(const std::function<void(Behaviour&)>& call);

  void DestroyAtEndOfFrame(Ref<Object> object) { doomed_.push_back(std::move(object)); }

  /// Makes the life-cycle calls and kills the handles. The memory stays until the frame ends.
  void DestroyNow(Object& object);
  /// Destroys what is neither kept across scenes nor one of the `successors`.
  void DestroySceneObjects(std::span<GameObject* const> successors = {});
  void DestroyEverything();
  void DestroyUnusedTemplates();

  /// Carries out the deferred destruction and frees what was destroyed during the frame.
  void EndFrame();

 private:
  CallList& List(FrameCall call) { return lists_[static_cast<std::size_t>(call)]; }
  template <class Action>
  void ForEachList(Behaviour& behaviour, Action action);

  void DestroyTrees(std::vector<Transform*> roots);
  static void EndLives(std::span<Component* const> components);
  void Bury(Object& object);
  bool IsUnused(Transform& template_root);

  static World* current_;

  std::vector<Transform*> roots_;
  std::vector<Transform*> template_roots_;
  std::unordered_map<const Object*, long> inner_references_;  ///< To a template's root object, when last counted.
  std::array<CallList, 4> lists_;
  Scheduler scheduler_;
  std::uint64_t next_serial_ = 0;
  std::optional<std::size_t> object_limit_;
  std::vector<Ref<Object>> doomed_;
  std::vector<std::unique_ptr<Object>> graveyard_;
};

/// Null for a component without a life cycle.
inline Behaviour* AsBehaviour(Component& component) {
  return component.Type().IsA(kTypeOf<Behaviour>) ? static_cast<Behaviour*>(&component) : nullptr;
}

/// Calls `visit` for the node's object and, while it returns true, for those below it, each before its children.
template <class Visitor>
void Walk(const Transform& node, Visitor&& visit) {
  if (!visit(node.Owner())) return;
  for (const Transform* child : node.Children()) Walk(*child, visit);
}

}  // namespace ostrada
