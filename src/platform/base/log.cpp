#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/text.h"

namespace ostrada::Log {
namespace {

/// What starts each line of an entry after its first. The first never starts with white space, so the two cannot meet.
constexpr std::string_view kContinuation = "  ";

std::mutex output_mutex;
std::function<void(Level, std::string_view)> redirection;
std::atomic<int> uncaught_count;
std::mutex listener_mutex;
std::function<void(std::string_view)> uncaught_listener;

void NoteUncaught(std::string_view text) {
  ++uncaught_count;
  const std::scoped_lock lock(listener_mutex);
  if (uncaught_listener) uncaught_listener(text);
}

std::string_view Prefix(Level level) {
  if (level == Level::Info) return "";
  return level == Level::Warning ? "warning: " : "error: ";
}

/// A byte as an escape shows it.
std::string Escaped(unsigned char byte) { return fmt::format("\\x{:02X}", byte); }

/// Appends one line of a text with every character that could end a line, start one or rewrite what a terminal shows
/// escaped: the controls as \xNN, save a tab, and the controls U+0080 to U+009F and the line and paragraph separators
/// as \uNNNN.
void AppendShown(std::string& shown, std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const auto next = [&](std::size_t ahead) {
      return i + ahead < line.size() ? static_cast<unsigned char>(line[i + ahead]) : 0;
    };
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
      shown += Escaped(byte);
    } else if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
      shown += fmt::format("\\u{:04X}", next(1));
      i += 1;
    } else if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
      shown += fmt::format("\\u20{:02X}", next(2) - 0x80);
      i += 2;
    } else {
      shown.push_back(line[i]);
    }
  }
}

/// The entry as its lines show it, without the level's prefix: the text's first line, and each further one after
/// `kContinuation`.
std::string Shown(std::string_view text) {
  const std::vector<std::string_view> lines = Split(text, '\n');
  std::string shown;
  shown.reserve(text.size());
  std::string_view first = lines.front();
  if (first.starts_with(' ') || first.starts_with('\t')) {
    shown += Escaped(first.front());
    first.remove_prefix(1);
  }
  AppendShown(shown, first);
  for (std::size_t i = 1; i < lines.size(); ++i) AppendShown(shown.append("\n").append(kContinuation), lines[i]);
  return shown;
}

}  // namespace

void Write(Level level, std::string_view text) {
  if (level == Level::Uncaught) NoteUncaught(text);
  const std::string shown = Shown(text);
  const std::scoped_lock lock(output_mutex);
  if (redirection) return redirection(level, shown);

  // Every line carries the level, so that filtering the output keeps an entry whole.
  std::string lines;
  for (std::string_view line : Split(shown, '\n')) lines.append(Prefix(level)).append(line).push_back('\n');
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  std::fflush(stdout);
}

std::string Outside(std::string_view text) {
  const std::size_t size = text.size();
  if (size > kOutsideTextLimit) {
    std::size_t cut = kOutsideTextLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    text = text.substr(0, cut);
  }
  std::string shown = ReplaceAll(text, "\n", Escaped('\n'));  // the writer escapes the rest
  if (size > kOutsideTextLimit) shown += fmt::format("… ({} bytes)", size);
  return shown;
}

int UncaughtCount() { return uncaught_count; }

void SetUncaughtListener(std::function<void(std::string_view)> listener) {
  const std::scoped_lock lock(listener_mutex);
  uncaught_listener = std::move(listener);
}

void Redirect(std::function<void(Level, std::string_view)> sink) {
  const std::scoped_lock lock(output_mutex);
  redirection = std::move(sink);
}

}  // namespace ostrada::Log
