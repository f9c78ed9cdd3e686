#include "startup/file_list.h"

#include <gmock/gmock.h>

#include "platform/error.h"

namespace ostrada {
namespace {

TEST(FileList, WritesBackWhatItReadAlsoFromListsThatWereJoined) {
  // The second list kept its byte order mark: it marks no part of a name.
  const FileList list(
      "\xEF\xBB\xBF"
      "a.txt|m1|1.0.2\r\n\n\xEF\xBB\xBF"
      "b.lua||3\n");
  EXPECT_EQ(list.ToText(), "a.txt|m1|1.0.2\nb.lua||3\n");
  EXPECT_EQ(FileList(list.ToText()).ToText(), list.ToText());
}

TEST(FileList, ABadLineIsAnError) {
  for (const char* text : {"a.txt|m1\n", "a|m|1\na|m|2\n", "a|m|x.1\n"}) {
    EXPECT_THROW(FileList{text}, Error) << text;
  }
}

}  // namespace
}  // namespace ostrada
