#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/convert.h"

namespace ostrada {

/// The listeners of one `Event`, and what scripts see of it as `Engine.Event`.
class EventListeners {
 public:
  using Native = std::function<void(const void* arguments)>;
  using CallScript = void (*)(const ScriptFunction&, const void* arguments);

  std::uint64_t Add(Native native, ScriptFunction script);
  void Remove(std::uint64_t id);
  void RemoveScript(const ScriptFunction& script);
  void RemoveAllScripts();
  void Raise(const void* arguments, CallScript call_script);

 private:
  struct Listener {
    std::uint64_t id;
    Native native;
    ScriptFunction script;
  };

  template <class Predicate>
  void RemoveIf(Predicate predicate);

  std::vector<std::shared_ptr<Listener>> listeners_;  ///< By rising id.
  std::uint64_t next_id_ = 0;
};

/// Keeps a listener on its event: the listener goes when this ends or is assigned over. It may outlive the event.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<EventListeners> event, std::uint64_t id) : event_(std::move(event)), id_(id) {}
  Subscription(Subscription&&) = default;
  Subscription& operator=(Subscription other) {
    event_.swap(other.event_);
    std::swap(id_, other.id_);
    return *this;
  }
  ~Subscription();

 private:
  std::weak_ptr<EventListeners> event_;
  std::uint64_t id_ = 0;
};

/// Calls its listeners in the order they were added, on the main thread. A listener's exception is logged and the next
/// one runs. A listener may add and remove listeners, or end the event; one added meanwhile waits for the next raising.
/// Described with `ReadOnly`, it offers scripts `AddListener`, `RemoveListener` and `RemoveAllListeners`.
template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Subscription Subscribe(std::function<void(Args...)> listener) {
    const auto unpack = [listener = std::move(listener)](const void* arguments) {
      std::apply(listener, *static_cast<const Packed*>(arguments));
    };
    return {Listeners(), Listeners()->Add(unpack, nullptr)};
  }

  void Raise(Args... args) const {
    if (!listeners_) return;
    const Packed packed(args...);
    std::shared_ptr(listeners_)->Raise(&packed, [](const ScriptFunction& script, const void* arguments) {
      std::apply(script, *static_cast<const Packed*>(arguments));
    });
  }

  const std::shared_ptr<EventListeners>& Listeners() const {
    if (!listeners_) listeners_ = std::make_shared<EventListeners>();
    return listeners_;
  }

 private:
  using Packed = std::tuple<Args&...>;

  mutable std::shared_ptr<EventListeners> listeners_;
};

template <class... Args>
struct Convert<Event<Args...>> {
  static constexpr Shape kShape{.kind = Shape::Kind::Record,
                                .shared = true,
                                .type = &kTypeOf<EventListeners>,
                                .callback_parameters = detail::kShapesOf<Args...>};
  static Value To(const Event<Args...>& event) { return Value::Of(event.Listeners()); }
};

}  // namespace ostrada
