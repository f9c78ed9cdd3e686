#pragma once

/// Choices about memory that hold for the whole process: a program makes them at its start, before threads of its own,
/// and the game and the benchmark make the same ones, so that the figures measure what the game runs with.
namespace ostrada::Memory {

/// Has the allocator map each block of a mebibyte or more of its own, so that freeing one gives it back to
/// the system at once.
void MapLargeBlocksOfTheirOwn();

}  // namespace ostrada::Memory
