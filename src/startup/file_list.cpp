#include "startup/file_list.h"

#include "platform/error.h"
#include "platform/text.h"
#include "services/qn_utils.h"

namespace ostrada {

FileList::FileList(std::string_view text) {
  for (std::string_view line : SplitLines(text)) {
    // Lists that were joined keep their marks at the starts of lines, one or more; a name that began with one would
    // lose it when the list is written back and read again.
    while (WithoutByteOrderMark(line).size() < line.size()) line = WithoutByteOrderMark(line);
    if (line.empty()) continue;
    const auto fields = Split(line, '|');
    if (fields.size() < 3) throw Error("the line \"{}\" is not name|md5|version", line);
    QNUtils::compareVersion(fields[2], fields[2]);  // raises now what a comparison would raise later
    const std::string name(fields[0]);
    if (entries_.contains(name)) throw Error("{} is listed twice", name);
    entries_[name] = {std::string(fields[1]), std::string(fields[2])};
  }
}

void FileList::MarkAsMissing(const std::string& name) {
  if (!entries_.erase(name) && name.find_first_of("|\r\n") == name.npos) entries_[name] = {"", "0"};
}

std::string FileList::ToText() const {
  std::string text;
  for (const auto& [name, entry] : entries_) text += fmt::format("{}|{}|{}\n", name, entry.md5, entry.version);
  return text;
}

}  // namespace ostrada
