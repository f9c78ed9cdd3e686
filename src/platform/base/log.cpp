#include "platform/log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <new>

#include "platform/text.h"

namespace ostrada::Log {
namespace {

/// What starts each line of an entry after its first. The first never starts with white space, so the two cannot meet.
constexpr std::string_view kContinuation = "  ";

/// An error that is raised again and again, as by a script that fails in every frame, is written in full once; its
/// repeats are counted and told in one short line at most this often, so that they take a bounded share of the log.
constexpr auto kRepeatsToldEvery = std::chrono::seconds(5);
/// How many of the latest errors are remembered for that. One that is forgotten is written in full again.
constexpr std::size_t kErrorsRemembered = 16;
/// How much of the error's first line the line that counts its repeats quotes.
constexpr std::size_t kRepeatQuoteLimit = 160;

using Clock = std::chrono::steady_clock;

struct RecentError {
  Level level;
  std::string text;
  long untold = 0;  ///< Repeats since the entry or the last count.
  Clock::time_point told;
};

std::mutex output_mutex;
std::function<void(Level, std::string_view)> redirection;
std::atomic<int> uncaught_count;
std::mutex listener_mutex;
std::function<void(std::string_view)> uncaught_listener;
std::deque<RecentError> recent_errors;  ///< The latest last; under `output_mutex`.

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

/// Appends one line of a text with every byte that is not part of valid UTF-8 escaped as \xNN, and every character
/// that could end a line, start one or rewrite what a terminal shows: the controls as \xNN, save a tab, and the
/// controls U+0080 to U+009F and the line and paragraph separators as \uNNNN.
void AppendShown(std::string& shown, std::string_view line) {
  for (std::size_t position = 0; position < line.size();) {
    const std::size_t start = position;
    const char32_t character = NextCharacter(line, position);
    const bool malformed = character == kReplacementCharacter && position - start == 1;  // the character itself is 3
    if (malformed || (character < 0x20 && character != '\t') || character == 0x7F) {
      shown += Escaped(static_cast<unsigned char>(line[start]));
    } else if ((character >= 0x80 && character <= 0x9F) || character == 0x2028 || character == 0x2029) {
      shown += fmt::format("\\u{:04X}", static_cast<std::uint32_t>(character));
    } else {
      shown += line.substr(start, position - start);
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

/// The text cut to at most `limit` bytes, never inside a character.
std::string_view CutAt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

/// Under `output_mutex`.
void WriteLines(Level level, std::string_view shown) {
  // Every line carries the level, so that filtering the output keeps an entry whole.
  std::string lines;
  for (std::string_view line : Split(shown, '\n')) lines.append(Prefix(level)).append(line).push_back('\n');
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  std::fflush(stdout);
}

/// Under `output_mutex`. The count is an entry of the error level, never an uncaught one: each repeat was counted as
/// uncaught when it came.
void TellRepeats(RecentError& error, Clock::time_point now) {
  if (error.untold == 0) return;
  const std::string_view first_line = Split(error.text, '\n').front();
  const std::string_view quote = CutAt(first_line, kRepeatQuoteLimit);
  WriteLines(Level::Error,
             Shown(fmt::format("the same error {} time{} more: {}{}", error.untold, error.untold == 1 ? "" : "s", quote,
                               quote.size() < first_line.size() ? "…" : "")));
  error.untold = 0;
  error.told = now;
}

/// Under `output_mutex`: the counts whose time has come, or with `all` every count.
void TellDueRepeats(Clock::time_point now, bool all) {
  for (RecentError& error : recent_errors) {
    if (all || now - error.told >= kRepeatsToldEvery) TellRepeats(error, now);
  }
}

/// Under `output_mutex`. True when the entry is a repeat of a recent error, which is then only counted.
bool IsRepeat(Level level, std::string_view text, Clock::time_point now) {
  if (level != Level::Error && level != Level::Uncaught) return false;
  const auto same = [&](const RecentError& error) { return error.level == level && error.text == text; };
  if (const auto recent = std::ranges::find_if(recent_errors, same); recent != recent_errors.end()) {
    ++recent->untold;
    if (now - recent->told >= kRepeatsToldEvery) TellRepeats(*recent, now);
    return true;
  }
  if (recent_errors.size() == kErrorsRemembered) {
    TellRepeats(recent_errors.front(), now);
    recent_errors.pop_front();
  }
  recent_errors.push_back({level, std::string(text), 0, now});
  return false;
}

/// At the end of the program, the repeats that have not been told yet.
struct RepeatsAtExit {
  ~RepeatsAtExit() {
    const std::scoped_lock lock(output_mutex);
    TellDueRepeats(Clock::now(), true);
  }
} repeats_at_exit;

}  // namespace

void Write(Level level, std::string_view text) {
  if (level == Level::Uncaught) NoteUncaught(text);
  const std::scoped_lock lock(output_mutex);
  if (redirection) return redirection(level, Shown(text));
  const auto now = Clock::now();
  TellDueRepeats(now, false);
  if (!IsRepeat(level, text, now)) WriteLines(level, Shown(text));  // a repeat is only counted, never shown
}

std::string Outside(std::string_view text) {
  const std::size_t size = text.size();
  text = CutAt(text, kOutsideTextLimit);
  std::string shown = ReplaceAll(text, "\n", Escaped('\n'));  // the writer escapes the rest
  if (size > kOutsideTextLimit) shown += fmt::format("… ({} bytes)", size);
  return shown;
}

std::string Reason(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return fmt::format("the system refused memory ({})", error.what());
  return error.what();
}

int UncaughtCount() { return uncaught_count; }

void SetUncaughtListener(std::function<void(std::string_view)> listener) {
  const std::scoped_lock lock(listener_mutex);
  uncaught_listener = std::move(listener);
}

void Redirect(std::function<void(Level, std::string_view)> sink) {
  const std::scoped_lock lock(output_mutex);
  TellDueRepeats(Clock::now(), true);  // where their errors went
  recent_errors.clear();
  redirection = std::move(sink);
}

}  // namespace ostrada::Log
