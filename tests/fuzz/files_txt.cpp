// "files.txt", as the unpacker reads it from the data folder and the package: a malformed list is an `Error`, and
// one that reads is written back without losing a line.

#include "fuzz/fuzz_input.h"
#include "platform/error.h"
#include "startup/file_list.h"

using namespace ostrada;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FileList list;
  try {
    list = FileList(AsText(ByteView(data, size)));
  } catch (const Error&) {
    return 0;
  }
  const FileList again(list.ToText());
  Require(again.Entries().size() == list.Entries().size(), "the list written back has every line");
  for (const auto& [name, entry] : list.Entries()) {
    const FileList::Entry* found = again.Entries().Find(name);
    Require(found && found->md5 == entry.md5 && found->version == entry.version,
            "each line is written back as it was read");
  }
  if (!list.Entries().empty()) list.MarkAsMissing(list.Entries().begin()->first);
  return 0;
}
