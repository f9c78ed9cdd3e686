#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/value.h"

namespace ostrada {

class Interpreter;

/// What a state's references share with it. It outlives the state, and any thread may hand a slot back through it.
struct ScriptLink {
  std::atomic<Interpreter*> interpreter;  ///< Null once the state has closed.
  std::atomic<std::size_t> reference_count;
  std::atomic<bool> has_released;
  std::mutex mutex;
  std::vector<int> released;  ///< Registry slots that the main thread has yet to free.
};

/// Keeps one script value alive for native code.
class ScriptReference {
 public:
  ScriptReference(std::shared_ptr<ScriptLink> link, int slot, Shape::Kind kind, const void* identity);
  ScriptReference(const ScriptReference&) = delete;
  ScriptReference& operator=(const ScriptReference&) = delete;
  ~ScriptReference();

  const std::shared_ptr<ScriptLink> link;
  const int slot;
  const Shape::Kind kind;  ///< `Function`, `Table`, or `Any` for the rest.
  const void* const identity;
};

}  // namespace ostrada
