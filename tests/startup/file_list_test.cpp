#include "startup/file_list.h"

#include <gmock/gmock.h>

#include "platform/error.h"

namespace ostrada {
namespace {

TEST(FileList, WritesBackWhatItReadAlsoFromListsThatWereJoined) {
  // The lists that were joined kept their byte order marks: they are no part of a name.
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const FileList list(fmt::format("{0}a.txt|m1|1.0.2\r\n\n{0}b.lua||3\n{0}{0}c|m2|4\n", kMark));
  EXPECT_EQ(list.ToText(), "a.txt|m1|1.0.2\nb.lua||3\nc|m2|4\n");
  EXPECT_EQ(FileList(list.ToText()).ToText(), list.ToText());
}

TEST(FileList, ABadLineIsAnError) {
  for (const char* text : {"a.txt|m1\n", "a|m|1\na|m|2\n", "a|m|x.1\n"}) {
    EXPECT_THROW(FileList{text}, Error) << text;
  }
}

}  // namespace
}  // namespace ostrada
