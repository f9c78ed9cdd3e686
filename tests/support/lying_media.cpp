#include "support/lying_media.h"

#include <algorithm>
#include <string_view>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/zip.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

constexpr std::size_t kBoxHeader = 8;

void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t number) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(number >> (24 - 8 * i));
}

std::uint32_t BigEndian(const Bytes& bytes, std::size_t at) {
  std::uint32_t number = 0;
  for (int i = 0; i < 4; ++i) number = number << 8 | bytes[at + i];
  return number;
}

std::uint32_t LittleEndian(const Bytes& bytes, std::size_t at, int width) {
  std::uint32_t number = 0;
  for (int i = width - 1; i >= 0; --i) number = number << 8 | bytes[at + i];
  return number;
}

Bytes Box(std::string_view type, ByteView body) {
  Bytes box(kBoxHeader + body.size());
  PutBigEndian(box, 0, static_cast<std::uint32_t>(box.size()));
  std::copy(type.begin(), type.end(), box.begin() + 4);
  std::copy(body.begin(), body.end(), box.begin() + kBoxHeader);
  return box;
}

/// The bytes as a zlib stream: the deflated data that `WriteZip` makes of them, under zlib's header and checksum.
Bytes ZlibStream(const Bytes& bytes) {
  constexpr std::size_t kMethodAt = 8, kCompressedSizeAt = 18, kNameSizeAt = 26, kLocalHeader = 30;
  constexpr std::uint32_t kDeflated = 8, kAdlerModulus = 65521;
  const Bytes archive = WriteZip({{"movie", bytes}});
  if (LittleEndian(archive, kMethodAt, 2) != kDeflated) throw Error("the movie box was stored, not deflated");
  const std::size_t data =
      kLocalHeader + LittleEndian(archive, kNameSizeAt, 2) + LittleEndian(archive, kNameSizeAt + 2, 2);
  Bytes stream = {0x78, 0x9C};
  stream.insert(stream.end(), archive.begin() + data,
                archive.begin() + data + LittleEndian(archive, kCompressedSizeAt, 4));
  std::uint32_t low = 1, high = 0;
  for (const std::uint8_t byte : bytes) {
    low = (low + byte) % kAdlerModulus;
    high = (high + low) % kAdlerModulus;
  }
  stream.resize(stream.size() + 4);
  PutBigEndian(stream, stream.size() - 4, high << 16 | low);
  return stream;
}

/// Puts a number into a table's fields, which follow its type: version and flags, then its own.
void PutInTable(Bytes& file, std::string_view table, std::size_t offset, std::uint32_t number) {
  PutBigEndian(file, AsText(file).find(table) + offset, number);
}

/// Makes the track's table claim that many samples, all in the track's one chunk.
void Claim(Bytes& file, std::string_view table, std::uint32_t samples) {
  if (table == "stsz") {
    PutInTable(file, "stsz", 8, 1);  // one size for every sample
    PutInTable(file, "stsz", 12, samples);
  } else if (table == "stts") {
    PutInTable(file, "stts", 12, samples);
  } else if (table == "stsc") {
    PutInTable(file, "stsc", 16, samples);
  } else if (table == "trun") {
    Bytes run(8);  // version and flags, then the count of samples
    PutBigEndian(run, 4, samples);
    const Bytes fragment = Box("moof", Box("traf", Box("trun", run)));
    file.insert(file.end(), fragment.begin(), fragment.end());
  } else {
    throw Error("no table {} to claim samples in", table);
  }
}

}  // namespace

Bytes ClaimingSamplesIn(std::string_view table, std::uint32_t samples) {
  Bytes file = Files::Read(TestData("upright.mp4"));
  Claim(file, table, samples);
  return file;
}

Bytes ReplayingSamples(std::uint32_t samples, std::uint32_t edits) {
  Bytes file = ClaimingSamples(samples);
  // The edit list's one entry, written again, in its box and in each box that holds that.
  const std::size_t list = AsText(file).find("elst") - 4, entries = list + kBoxHeader + 8, kEntry = 12;
  const Bytes entry(file.begin() + entries, file.begin() + entries + kEntry);
  PutBigEndian(file, list + kBoxHeader + 4, edits);
  for (std::uint32_t copy = 1; copy < edits; ++copy) file.insert(file.begin() + entries, entry.begin(), entry.end());
  const std::size_t added = (edits - 1) * kEntry;
  for (const std::string_view holder : {"moov", "trak", "edts", "elst"}) {
    const std::size_t at = AsText(file).find(holder) - 4;
    PutBigEndian(file, at, static_cast<std::uint32_t>(BigEndian(file, at) + added));
  }
  return file;
}

Bytes ClaimingSamples(std::uint32_t samples, MovieBox movie) {
  Bytes file = Files::Read(TestData("upright.mp4"));
  for (const std::string_view table : {"stsz", "stts", "stsc"}) Claim(file, table, samples);

  const std::size_t start = AsText(file).find("moov") - 4, size = BigEndian(file, start);
  if (movie == MovieBox::InFreeBox) std::copy_n("free", 4, file.begin() + start + 4);
  if (movie != MovieBox::Compressed) return file;

  // The compressed movie: which method, then the size that it inflates to and the stream.
  const Bytes original(file.begin() + start, file.begin() + start + size);
  Bytes compressed(4);
  PutBigEndian(compressed, 0, static_cast<std::uint32_t>(original.size()));
  const Bytes stream = ZlibStream(original);
  compressed.insert(compressed.end(), stream.begin(), stream.end());
  Bytes method = Box("dcom", AsBytes("zlib"));
  const Bytes data = Box("cmvd", compressed);
  method.insert(method.end(), data.begin(), data.end());
  const Bytes wrapped = Box("moov", Box("cmov", method));
  file.erase(file.begin() + start, file.begin() + start + size);
  file.insert(file.begin() + start, wrapped.begin(), wrapped.end());
  return file;
}

}  // namespace ostrada
