#include "support/program.h"

#include <algorithm>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/files.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

using testing::HasSubstr;

TEST(Program, BadInputEndsWithStatus2AndOneLineThatSaysWhatToMend) {
  const TemporaryFolder folder;
  Files::Write(folder / "typo.json", R"({"servers": {"verison": "x"}})");
  Files::Write(folder / "cut.json", R"({"package": {"archivePassword": "secret)");
  Files::Write(folder / "kind.json", R"({"limits": {"textReply": "16 MiB"}})");
  Files::Write(folder / "fraction.json", R"({"limits": {"textReply": 1.5}})");
  for (const auto& [options, complaint] : {std::pair{"--fast", "--fast"},
                                           {"--platform toaster", "toaster"},
                                           {"--frames -1", "--frames"},
                                           {"--package .", "no manifest.json"},
                                           {"--settings none.json", "cannot read none.json"},
                                           {"--settings typo.json", "no setting \"servers.verison\""},
                                           {"--settings cut.json", "cut.json is malformed"},
                                           {"--settings kind.json", "\"limits.textReply\" must be a whole number"},
                                           {"--settings fraction.json", "\"limits.textReply\" must be a text"}}) {
    const ProgramRun run = RunProgram(fmt::format("cd {} && ostrada --no-draw --data data {}", folder.Path(), options));
    EXPECT_EQ(run.status, 2) << options;
    EXPECT_THAT(run.output, testing::AllOf(HasSubstr(complaint), testing::Not(HasSubstr("secret"))));
    EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
  }
}

TEST(Program, TheExitStatusTellsWhetherAnErrorWentUncaught) {
  for (const auto& [main, status] :
       {std::pair{"function Main() Tessaly.Util.LogError('handled') Engine.Application.Quit() end", 0},
        {"function Main() Engine.StartRoutine(error) Engine.Application.Quit() end", 1},
        {"function Main(", 1}}) {
    const TemporaryFolder folder;
    Files::Write(folder / "Main.lua", main);
    const ProgramRun run = RunProgram(fmt::format(
        "cd {} && cp -rL {}/sample-source source && cp Main.lua source/Assets/Lua && ostrada-pack source package && "
        "ostrada --no-draw --package package --data data",
        folder.Path(), Files::ProgramFolder()));
    EXPECT_EQ(run.status, status) << run.output;
  }
}

/// The cold start is drawn for fifteen seconds of game time; the warm one drives the whole tour undrawn, which is
/// quick.
TEST(Program, TheSampleDrivesInTrafficFromAnEmptyDataFolderAndAgainWarm) {
  const TemporaryFolder folder;
  struct Start {
    std::string_view name, options;
    bool unpacks, tours;
  };
  for (const auto& [name, options, unpacks, tours] :
       {Start{"cold", "--headless --frames 900 --screenshot shot.png", true, false},
        Start{"warm", "--no-draw", false, true}}) {
    const ProgramRun run = RunProgram(fmt::format("cd {} && ostrada --data data {}", folder.Path(), options));
    EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::ContainsRegex("(^|\n)(error|warning): "))) << name;
    EXPECT_EQ(run.output.find("Load data.zip Succeed") != std::string::npos, unpacks) << name;
    if (tours) {
      EXPECT_THAT(run.output, testing::ContainsRegex("The drive ends after 60 seconds, [1-9][0-9]* cars"));
    }
  }
  EXPECT_TRUE(Files::IsFile(folder / "shot.png"));
}

}  // namespace
}  // namespace ostrada
