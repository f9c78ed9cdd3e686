#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/settings.h"

namespace ostrada::Files {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPieceSize = 64 * 1024;

std::mutex state_mutex;
std::function<void(const std::string&)> change_hook;
std::set<std::string> temporaries_in_use;
std::optional<std::uint64_t> room_for_tests;

bool MeansDiskFull(const std::error_code& reason) {
  const bool from_the_system =
      reason.category() == std::generic_category() || reason.category() == std::system_category();
  return from_the_system && (reason.value() == ENOSPC || reason.value() == EDQUOT);
}

[[noreturn]] void Fail(std::string_view action, const std::string& path,
                       std::error_code reason = {errno, std::generic_category()}) {
  if (MeansDiskFull(reason)) throw DiskFull("cannot {} {}: {}", action, path, reason.message());
  throw Error("cannot {} {}: {}", action, path, reason.message());
}

/// `write`, on a disk that may be made smaller for a test.
ssize_t WriteSome(int descriptor, ByteView bytes) {
  std::size_t size = bytes.size();
  {
    const std::scoped_lock lock(state_mutex);
    if (room_for_tests) {
      if (*room_for_tests == 0) {
        errno = ENOSPC;
        return -1;
      }
      size = std::min<std::uint64_t>(size, *room_for_tests);
      *room_for_tests -= size;
    }
  }
  return write(descriptor, bytes.data(), size);
}

void BeforeChange(const std::string& path) {
  const std::scoped_lock lock(state_mutex);
  if (change_hook) change_hook(path);
}

/// The name is the same from run to run, so that what a killed run left behind is taken over by the next.
std::string ClaimTemporaryName(const std::string& path) {
  const std::scoped_lock lock(state_mutex);
  std::string name = path;
  name += Writer::kTemporaryMark;
  while (!temporaries_in_use.insert(name).second) name += '~';
  return name;
}

void ReleaseTemporaryName(const std::string& name) {
  const std::scoped_lock lock(state_mutex);
  temporaries_in_use.erase(name);
}

/// The path without its closing slashes, which would have a link taken for what it leads to.
std::string_view Itself(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return path;
}

/// Only a regular file has an end: a device such as /dev/zero could be read for ever, and opening a pipe waits for a
/// writer that may never come, so the file is opened without waiting and looked at before it is read.
std::FILE* OpenRegularFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) Fail("read", path);
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    throw Error("{} is not a file", path);
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(descriptor, "rb");
  if (!file) {
    const std::error_code reason(errno, std::generic_category());
    close(descriptor);
    Fail("read", path, reason);
  }
  return file;
}

template <class Buffer>
Buffer ReadWhole(const std::string& path, std::size_t limit = std::numeric_limits<std::size_t>::max(),
                 std::string_view setting = {}) {
  const auto too_long = [&] {
    if (setting.empty()) return Error("cannot read {}: it is longer than {} bytes", path, limit);
    return Error("cannot read {}: it is longer than the {} bytes that {} allows", path, limit, setting);
  };
  Buffer content;
  try {
    std::error_code unknown;
    if (const auto size = fs::file_size(path, unknown); !unknown) {
      if (size > limit) throw too_long();
      content.reserve(size);
    }
    ReadInPieces(path, [&](ByteView piece) {
      if (piece.size() > limit - content.size()) throw too_long();  // it has grown meanwhile
      content.insert(content.end(), piece.begin(), piece.end());
    });
  } catch (const std::bad_alloc& refusal) {
    throw Refused("cannot read {}: {}", path, Log::Reason(refusal));
  }
  return content;
}

}  // namespace

bool IsFile(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

bool IsLink(const std::string& path) {
  std::error_code ignored;
  return fs::is_symlink(Itself(path), ignored);
}

Bytes Read(const std::string& path) { return ReadWhole<Bytes>(path); }

std::string ReadText(const std::string& path) { return ReadWhole<std::string>(path); }

Bytes Read(const std::string& path, std::size_t limit, std::string_view setting) {
  return ReadWhole<Bytes>(path, limit, setting);
}

Bytes Read(const std::string& path, std::string_view setting) {
  return ReadWhole<Bytes>(path, Settings::Current().Limit(setting), setting);
}

std::string ReadText(const std::string& path, std::string_view setting) {
  return ReadWhole<std::string>(path, Settings::Current().Limit(setting), setting);
}

void ReadInPieces(const std::string& path, const std::function<void(ByteView)>& consume) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(path), std::fclose);
  std::uint8_t piece[kPieceSize];
  while (const std::size_t count = std::fread(piece, 1, sizeof piece, file.get())) consume({piece, count});
  if (std::ferror(file.get())) Fail("read", path);
}

std::vector<std::string> List(const std::string& folder) {
  std::vector<std::string> names;
  if (!IsFolder(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder));
  }
  std::ranges::sort(names);
  return names;
}

void CreateFolder(const std::string& path) {
  if (path.empty() || IsFolder(path)) return;
  BeforeChange(path);
  std::error_code error;
  fs::create_directories(path, error);
  if (error) Fail("create the folder", path, error);
}

void Delete(const std::string& path) {
  BeforeChange(path);
  std::error_code error;
  fs::remove_all(Itself(path), error);
  if (error) Fail("delete", path, error);
}

void Move(const std::string& from, const std::string& to) {
  BeforeChange(to);
  std::error_code error;
  fs::rename(Itself(from), Itself(to), error);
  if (error) Fail("move " + from + " to", to, error);
}

void Link(const std::string& target, const std::string& link) {
  BeforeChange(link);
  std::error_code ignored;  // what cannot go makes the link's creation fail, which says why
  fs::remove(Itself(link), ignored);
  std::error_code error;
  fs::create_symlink(target, Itself(link), error);
  if (error) Fail("write", link, error);
}

std::string Join(std::string_view folder, std::string_view name) {
  const fs::path inside = fs::path(name).lexically_normal();
  if (inside.empty() || inside.is_absolute() || *inside.begin() == ".." || inside == "." ||
      name.find('\0') != name.npos) {
    throw Error("the name \"{}\" does not lead to a place inside {}", name, folder);
  }
  return fs::path(folder) / inside;
}

std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

Writer::Writer(std::string path, const std::string& temporary_folder) : path_(std::move(path)) {
  CreateFolder(fs::path(path_).parent_path());
  if (!temporary_folder.empty()) CreateFolder(temporary_folder);
  BeforeChange(path_);
  temporary_ = ClaimTemporaryName(
      temporary_folder.empty() ? path_ : (fs::path(temporary_folder) / fs::path(path_).filename()).string());
  // What stands at that name is a killed run's, or was put there: a link there would lead the write out of the folder,
  // and a folder would refuse the file. So it goes, a folder with all it holds and a link without what it leads to,
  // and the file is made anew, which refuses whatever took its place in between.
  std::error_code ignored;  // what cannot go makes the file's creation fail, which says why
  fs::remove_all(temporary_, ignored);
  descriptor_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor_ < 0) {
    const std::error_code reason(errno, std::generic_category());
    ReleaseTemporaryName(temporary_);
    Fail("write", path_, reason);
  }
}

Writer::~Writer() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!committed_) unlink(temporary_.c_str());
  ReleaseTemporaryName(temporary_);
}

void Writer::Append(ByteView bytes) {
  BeforeChange(path_);
  while (!bytes.empty()) {
    const ssize_t written = WriteSome(descriptor_, bytes);
    if (written < 0 && errno != EINTR) Fail("write", path_);
    if (written > 0) bytes = bytes.subspan(written);
  }
}

void Writer::Commit() {
  BeforeChange(path_);
  if (close(std::exchange(descriptor_, -1)) != 0) Fail("write", path_);
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) Fail("write", path_);
  committed_ = true;
}

std::uint64_t Writer::RoomLeft() const {
  std::error_code unknown;
  const fs::space_info space = fs::space(fs::path(temporary_).parent_path(), unknown);
  const std::uint64_t room = unknown ? std::numeric_limits<std::uint64_t>::max() : space.available;
  const std::scoped_lock lock(state_mutex);
  return std::min(room, room_for_tests.value_or(room));
}

void Write(const std::string& path, ByteView bytes) {
  Writer writer(path);
  writer.Append(bytes);
  writer.Commit();
}

void Write(const std::string& path, std::string_view text) { Write(path, AsBytes(text)); }

void SetRoomForTests(std::optional<std::uint64_t> bytes) {
  const std::scoped_lock lock(state_mutex);
  room_for_tests = bytes;
}

void SetChangeHook(std::function<void(const std::string&)> hook) {
  const std::scoped_lock lock(state_mutex);
  change_hook = std::move(hook);
}

}  // namespace ostrada::Files
