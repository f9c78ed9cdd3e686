#pragma once

#include <utility>

namespace ostrada {

/// Lets only one `Owner` at a time into a scope, so that the camera of one reflection does not start another.
/// Main thread.
template <class Owner>
class ExclusiveScope {
 public:
  ExclusiveScope() : entered_(!std::exchange(occupied_, true)) {}
  ExclusiveScope(const ExclusiveScope&) = delete;
  ExclusiveScope& operator=(const ExclusiveScope&) = delete;
  ~ExclusiveScope() { occupied_ = !entered_; }

  /// False while another one is inside.
  bool IsEntered() const { return entered_; }

 private:
  static inline bool occupied_ = false;
  bool entered_;
};

}  // namespace ostrada
