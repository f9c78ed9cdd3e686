#include "platform/memory.h"

#include <malloc.h>

namespace ostrada::Memory {
namespace {

/// Made while the program is loaded, before `main` and any thread of its own.
[[maybe_unused]] const bool kAllocatorChosen = [] {
  // Left to itself, the allocator raises the size from which it maps a block of its own to that of the largest block
  // freed so far. Replies of a few mebibytes then stay in the heap of each worker that received them, after they have
  // been freed: 50 replies of 16 MiB, held at most 256 MiB at a time, left 1.4 GB resident. A fixed size keeps such
  // blocks mapped, and so given back.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock));
  // Left to itself, it also gives each thread that allocates a heap of its own, up to eight for each core, and each
  // reserves 64 MiB of address space: 13 threads of the game took 670 MB of it. Under a limit of address space, that
  // left the game no room for what it holds. Its threads do little besides waiting.
  mallopt(M_ARENA_MAX, kHeaps);
  return true;
}();

}  // namespace
}  // namespace ostrada::Memory
