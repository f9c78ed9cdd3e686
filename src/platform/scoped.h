#pragma once

#include <utility>

namespace ostrada {

/// Gives a variable a value for as long as it lives, and its empty value afterwards: a flag that says a step is under
/// way, or a pointer to what is being built.
template <class T>
class Scoped {
 public:
  Scoped(T& variable, T value) : variable_(variable) { variable_ = std::move(value); }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;
  ~Scoped() { variable_ = T{}; }

 private:
  T& variable_;
};

}  // namespace ostrada
