#pragma once

/// How the process takes memory: the sizes that bound what is reserved at once, and the allocator's choices. Those are
/// made before `main`, in every program that links the platform (the game, its tools, the tests and the benchmark), so
/// that what tests and figures measure is what the game runs with.
#include <cstddef>

namespace ostrada::Memory {

/// The size from which the allocator maps a block of its own, so that freeing one gives it back to the system at once.
inline constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

/// The most room that a size which comes from outside (a reply's announced length, an archive entry's declared size)
/// has made at once. Past it, the room grows as the bytes come, so that a size that is only claimed costs little.
inline constexpr std::size_t kLargestReservation = std::size_t{64} << 20;

/// How many heaps the allocator keeps for the threads, at most: each reserves 64 MiB of address space.
inline constexpr int kHeaps = 2;

}  // namespace ostrada::Memory
