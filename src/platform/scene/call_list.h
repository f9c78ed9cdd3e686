#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene.h"

namespace ostrada {

/// The behaviours that get one kind of frame call, in the order they were made. It may change while it runs: one that
/// is removed is not called, and one that is added waits for the next run.
class CallList {
 public:
  void Add(std::uint64_t serial, Behaviour& behaviour);
  void Remove(std::uint64_t serial);
  bool HasAdditions() const { return !added_.empty(); }

  template <class Callback>
  void Run(Callback call) {
    Settle();
    for (const Entry& entry : entries_) {
      if (entry.behaviour) Guard([&] { call(*entry.behaviour); });
    }
  }

 private:
  struct Entry {
    std::uint64_t serial;
    Behaviour* behaviour;  ///< Null once it is removed.
  };

  Entry* Find(std::uint64_t serial);
  void Settle();

  std::vector<Entry> entries_;  ///< By serial.
  std::vector<Entry> added_;
  bool has_holes_ = false;
};

}  // namespace ostrada
