#pragma once

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "platform/log.h"

namespace ostrada {

/// What this program throws: `throw Error("{} has no button", name)`. The text is written for the person who has to
/// mend the script or the data, so it names the thing that is wrong.
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// A failure that is no fault of the one thing being done, but of what the system has left: every like step after it
/// would fail too, so work that is made of such steps ends at it (`TryStep`), saying so.
class Shortage : public Error {
 public:
  using Error::Error;
};

/// The system refused what was asked of it, a thread or memory: no fault of the data. What cannot go on without it
/// ends, saying what was refused.
class Refused : public Shortage {
 public:
  using Shortage::Shortage;
};

/// Runs one step of a larger work. The step's own failure, an `Error`, goes to `failed`, and false is returned, so that
/// the work may go on with the next; a `Shortage` is not the step's, and goes on to the caller.
template <class Step, class Failed>
bool TryStep(Step&& step, Failed&& failed) {
  try {
    std::forward<Step>(step)();
    return true;
  } catch (const Shortage&) {
    throw;
  } catch (const Error& error) {
    std::forward<Failed>(failed)(error);
    return false;
  }
}

/// Runs one callback, routine step or job. An exception ends only that: it is logged as uncaught, and false returned.
template <class Callback>
bool Guard(Callback&& callback) {
  try {
    std::forward<Callback>(callback)();
    return true;
  } catch (const std::exception& error) {
    Log::Uncaught(error);
    return false;
  }
}

}  // namespace ostrada
