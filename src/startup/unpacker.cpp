/*
 * Writes archive entries one at a time under a folder, and holds the file list back until the end.
 * Each call for an entry remembers a failed write by name; the closing call then writes the list
 * with those names marked as missing, so it must come after the last entry.
 */
#include "startup/unpacker.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/http.h"
#include "startup/file_list.h"

namespace ostrada {
namespace {

std::string_view WithoutLeadingSlash(std::string_view name) {
  return name.starts_with('/') || name.starts_with('\\') ? name.substr(1) : name;
}

/// A failure of one entry is that entry's, and the next may follow.
template <class Step>
bool Try(Step step) {
  return TryStep(step,
                 [](const Error& error) { Log::Error("[ZipUtility.UnzipFile]: {}", Log::Outside(error.what())); });
}

}  // namespace

Unpacker::Unpacker(Bytes archive, const std::string& password, std::string folder, std::stop_token stop)
    : archive_(std::move(archive), password), folder_(std::move(folder)), stop_(std::move(stop)) {}

std::string Unpacker::TargetOf(const std::string& folder, std::string_view name) {
  return Files::Join(folder, WithoutLeadingSlash(name));
}

void Unpacker::Unpack(std::size_t index) {
  const std::string name = archive_.EntryName(index);
  std::string target;
  // An empty name or a lone slash would mean the folder itself, so it is skipped and does not
  // count as failed.
  if (WithoutLeadingSlash(name).empty() || !Try([&] { target = TargetOf(folder_, name); })) return;
  if (target == Files::Join(folder_, FileList::kFileName)) {
    list_entry_ = index;
    return;
  }

  const bool written = Try([&] {
    if (name.ends_with('/')) return Files::CreateFolder(target);
    Files::Writer file(target);
    archive_.ReadInPieces(index, [&](ByteView piece) {
      // A large entry takes seconds to write, which a quit does not wait for.
      if (stop_.stop_requested()) throw Error("cannot unpack {}: the game is quitting", name);
      file.Append(piece);
    });
    // Reached only once all pieces are appended. An error before this point skips the commit, and
    // the name goes into `failed_`.
    file.Commit();
  });
  if (!written) failed_.push_back(name);
}

void Unpacker::Finish() {
  if (!list_entry_) return;
  Try([&] {
    std::string text(AsText(archive_.Read(*list_entry_, Http::kTextReplySetting)));
    // With no failures the list is written exactly as the archive holds it, without being parsed.
    if (!failed_.empty()) {
      FileList list(text);
      for (const std::string& name : failed_) list.MarkAsMissing(name);
      text = list.ToText();
    }
    Files::Write(Files::Join(folder_, FileList::kFileName), text);
  });
}

}  // namespace ostrada
