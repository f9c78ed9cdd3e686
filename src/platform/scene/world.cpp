/*
 * Creates, runs and destroys scene objects and templates. NewObject links an object into a tree,
 * Activate synchronizes its behaviours, and Admit numbers each behaviour for its place in the
 * order of calls. Destruction has two stages: the life-cycle calls are made and the handles go
 * dead first, while the memory waits in the graveyard until EndFrame, so that code still running
 * in a destroyed object does not lose it.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include "platform/members.h"
#include "platform/scene/copy.h"
#include "platform/settings.h"

namespace ostrada {
namespace {

/// The node's components and those of every object below it.
void CollectComponents(const Transform& node, std::vector<Component*>& components) {
  Walk(node, [&](GameObject& object) {
    components.insert(components.end(), object.Components().begin(), object.Components().end());
    return true;
  });
}

}  // namespace

World* World::current_ = nullptr;

World::World() { current_ = this; }

std::size_t World::ObjectLimit() {
  if (!object_limit_) object_limit_ = Settings::Current().Limit(kObjectLimit);
  return *object_limit_;
}

World::~World() {
  // Must run while `current_` is set, as Transform::Siblings looks up the roots through it.
  DestroyEverything();
  current_ = nullptr;
}

World& World::Current() {
  if (!current_) throw Error("no application is running");
  return *current_;
}

GameObject& World::NewObject(std::string name, const TypeInfo& node_type, Transform* parent, bool is_template) {
  if (!node_type.IsA(kTypeOf<Transform>) || !node_type.create) throw Error("{} is not a kind of node", node_type.name);
  if (parent) Transform::CheckRoomUnder(*parent, 1, is_template);
  const Ref<GameObject> object = Make<GameObject>();
  // The object holds its own cell, so it lives on without other handles until Bury lets go.
  object->pin_ = object.Cell();
  object->SetName(std::move(name));
  // Set before Link, which chooses the list of roots by it.
  object->is_template_ = is_template;
  object->node_ = static_cast<Transform*>(&object->Attach(node_type));
  object->node_->Link(parent);
  return *object;
}

void World::Activate(std::span<GameObject* const> objects) {
  std::vector<Behaviour*> changed;
  for (GameObject* object : objects) object->PropagateActive(changed);
  // Begins only after the state of all the objects has been propagated.
  for (Behaviour* behaviour : changed) behaviour->Synchronize();
}

void World::Admit(Component& component) {
  component.pin_ = component.cell_.lock();
  if (Behaviour* behaviour = AsBehaviour(component)) behaviour->serial_ = next_serial_++;
}

/// Until it has started, a behaviour with any frame call is on the list of first-frame calls and on no other.
template <class Action>
void World::ForEachList(Behaviour& behaviour, Action action) {
  const unsigned overridden = behaviour.Type().frame_calls;
  if (overridden == 0) return;
  if (!behaviour.started_) return action(List(FrameCall::Start));
  for (FrameCall call : {FrameCall::FixedUpdate, FrameCall::Update, FrameCall::LateUpdate}) {
    // `frame_calls` has one bit for each of these calls, at the position of its enum value.
    if (overridden >> static_cast<int>(call) & 1) action(List(call));
  }
}

void World::Enlist(Behaviour& behaviour) {
  ForEachList(behaviour, [&](CallList& list) { list.Add(behaviour.serial_, behaviour); });
}

void World::Delist(Behaviour& behaviour) {
  ForEachList(behaviour, [&](CallList& list) { list.Remove(behaviour.serial_); });
}

void World::RunStarts() {
  do {
    List(FrameCall::Start).Run([this](Behaviour& behaviour) {
      // Delist and Enlist choose the lists by `started_`, so the flag changes between them; set
      // earlier, it would leave the behaviour on the list of first-frame calls.
      Delist(behaviour);
      behaviour.started_ = true;
      Enlist(behaviour);
      behaviour.Start();
    });
  } while (List(FrameCall::Start).HasAdditions());
}

void World::Run(FrameCall call) {
  RunStarts();
  // Whatever is not FixedUpdate or Update is taken as LateUpdate, so FrameCall::Start must not be
  // passed.
  const auto method = call == FrameCall::FixedUpdate ? &Behaviour::FixedUpdate
                      : call == FrameCall::Update    ? &Behaviour::Update
                                                     : &Behaviour::LateUpdate;
  List(call).Run([method](Behaviour& behaviour) { (behaviour.*method)(); });
}

void World::Broadcast(const std::function<void(Behaviour&)>& call) {
  // A snapshot: a behaviour destroyed by an earlier call leaves an empty handle and is skipped,
  // and one made meanwhile is not called.
  std::vector<Ref<Component>> behaviours = FindComponents(kTypeOf<Behaviour>);
  std::ranges::sort(behaviours, {}, [](const Ref<Component>& each) { return AsBehaviour(*each)->serial_; });
  for (const Ref<Component>& behaviour : behaviours) {
    if (behaviour) Guard([&] { call(*AsBehaviour(*behaviour)); });
  }
}

void World::DestroyNow(Object& object) {
  if (auto* scene_object = dynamic_cast<GameObject*>(&object)) {
    if (!scene_object->ending_) DestroyTrees({scene_object->node_});
    return;
  }
  if (auto* component = dynamic_cast<Component*>(&object)) {
    EndLives({&component, 1});
    std::erase(component->Owner().components_, component);
    component->Owner().ForgetImplementers();
  }
  Bury(object);
}

void World::DestroySceneObjects(std::span<GameObject* const> successors) {
  // Gathered first and moved afterwards, since SetParent changes the lists that the walk goes
  // through. The walk does not look below a kept object, whose children move along with it.
  std::vector<Transform*> kept_inside;
  for (const Transform* root : roots_) {
    Walk(*root, [&](GameObject& object) {
      if (object.kept_ && object.Node().Parent()) kept_inside.push_back(&object.Node());
      return !object.kept_;
    });
  }
  for (Transform* node : kept_inside) node->SetParent(nullptr);

  std::vector<Transform*> doomed = roots_;
  const std::unordered_set<const GameObject*> spared(successors.begin(), successors.end());
  std::erase_if(doomed, [&](const Transform* root) { return root->Owner().kept_ || spared.contains(&root->Owner()); });
  DestroyTrees(std::move(doomed));
}

void World::DestroyEverything() {
  // The scenes go first, while the managers that their objects report to are still there.
  DestroySceneObjects();
  // OnDestroy may make new objects, so this repeats until no root is left.
  do {
    DestroyTrees({roots_.rbegin(), roots_.rend()});
    DestroyTrees(template_roots_);
    EndFrame();
  } while (!roots_.empty() || !template_roots_.empty());
}

void World::DestroyTrees(std::vector<Transform*> roots) {
  std::vector<Component*> components;
  for (const Transform* root : roots) CollectComponents(*root, components);
  // Every object is marked before the first OnDestroy runs, so that SetParent refuses to move any
  // out of the doomed trees.
  for (Component* component : components) component->Owner().ending_ = true;
  EndLives(components);

  // A component's destructor may still look at its object and node, so those are buried last.
  const auto is_node = [](const Component* component) { return component == &component->Node(); };
  for (Component* component : components) {
    if (!is_node(component)) Bury(*component);
  }
  for (Transform* root : roots | std::views::reverse) {
    if (!root->IsDestroyed()) root->Unlink();
    // The key is an address, which a later object may be given again.
    inner_references_.erase(&root->Owner());
  }
  for (Component* component : components) {
    if (!is_node(component)) continue;
    Bury(*component);
    Bury(component->Owner());
  }
}

// A behaviour still in Waiting was never created and gets no OnDestroy. Setting Ending first keeps
// a nested destruction from calling OnDestroy twice. Routines are stopped last, so that those
// started in OnDestroy end too.
void World::EndLives(std::span<Component* const> components) {
  std::vector<Behaviour*> created;
  for (Component* component : components) {
    Behaviour* behaviour = AsBehaviour(*component);
    if (!behaviour || behaviour->life_ == Behaviour::Life::Ending) continue;
    if (std::exchange(behaviour->life_, Behaviour::Life::Ending) != Behaviour::Life::Waiting)
      created.push_back(behaviour);
  }
  for (Behaviour* behaviour : created) behaviour->Synchronize();
  for (Behaviour* behaviour : created) Guard([&] { behaviour->OnDestroy(); });
  for (Component* component : components) {
    if (Behaviour* behaviour = AsBehaviour(*component)) Scheduler::StopHosted(*behaviour, true);
  }
}

void World::Bury(Object& object) {
  if (std::exchange(object.destroyed_, true)) return;
  // Keeps the cell alive through the lines below, for `pin_` may be its last owner.
  const std::shared_ptr<ObjectCell> cell = object.cell_.lock();
  cell->live = nullptr;
  object.pin_ = nullptr;
  graveyard_.push_back(std::move(cell->storage));
}

/// A template's parts refer to each other, so its handles never all go. It is unused when those are all that is left.
bool World::IsUnused(Transform& template_root) {
  const auto handles = [](const Object& object) { return object.pin_.use_count() - 1; };
  const GameObject& root = template_root.Owner();
  // Saves walking the tree: more handles to the root than its own parts held at the last count
  // mean one from outside.
  if (const auto known = inner_references_.find(&root); known != inner_references_.end()) {
    if (handles(root) > known->second) return false;
  }

  std::vector<Component*> components;
  CollectComponents(template_root, components);
  long inner = 0, to_root = 0, all = 0;
  for (Component* component : components) {
    ForEachStoredReference(*component, [&](Object& target) {
      const auto* part = dynamic_cast<Component*>(&target);
      const GameObject* owner = part ? &part->Owner() : dynamic_cast<GameObject*>(&target);
      if (owner && owner->Node().IsChildOf(template_root)) ++inner;
      if (&target == &root) ++to_root;
    });
  }
  for (Component* component : components) {
    // An object's own handles are added just once, at its node, however many components it has.
    // With 4 inner references, 4 handles in all mean unused, and a fifth is held from outside.
    all += handles(*component) + (component == &component->Node() ? handles(component->Owner()) : 0);
  }
  inner_references_[&root] = to_root;
  return all <= inner;
}

void World::DestroyUnusedTemplates() {
  // Collected first, because DestroyTrees takes roots out of `template_roots_`.
  std::vector<Transform*> unused;
  for (Transform* root : template_roots_) {
    Guard([&] {
      if (IsUnused(*root)) unused.push_back(root);
    });
  }
  if (!unused.empty()) DestroyTrees(std::move(unused));
}

void World::EndFrame() {
  // By index: what one object does as it is destroyed may doom others.
  for (std::size_t i = 0; i < doomed_.size(); ++i) {
    // Moved into a local, since `doomed_` may grow and relocate during the call. An object
    // destroyed earlier gives an empty handle.
    if (const Ref<Object> object = std::move(doomed_[i])) DestroyNow(*object);
  }
  doomed_.clear();
  DestroyUnusedTemplates();
  // A destructor may bury more, so this goes by index and takes each pointer out of the vector
  // before deleting its object.
  for (std::size_t i = 0; i < graveyard_.size(); ++i) std::exchange(graveyard_[i], nullptr);
  graveyard_.clear();
}

}  // namespace ostrada
