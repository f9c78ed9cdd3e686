#include <algorithm>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/files.h"
#include "support/program.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

using testing::HasSubstr;

/// The version code goes to the version server and into version.bin: a wrapped one would pass for an older package.
/// The packer refuses the same codes, in the same words.
TEST(Package, AVersionCodeThat32BitsCannotHoldIsABadPackageAndIsNotPacked) {
  struct Case {
    const char* code;
    int status;
  };
  for (const auto& [code, status] : {Case{"4294967298", 2}, Case{"99999999999", 2}, Case{"18446744073709551615", 2},
                                     Case{"-2147483649", 2}, Case{"2147483647", 1}}) {
    const TemporaryFolder folder;
    for (const char* manifest : {"package/manifest.json", "source/manifest.json"})
      Files::Write(folder / manifest, fmt::format(R"({{"versionCode": {}}})", code));
    const ProgramRun run =
        RunProgram(fmt::format("cd {} && ostrada --no-draw --package package --data data --frames 1", folder.Path()));
    const ProgramRun pack = RunProgram(fmt::format("cd {} && ostrada-pack source packed", folder.Path()));
    EXPECT_EQ(run.status, status) << code << "\n" << run.output;
    EXPECT_EQ(pack.status, status == 2 ? 2 : 0) << code << "\n" << pack.output;
    if (status == 2) {
      for (const std::string& output : {run.output, pack.output}) {
        EXPECT_THAT(output, HasSubstr("manifest.json needs a whole number \"versionCode\" that 32 bits hold")) << code;
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
      }
    } else {
      EXPECT_THAT(run.output, HasSubstr("no scene \"videoStart\"")) << "the manifest was taken";
    }
  }
}

}  // namespace
}  // namespace ostrada
