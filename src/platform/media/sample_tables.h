#pragma once

#include "platform/bytes.h"

namespace ostrada {

/// Refuses an ISO media file (mp4, mov) whose sample tables claim more samples than it has bytes. The demuxer builds
/// an index entry for each sample that the tables claim, and an edit replays that index, so a file of a few hundred
/// bytes could claim gigabytes of index and seconds of work; any real sample takes at least a byte of the file.
///
/// The demuxer reads a table wherever it meets one among the boxes that it descends into, and applies it to the track
/// that it read last. So every box of those types in the file's metadata counts, in the order of the file, for the
/// last track before it; only the top-level boxes that the demuxer skips (media data and padding) are left out. A
/// "free" box counts too, since the demuxer takes one as the movie when it finds no other; and a compressed movie,
/// whose tables are known only once inflated, is refused.
void CheckSampleTables(ByteView file);

}  // namespace ostrada
