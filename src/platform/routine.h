#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/object.h"

namespace ostrada {

struct RunningRoutine;

/// A procedure that runs across frames. It does nothing until `Behaviour::StartRoutine` takes it or another routine
/// awaits it, and it waits with `co_await NextFrame()`, `Seconds(s)` or `EndOfFrame()`. It outlives its call, so it
/// takes its arguments by value. One that is an engine object's method ends with that object, whichever behaviour hosts
/// it.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    struct ResumeCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
    };

    promise_type() = default;
    // GCC 12 deduces `Self` as a reference type for the object of a method, and matches no other form of parameter.
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) {
      using Class = std::remove_cvref_t<Self>;
      if constexpr (std::is_convertible_v<Class*, Object*>) subject = const_cast<Class*>(&self);
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    ResumeCaller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::optional<Ref<Object>> subject;  ///< The object whose method this is.
    RunningRoutine* running = nullptr;
    Handle caller;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine runs it to its end, as part of the one that waits; its exception arrives there.
  bool await_ready() const { return false; }
  Handle await_suspend(Handle caller);
  void await_resume() const;

 private:
  friend class Scheduler;

  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

/// Waits until the routines' turn in the first later frame by which `seconds` of game time have passed.
class Seconds : public std::suspend_always {
 public:
  explicit Seconds(double seconds) : seconds_(seconds) {}
  void await_suspend(Routine::Handle routine) const;

 private:
  double seconds_;
};

class NextFrame : public Seconds {
 public:
  NextFrame() : Seconds(0) {}
};

/// Waits until the frame has been drawn.
class EndOfFrame : public std::suspend_always {
 public:
  EndOfFrame() {}
  void await_suspend(Routine::Handle routine) const;
};

/// Names a started routine or a repeating call. Dropping it stops nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine_(std::move(routine)) {}

  bool IsRunning() const;

  /// A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<RunningRoutine> routine_;
};

}  // namespace ostrada
