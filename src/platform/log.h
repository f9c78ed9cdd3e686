#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

/// The engine's log. Any thread may write to it. A text that comes from outside is passed as an argument, never as the
/// format: `Log::Info("{}", text)`.
///
/// An entry is written as lines, so that nothing within a text, whatever it holds, can pass for an entry of its own:
/// - its first line is the level's prefix ("warning: ", "error: ", none for information) and the text's first line,
///   which never starts with white space: a space or a tab there is escaped;
/// - each further line of the text (a traceback's, say) follows on a line that starts with the prefix and two spaces;
/// - in every line, a byte that is not part of valid UTF-8 is escaped as \xNN, and so is a character that could end a
///   line, start one or rewrite what a terminal shows: the controls as \xNN, save a tab within the line, and the
///   controls U+0080 to U+009F and the line and paragraph separators as \uNNNN.
///
/// On standard output, an error (or uncaught error) whose text is that of one of the latest few is not written again:
/// its repeats are counted, and told in one line of the error level, "the same error 59 times more: " and the start of
/// its first line, with the first entry a few seconds after the last such line, and at the end of the program.
namespace ostrada::Log {

/// What went wrong, in words: a refused allocation, whose own text names nothing, says so.
std::string Reason(const std::exception& error);

enum class Level {
  Info,
  Warning,
  Error,
  Uncaught,  ///< An exception that nothing handled. It makes the program's exit status 1.
};

/// Writes one entry, as said above, to standard output or to the sink that `Redirect` gave.
void Write(Level level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

inline void Uncaught(const std::exception& error) { Write(Level::Uncaught, Reason(error)); }

/// How many uncaught errors this process has logged.
int UncaughtCount();

/// Also tells `listener` of each uncaught error, one at a time, on the thread that logs it. It must not log an uncaught
/// error itself. An empty one ends that.
void SetUncaughtListener(std::function<void(std::string_view text)> listener);

/// Sends the log to `sink`, one entry at a time, instead of standard output: its lines as they would be written, joined
/// by line feeds, without the level's prefix. A sink gets every entry, repeats too. An empty sink restores standard
/// output.
void Redirect(std::function<void(Level, std::string_view)> sink);

/// Text from outside (a reply, an address, a name read from data) as it may stand within an entry's line: a text longer
/// than `kOutsideTextLimit` bytes is cut there, with its length noted, and a line feed is escaped as \x0A, so that it
/// stays on the line of the words around it. `Log::Warning("no address in {}", Log::Outside(reply))`.
inline constexpr std::size_t kOutsideTextLimit = 4096;
std::string Outside(std::string_view text);

/// A flag as log lines spell it.
constexpr std::string_view Flag(bool value) { return value ? "True" : "False"; }

}  // namespace ostrada::Log
