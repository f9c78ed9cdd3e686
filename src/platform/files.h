#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/error.h"

/// The file system. Paths are UTF-8 with forward slashes; a failure is an `Error` that names the path. Any thread.
namespace ostrada::Files {

/// A change that failed because the disk, or the user's share of it, is full. Unlike a bad name or a damaged file it
/// is no fault of the one thing being written: every write after it fails too, so work that writes ends at it.
class DiskFull : public Shortage {
 public:
  using Shortage::Shortage;
};

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
/// Whether the path is a link, whatever it leads to.
bool IsLink(const std::string& path);

/// Reads only a regular file, or a link to one: anything else (a folder, a device, a pipe) is an error that names it,
/// at once, for it might never end or never begin.
Bytes Read(const std::string& path);
std::string ReadText(const std::string& path);
/// The same, for what may be no longer than `limit` bytes: a longer file is an error, before it is read, that names
/// `setting` when the limit is a setting's.
Bytes Read(const std::string& path, std::size_t limit, std::string_view setting = {});
/// The same, within the limit that the setting `setting` holds.
Bytes Read(const std::string& path, std::string_view setting);
std::string ReadText(const std::string& path, std::string_view setting);

/// The setting that bounds a file of the package or of the data folder's own that is read whole into memory (a bundle,
/// an archive or an entry of one, a data file, the font).
inline constexpr std::string_view kFileInMemorySetting = "limits.fileInMemory";

/// Hands the file to `consume` piece by piece, for files too large to hold. Only a regular file, as for `Read`.
void ReadInPieces(const std::string& path, const std::function<void(ByteView)>& consume);

/// The files below `folder`, relative to it and sorted. A missing folder has none.
std::vector<std::string> List(const std::string& folder);

/// Makes the folder and its parents where they are missing.
void CreateFolder(const std::string& path);

/// Deletes a file, or a folder with all that it holds. A missing one is not an error. A link is deleted, never what it
/// leads to.
void Delete(const std::string& path);

/// Renames a file or folder, over whatever stands at the new name; both are on one disk.
void Move(const std::string& from, const std::string& to);

/// Puts a link at `link` that leads to `target`, in place of a file or link that stands there.
void Link(const std::string& target, const std::string& link);

/// Joins a name that comes from data to its folder. A name that is empty, absolute or leads out of it is an error.
std::string Join(std::string_view folder, std::string_view name);

/// The folder that holds the running program.
std::string ProgramFolder();

/// Writes a file whole or not at all: under a temporary name until `Commit` renames it. Makes the folder when missing.
/// Without a commit, an older file of that name stays as it was. A link at either name is replaced, never written
/// through, and whatever stands at the temporary name, a folder too, is removed first.
class Writer {
 public:
  /// What the temporary file's name adds to the file's.
  static constexpr std::string_view kTemporaryMark = ".partial";

  /// The temporary file is beside `path`, or in `temporary_folder` when one is given, which must be on the same disk:
  /// so that whoever empties that folder removes what a killed run left behind.
  explicit Writer(std::string path, const std::string& temporary_folder = {});
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer();

  void Append(ByteView bytes);
  void Commit();

  /// The bytes that the disk of the temporary file has left for it.
  std::uint64_t RoomLeft() const;
  /// Where the file waits until the commit.
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  std::string path_;
  std::string temporary_;
  int descriptor_ = -1;
  bool committed_ = false;
};

/// One `Writer`, start to finish.
void Write(const std::string& path, ByteView bytes);
void Write(const std::string& path, std::string_view text);

/// For tests: a disk that has room for only `bytes` more, from now on, for what a `Writer` appends; a write beyond that
/// fails as it would on a full disk, and `Writer::RoomLeft` says no more. Without a value, the disk's own room is all
/// there is.
void SetRoomForTests(std::optional<std::uint64_t> bytes);

/// Calls `hook` before every step that changes the disk. By throwing, a test makes that step fail.
void SetChangeHook(std::function<void(const std::string& path)> hook);

}  // namespace ostrada::Files
