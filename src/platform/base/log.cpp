#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/text.h"

namespace ostrada::Log {
namespace {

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

}  // namespace

void Write(Level level, std::string_view text) {
  if (level == Level::Uncaught) NoteUncaught(text);
  const std::scoped_lock lock(output_mutex);
  if (redirection) return redirection(level, text);

  // Every line of a traceback carries the level, so that filtering the output keeps the entry whole.
  std::string lines;
  for (std::string_view line : Split(text, '\n')) lines.append(Prefix(level)).append(line).push_back('\n');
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
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = [&](std::size_t ahead) {
      return i + ahead < text.size() ? static_cast<unsigned char>(text[i + ahead]) : 0;
    };
    if (byte < 0x20 || byte == 0x7F) {
      shown += fmt::format("\\x{:02X}", byte);
    } else if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {  // the controls U+0080 to U+009F
      shown += fmt::format("\\u{:04X}", next(1));
      i += 1;
    } else if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {  // line and paragraph ends
      shown += fmt::format("\\u20{:02X}", next(2) - 0x80);
      i += 2;
    } else {
      shown.push_back(text[i]);
    }
  }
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
