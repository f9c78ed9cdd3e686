#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"

namespace ostrada {

/// Hands the scripts' advert identifiers back to them in turn. Main thread.
class ADDataManager : public Behaviour {
 public:
  int Index = 0;  ///< Of the next identifier. Outside the list it counts as 0.

  /// Made on first use, on an object that is kept across scenes.
  static Ref<ADDataManager> Instance();

  void Add(std::string id) { ids_.push_back(std::move(id)); }
  /// Only the first that is equal.
  void Remove(const std::string& id);
  void Clear() { ids_.clear(); }

  /// Empty when there is none.
  std::string GetADId();

  /// Scripts call it, but there is nothing to load for an identifier.
  void PreLoad(const std::string& /*id*/) {}

 private:
  std::vector<std::string> ids_;
};

}  // namespace ostrada
