/*
 * Keeps an event's listeners in a list sorted by id and calls them when the event is raised. Ids
 * come from a counter that only grows and new listeners go to the back, so the list stays sorted
 * without effort, and Raise can find its place again after a call has changed the list. The
 * removals all go through RemoveIf, and a Subscription takes its own listener out when it ends.
 */
#include "platform/event.h"

#include <algorithm>

#include "platform/describe.h"

namespace ostrada {

std::uint64_t EventListeners::Add(Native native, ScriptFunction script) {
  listeners_.push_back(std::make_shared<Listener>(next_id_, std::move(native), std::move(script)));
  return next_id_++;
}

void EventListeners::Remove(std::uint64_t id) {
  RemoveIf([id](const Listener& listener) { return listener.id == id; });
}

void EventListeners::RemoveScript(const ScriptFunction& script) {
  // A function that was added twice loses both entries, and native listeners are passed over.
  RemoveIf([&](const Listener& listener) { return !listener.native && listener.script == script; });
}

void EventListeners::RemoveAllScripts() {
  RemoveIf([](const Listener& listener) { return !listener.native; });
}

template <class Predicate>
void EventListeners::RemoveIf(Predicate predicate) {
  // They end only when the list is whole again: what a listener holds may unsubscribe another.
  std::vector<std::shared_ptr<Listener>> removed;
  // Moving a pointer out leaves null in its slot. The erase below then closes the gaps and keeps
  // the order, which the search in Raise relies on.
  for (auto& listener : listeners_) {
    if (predicate(*listener)) removed.push_back(std::move(listener));
  }
  std::erase(listeners_, nullptr);
}

void EventListeners::Raise(const void* arguments, CallScript call_script) {
  // The list may change under any call, so the place in it is kept as an id.
  const std::uint64_t end = next_id_;
  for (std::uint64_t id = 0;;) {
    // Finds the first listener not yet called. With ids 0, 1 and 2, if 0 removes 1, the search for
    // 1 lands on 2. One added meanwhile has an id of `end` or more and waits for the next raise.
    const auto next = std::ranges::lower_bound(listeners_, id, {}, [](const auto& listener) { return listener->id; });
    if (next == listeners_.end() || (*next)->id >= end) return;
    // This share keeps the listener alive while it runs, even if it removes itself.
    const std::shared_ptr<Listener> listener = *next;
    id = listener->id + 1;
    Guard([&] { listener->native ? listener->native(arguments) : call_script(listener->script, arguments); });
  }
}

Subscription::~Subscription() {
  // The event may have ended first; the lock then gives null and nothing is left to remove.
  if (const auto event = event_.lock()) event->Remove(id_);
}

void Describe(TypeBuilder<EventListeners>& type) {
  type.About("Something that happens, such as a click, which calls its listeners in the order they were added.")
      .Method("AddListener",
              [](EventListeners& self, ScriptFunction function) {
                if (!function) throw Error("a listener must be a function");
                self.Add(nullptr, std::move(function));
              })
      .Parameters("listener(...)")
      .Note(
          "Called with the event's values, as the member that holds the event names them. An error in one is logged, and the next one runs.")
      .Method("RemoveListener", &EventListeners::RemoveScript)
      .Parameters("listener(...)")
      .Note("Every listener added with that very function.")
      .Method("RemoveAllListeners", &EventListeners::RemoveAllScripts)
      .Note("Those that scripts added; the game's own stay.");
}
OSTRADA_REGISTER_ENGINE_AS("Event", EventListeners);

}  // namespace ostrada
