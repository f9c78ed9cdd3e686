#include "support/program.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <regex>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/zip.h"
#include "support/game.h"
#include "support/loopback_listener.h"
#include "support/temporary_folder.h"
#include "support/wait.h"
#include "ui/language/language_manager.h"

namespace ostrada {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(Program, BadInputEndsWithStatus2AndOneLineThatSaysWhatToMend) {
  const TemporaryFolder folder;
  Files::Write(folder / "typo.json", R"({"servers": {"verison": "x"}})");
  Files::Write(folder / "cut.json", R"({"package": {"archivePassword": "secret)");
  Files::Write(folder / "kind.json", R"({"limits": {"textReply": "16 MiB"}})");
  Files::Write(folder / "fraction.json", R"({"limits": {"textReply": 1.5}})");
  Files::Write(folder / "broken.json", R"({"servers": {"ver\u001b[2K\nerror: forged": "x"}})");
  Files::Write(folder / "group.json", R"({"limits": {"textReply": {}}})");
  Files::Write(folder / "negative.json", R"({"limits": {"repliesInMemory": -1}})");
  Files::Write(folder / "huge.json", "{}");
  std::filesystem::resize_file(folder / "huge.json", std::uintmax_t{100} << 30);  // sparse, so it takes no room
  const std::string source = Files::ProgramFolder() + "/sample-source";
  for (const auto& [options, complaint] : std::initializer_list<std::pair<std::string, std::string>>{
           {"--fast", "--fast"},
           {"--platform toaster", "toaster"},
           {"--frames -1", "--frames"},
           {"--package .", "no manifest.json"},
           {"--package " + source, source + " is a source folder: pack it first with build/ostrada-pack"},
           {"--settings none.json", "cannot read none.json"},
           {"--settings typo.json", "no setting \"servers.verison\""},
           {"--settings cut.json", "cut.json is malformed"},
           {"--settings kind.json", "\"limits.textReply\" must be a whole number"},
           {"--settings fraction.json", "\"limits.textReply\" must be a text"},
           {"--settings broken.json", "no setting \"servers.ver\\x1B[2K\\x0Aerror: forged\""},
           {"--platform 'toaster\x1B[2K\nerror: forged'", "toaster\\x1B[2K\\x0Aerror: forged"},
           {"--settings group.json", "\"limits.textReply\" must be a whole number"},
           {"--settings negative.json", "\"limits.repliesInMemory\" must be a whole number of 0 or more"},
           {"--settings huge.json", "cannot read huge.json: it is longer than"}}) {
    const ProgramRun run = RunProgram(fmt::format("cd {} && ostrada --no-draw --data data {}", folder.Path(), options));
    EXPECT_EQ(run.status, 2) << options;
    EXPECT_THAT(run.output, testing::AllOf(HasSubstr(complaint), testing::Not(HasSubstr("secret")),
                                           testing::Not(HasSubstr("\x1B"))));
    EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
  }
}

/// The defaults beside the program are settings as the overrides are: a copy of the program finds its own.
TEST(Program, ALimitBelow0IsBadInputInTheDefaultsToo) {
  const TemporaryFolder folder;
  const std::string program = Files::ProgramFolder() + "/ostrada";
  nlohmann::json defaults = nlohmann::json::parse(Files::ReadText(Files::ProgramFolder() + "/settings.json"));
  defaults["limits"]["repliesInMemory"] = -1;
  Files::Write(folder / "copy/settings.json", defaults.dump());
  std::filesystem::copy_file(program, folder / "copy/ostrada");
  std::filesystem::permissions(folder / "copy/ostrada", std::filesystem::status(program).permissions());
  const ProgramRun run =
      RunProgram(fmt::format("cd {} && copy/ostrada --no-draw --frames 0 --package {}/sample --data data",
                             folder.Path(), Files::ProgramFolder()));
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_THAT(run.output, HasSubstr("settings.json: \"limits.repliesInMemory\" must be a whole number of 0 or more"));

  const Game game;  // and what the host or a test sets
  EXPECT_THROW(Settings::Current().SetNumber("limits.repliesInMemory", -1), Error);
  EXPECT_EQ(Settings::Current().Limit("limits.repliesInMemory"), 268435456);
}

/// A run of no frames launches the game, and so says what its start says, before it quits.
TEST(Program, NoFramesLaunchAndQuitCleanly) {
  const TemporaryFolder folder;
  const ProgramRun run = RunProgram(fmt::format("cd {} && ostrada --no-draw --frames 0 --data data", folder.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, testing::AllOf(HasSubstr("StartScene Initialize\n"), HasSubstr("Post Http")));
}

/// The last frame of the limit is the quit that a wait for the outside hears, from its start.
TEST(Program, TheLastFrameOfTheLimitIsAQuitForEveryPart) {
  Game game({.frame_limit = 2});
  for (const bool last : {false, true}) {
    game.RunFrames(1);
    EXPECT_EQ(Application::IsQuitting(), last);
    EXPECT_EQ(Application::QuitToken().stop_requested(), last);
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

/// Whether a line of the output is a warning or an error that holds each of `words`.
bool WarnsOf(std::string_view output, std::initializer_list<std::string_view> words) {
  for (std::string_view line : Split(output, '\n')) {
    const bool is_warning = line.starts_with("warning: ") || line.starts_with("error: ");
    if (is_warning && std::ranges::all_of(words, [&](std::string_view word) { return line.find(word) != line.npos; }))
      return true;
  }
  return false;
}

TEST(Program, ALimitThatRefusesOneOfThePackagesFilesOrRepliesNamesItselfAndWhatItRefused) {
  const TemporaryFolder folder;
  const auto archive_size = std::filesystem::file_size(Files::ProgramFolder() + "/sample/assets/data.zip");
  struct Case {
    std::string setting, value, refused;
  };
  for (const auto& [setting, value, refused] :
       {Case{"textReply", "400", "builtin.bundle"}, Case{"bundleAssets", "1", "builtin.bundle"},
        Case{"repliesInMemory", "0", "the version check"},
        Case{"fileInMemory", std::to_string(archive_size - 1), "data.zip"}}) {
    Files::Write(folder / "limit.json", fmt::format(R"({{"limits": {{"{}": {}}}}})", setting, value));
    Files::Delete(folder / "data");
    const ProgramRun run = RunProgram(
        fmt::format("cd {} && ostrada --no-draw --frames 60 --data data --settings limit.json", folder.Path()));
    EXPECT_TRUE(WarnsOf(run.output, {"limits." + setting, refused})) << setting << "\n" << run.output;
  }
  // The package's own files are no downloads, which a smaller bound of their own holds.
  Files::Write(folder / "limit.json", fmt::format(R"({{"limits": {{"downloadInMemory": {}}}}})", archive_size - 1));
  Files::Delete(folder / "data");
  const ProgramRun run = RunProgram(
      fmt::format("cd {} && ostrada --no-draw --frames 60 --data data --settings limit.json", folder.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(WarnsOf(run.output, {"data.zip"})) << run.output;
}

/// Without room for the threads that it starts, the program still ends as a program does, and says what it lacked.
TEST(Program, AStartThatTheSystemRefusesAThreadOrMemoryRunsOrEndsWithStatus1SayingSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory takes more address space than the limit";
#endif
  const TemporaryFolder folder;
  for (const auto& [kibibytes, options] : {std::pair{"250000", "--no-draw --frames 60"},
                                           {"400000", "--no-draw --frames 60"},
                                           {"250000", "--headless --frames 1"},
                                           {"400000", "--headless --frames 1"}}) {
    const ProgramRun run =
        RunProgram(fmt::format("cd {} && rm -rf data && ulimit -v {} && exec ostrada {} --language en --data data",
                               folder.Path(), kibibytes, options));
    EXPECT_THAT(run.status, testing::AnyOf(0, 1)) << kibibytes << " " << options << "\n" << run.output;
    if (run.status == 1) {
      EXPECT_TRUE(WarnsOf(run.output, {"the system refused"})) << kibibytes << " " << options << "\n" << run.output;
      EXPECT_THAT(run.output, Not(HasSubstr("SERVER IS UNDER MAINTENANCE"))) << "a cause that is not one";
    }
    EXPECT_THAT(run.output, Not(HasSubstr("terminate called")));
    const ProgramRun next =
        RunProgram(fmt::format("cd {} && ostrada --no-draw --frames 60 --data data", folder.Path()));
    EXPECT_EQ(next.status, 0) << "what the refused start left in the data folder\n" << next.output;
  }
}

/// The cached file list is read whole; memory refused for it is the device's shortage, which unpacking everything again
/// would meet too, not damage. The list is a sparse file, so it takes no room on the disk.
TEST(Program, ACachedFileListThatTheSystemHasNoMemoryForEndsTheStartAndIsNotCalledDamaged) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory takes more address space than the limit";
#endif
  const TemporaryFolder folder;
  ASSERT_EQ(RunProgram(fmt::format("cd {} && ostrada --no-draw --frames 60 --data data", folder.Path())).status, 0);
  Files::Write(folder / "large.json", R"({"limits": {"textReply": 8589934592}})");
  std::filesystem::resize_file(folder / "data/tessaly/files.txt", std::uintmax_t{4} << 30);
  const ProgramRun run = RunProgram(fmt::format(
      "cd {} && ulimit -v 1500000 && exec ostrada --no-draw --frames 60 --data data --settings large.json --language en",
      folder.Path()));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(WarnsOf(run.output, {"files.txt", "the system refused memory"})) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("damaged")));
  EXPECT_THAT(run.output, Not(HasSubstr("Load data.zip Succeed")));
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

/// Makes `folder`/package from the sample with `lua` appended to the script file `script`.
void PackSampleWith(const TemporaryFolder& folder, std::string_view script, std::string_view lua) {
  Files::Write(folder / "more.lua", lua);
  const ProgramRun pack = RunProgram(fmt::format(
      "cd {} && cp -rL {}/sample-source source && cat more.lua >> source/Assets/Lua/{} && ostrada-pack source package",
      folder.Path(), Files::ProgramFolder(), script));
  ASSERT_EQ(pack.status, 0) << pack.output;
}

/// Asks the run to quit, by `ask` or by the script that is quitting already, and finishes it: however the quit comes,
/// the run ends within `kQuitWithin` of it.
ProgramRun FinishWithinTheQuitsBound(RunningProgram& program, const std::function<void()>& ask = {},
                                     std::string_view moment = "") {
  const auto asked = std::chrono::steady_clock::now();
  if (ask) ask();
  ProgramRun run = program.Finish();
  EXPECT_LT(run.ended - asked, kQuitWithin) << moment;
  return run;
}

/// An advert's index that names one asset a million times, which closing the bundle once took minutes to go through.
TEST(Program, AQuitAfterAnAdvertThatListsOneAssetOverAndOverEndsAtOnce) {
  const TemporaryFolder folder;
  PackSampleWith(folder, "Main.lua", R"(
    local main = Main
    function Main()
      main()
      local adverts, record = VELK.VelkManager.Instance, VELK.VelkData.New()
      record.videoUrl = URLManager.Instance.URL .. '/adverts/many'
      adverts:Add(record)
      adverts:PreLoad()
      Engine.StartRoutine(function()
        while not adverts.IsLoadComplete do Engine.Wait() end
        print('the advert has loaded')
        Engine.Application.Quit()
      end)
    end)");
  constexpr int kListed = 1 << 20;
  std::string index = R"({"assets": [)";
  for (int i = 0; i < kListed; ++i) index += i ? R"(,"card.txt")" : R"("card.txt")";
  Files::Write(folder / "package/adverts/many",
               WriteZip({{"bundle.json", ToBytes(index + "]}")}, {"card.txt", ToBytes("buy tyres")}}));
  Files::Write(folder / "many.json", fmt::format(R"({{"limits": {{"bundleAssets": {}}}}})", kListed));

  RunningProgram program(
      fmt::format("cd {} && exec ostrada --no-draw --package package --data data --settings many.json", folder.Path()));
  ASSERT_TRUE(program.AwaitLine("the advert has loaded")) << program.Finish().output;
  EXPECT_EQ(FinishWithinTheQuitsBound(program).status, 0);
}

/// Each run starts cold, so that one moment falls in the unpack. The first falls while the program is still making
/// its window, which only a run that asks for one does. Some senders signal twice at once, to the program and to its
/// group; the last case sends the second while the quit is under way. A version query that is never answered is given
/// up at the quit, well before its time-out.
TEST(Program, OneSignalAtAnyMomentEndsTheRunAsAQuitDoes) {
  const TemporaryFolder folder;
  PackSampleWith(folder, "Logic/Game.lua", "function Game.Destory() print('Game.Destory') end");
  const LoopbackListener silent;  // takes the version query, and never answers it
  Files::Write(folder / "silent.json",
               fmt::format(R"({{"servers": {{"version": "http://{}:{}"}}}})", silent.Host(), silent.Port()));
  struct Moment {
    std::string_view line, options;
    int signal;
    bool game_has_started;
    bool twice = false;  ///< at once, as a sender does that signals the program and then its group
    std::string_view says = "";
  };
  for (const auto& [line, options, signal, game_has_started, twice, says] :
       {Moment{"There is no display", "", SIGTERM, false},
        {"Post Http", "--headless", SIGINT, false},
        {"Post Http", "--headless --settings silent.json", SIGTERM, false, false, "The request was cancelled"},
        {"Load data.zip Succeed", "--headless", SIGTERM, false},
        {"World: ", "--headless", SIGTERM, true},
        {"World: ", "--headless", SIGINT, true, true}}) {
    Files::Delete(folder / "data");
    Files::Delete(folder / "shot.png");
    RunningProgram program(
        fmt::format("cd {} && exec env -u DISPLAY -u WAYLAND_DISPLAY ostrada --package package --data data "
                    "--screenshot shot.png {}",
                    folder.Path(), options));
    ASSERT_TRUE(program.AwaitLine(line)) << line << "\n" << program.Finish().output;
    const ProgramRun run = FinishWithinTheQuitsBound(
        program,
        [&, signal = signal, twice = twice] {
          program.Signal(signal);
          if (!twice) return;
          ASSERT_TRUE(Eventually([&] { return !program.IsPending(signal); }));  // or the two would be one
          program.Signal(signal);
        },
        line);
    EXPECT_EQ(run.status, 0) << line << "\n" << run.output;
    EXPECT_TRUE(Files::IsFile(folder / "shot.png")) << line;
    EXPECT_EQ(run.output.find("Game.Destory") != std::string::npos, game_has_started) << line;
    EXPECT_THAT(run.output, HasSubstr(says)) << line;
  }
}

/// The first start unpacks an entry of 512 MiB, which takes a while to write. A signal while it is written ends the
/// entry there, and leaves neither it nor its part.
TEST(Program, ASignalDuringTheUnpackOfALargeEntryEndsItAndKeepsNoPartOfIt) {
  const TemporaryFolder folder;
  PackSampleWith(folder, "Logic/Game.lua", "");
  Files::Write(folder / "package/assets/data.zip",
               WriteZip({{"lua/", {}}, {"lua/large.bin", Bytes(std::size_t{512} << 20)}}));
  RunningProgram program(fmt::format("cd {} && exec ostrada --no-draw --package package --data data", folder.Path()));
  ASSERT_TRUE(program.AwaitLine("Load data.zip Succeed")) << program.Finish().output;
  ASSERT_TRUE(Eventually([&] { return !Files::List(folder / "data/tessaly/lua").empty(); }));
  const ProgramRun run = FinishWithinTheQuitsBound(program, [&] { program.Signal(SIGTERM); });
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(Files::List(folder / "data/tessaly/lua"), testing::IsEmpty());
  EXPECT_THAT(run.output, Not(HasSubstr("解压完成"))) << "the unpack was ended, not finished";
}

/// The server never answers, and the request would wait for 100 seconds.
TEST(Program, ASignalEndsARequestThatAScriptWaitsForAndTheScriptGetsTheFailure) {
  const TemporaryFolder folder;
  const LoopbackListener silent;
  PackSampleWith(folder, "Logic/Game.lua",
                 fmt::format("function Game.OnInitOK() print('asking') "
                             "print('answer: ' .. HttpClient.GetWebRequestEx('http://{}:{}/')) end",
                             silent.Host(), silent.Port()));
  RunningProgram program(fmt::format("cd {} && exec ostrada --no-draw --package package --data data", folder.Path()));
  ASSERT_TRUE(program.AwaitLine("asking")) << program.Finish().output;
  const ProgramRun run = FinishWithinTheQuitsBound(program, [&] { program.Signal(SIGTERM); });
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("answer: The request was cancelled"));
}

/// Takes `count` requests at once, then answers them one after another with the same reply of `size` bytes: so each
/// reply is received alone, by a worker of its own.
class OneReplyAtATime {
 public:
  OneReplyAtATime(int count, std::size_t size) : body_(size, 'x') {
    replying_ = std::async(std::launch::async, [this, count] {
      std::vector<int> connections;
      for (int connection; std::ssize(connections) < count && (connection = listener_.Accept()) >= 0;) {
        ReadRequestHead(connection);
        connections.push_back(connection);
      }
      for (const int connection : connections) Reply(connection);
    });
  }

  std::string Address() const { return fmt::format("http://{}:{}/", listener_.Host(), listener_.Port()); }

 private:
  void Reply(int connection) const {
    const std::string head =
        fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", body_.size());
    SendAll(connection, head);
    SendAll(connection, body_);
    close(connection);
  }

  const std::string body_;
  LoopbackListener listener_;
  std::future<void> replying_;
};

/// Replies take their memory from one total while they are held. What they give back must leave the process too: the
/// allocator would otherwise keep what each worker received.
TEST(Program, ManyLargeRepliesTakeTheProgramToLessThanAGibibyte) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps freed memory back on purpose, so the peak is its own";
#endif
  constexpr int kReplies = 50;
  constexpr std::size_t kGibibyteInKib = 1 << 20;
  const TemporaryFolder folder;
  const OneReplyAtATime server(kReplies, (std::size_t{16} << 20) - 1);
  PackSampleWith(folder, "Logic/Game.lua",
                 fmt::format(R"(
    function Game.OnInitOK()
      local replies = 0
      for i = 1, {0} do
        HttpClient.GetWebRequest('{1}', function()
          replies = replies + 1
          if replies < {0} then return end
          for line in io.lines('/proc/self/status') do
            if line:find('^VmHWM') then print('peak ' .. line:match('%d+') .. ' kB') end
          end
          Engine.Application.Quit()
        end)
      end
    end)",
                             kReplies, server.Address()));
  const ProgramRun run =
      RunProgram(fmt::format("cd {} && ostrada --no-draw --package package --data data", folder.Path()));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::size_t peak = run.output.find("peak ");
  ASSERT_NE(peak, std::string::npos) << run.output;
  EXPECT_LT(std::stoul(run.output.substr(peak + 5)), kGibibyteInKib) << run.output.substr(peak, 20);
}

TEST(Program, AHeadlessRunWhoseStartFailsSaysSoAfterTheErrorAndEndsWithStatus1) {
  struct Failure {
    std::string_view script, lua, options, error;
  };
  for (const auto& [script, lua, options, error] :
       {Failure{"Logic/Game.lua", "function Game.OnInitOK() error('no road today') end", "--package package",
                "no road today"},
        {"Main.lua", "function Main(", "--package package", "Main.lua"},
        {"", "", "--offline", "The server connection failed"},
        {"", "", "--package bare", "no scene \"videoStart\""}}) {
    const TemporaryFolder folder;
    Files::Write(folder / "bare/manifest.json", R"({"versionCode": 1})");
    if (!script.empty()) PackSampleWith(folder, script, lua);
    const ProgramRun run = RunProgram(fmt::format("cd {} && ostrada --no-draw --data data {}", folder.Path(), options));
    EXPECT_EQ(run.status, 1) << error << "\n" << run.output;
    const std::size_t said = run.output.find("\nerror: start-up failed");
    if (said == std::string::npos) {
      ADD_FAILURE() << "no line says that start-up failed: " << error << "\n" << run.output;
      continue;
    }
    EXPECT_LT(run.output.find(error), said) << error;
    EXPECT_EQ(run.output.find("stack traceback:", said), std::string::npos) << "it goes before\n" << run.output;
  }
}

/// What a setting, an option or a script's error says reaches the log as it is, but none of its lines can pass for an
/// entry, and no control character reaches the terminal. A traceback's lines follow its error's, indented.
TEST(Program, NoSettingOptionOrScriptErrorCanForgeALineOfTheLog) {
  const TemporaryFolder folder;
  PackSampleWith(folder, "Main.lua",
                 "function Main() Engine.StartRoutine(function() error('flat tyre\\27[2K\\nerror: forged') end) "
                 "Engine.Application.Quit() end");
  Files::Write(folder / "forged.json", R"({"servers": {"version": "http://127.0.0.1:1/\u001b[2K\nerror: forged"}})");
  struct Run {
    std::string options, shown;
  };
  for (const auto& [options, shown] : {
           Run{"--data data --settings forged.json",
               "http://127.0.0.1:1/\\x1B[2K\n  error: forged/version/getVersionUrl"},
           Run{"--data 'data\x1B[2K\nerror: forged'", "/data\\x1B[2K\n  error: forged/tessaly/"},
           Run{"--data data --package package",
               "flat tyre\\x1B[2K\nerror:   error: forged\nerror:   stack traceback:\nerror:   \t[C]: in function "
               "'error'\n"},
       }) {
    const ProgramRun run = RunProgram(fmt::format("cd {} && ostrada --no-draw --frames 60 {}", folder.Path(), options));
    EXPECT_THAT(run.output, HasSubstr(shown)) << options << "\n" << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::ContainsRegex("(^|\n)error: forged"))) << options;
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos) << options;
  }
}

/// A pipe that nobody writes would hold the start for good, and a folder or a device is no file either.
TEST(Program, AFileThatTheSettingsNameIsReadOnlyWhenItIsARegularFile) {
  const TemporaryFolder folder;
  PackSampleWith(folder, "Main.lua",
                 "function Main() print(Engine.GameObject.New('t', "
                 "Engine.RectTransform):AddComponent(Engine.Text).preferredWidth) end");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("fifo", folder / "link");
  Files::CreateFolder(folder / "folder");
  struct Case {
    std::string options, complaint;
    int status;
  };
  for (const auto& [options, complaint, status] : {
           Case{"--settings fifo", "fifo is not a file", 2},
           Case{"--settings link", "link is not a file", 2},
           Case{"--settings folder.json", "folder is not a file", 1},
           Case{"--settings fifo.json", "fifo is not a file", 1},
       }) {
    Files::Write(folder / "fifo.json", R"({"ui": {"font": "fifo"}})");
    Files::Write(folder / "folder.json", R"({"ui": {"font": "folder"}})");
    RunningProgram program(fmt::format("cd {} && exec ostrada --no-draw --frames 60 --package package --data data {}",
                                       folder.Path(), options));
    ASSERT_TRUE(Eventually([&] { return program.HasEnded(); })) << options;
    const ProgramRun run = program.Finish();
    EXPECT_EQ(run.status, status) << options << "\n" << run.output;
    EXPECT_THAT(run.output, HasSubstr(complaint)) << options;
  }
}

/// Each target that starts a game makes a temporary folder for it, which its replay ends with the game.
TEST(FuzzReplay, LeavesNothingInTheTemporaryFolder) {
  const TemporaryFolder folder;
  Files::Write(folder / "input", "");
  Files::CreateFolder(folder / "temporary");
  for (const char* target : {"bundle", "script_members", "server_replies"}) {
    const ProgramRun run =
        RunProgram(fmt::format("cd {} && TMPDIR={} fuzz-{} input", folder.Path(), folder / "temporary", target));
    EXPECT_EQ(run.status, 0) << target << "\n" << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(folder / "temporary")) << target;
  }
}

/// The example, pasted into a shell with no display, where run.sh runs the program headless with a screenshot.
TEST(Program, TheReadmeExampleOfOnesOwnScriptEndsByItselfWithoutADisplay) {
  const std::string readme = Files::ReadText(
      (std::filesystem::canonical(Files::ProgramFolder() + "/sample-source").parent_path() / "README.md").string());
  const std::size_t section = readme.find("## Your own scripts");
  ASSERT_NE(section, std::string::npos);
  const std::size_t begin = readme.find("```sh\n", section) + std::string_view("```sh\n").size();
  std::string example = readme.substr(begin, readme.find("```", begin) - begin);
  const TemporaryFolder folder;
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"/tmp/mine", folder / "mine"},
        {"./run.sh", "exec env -u DISPLAY -u WAYLAND_DISPLAY ostrada --headless --screenshot shot.png"}}) {
    for (std::size_t at; (at = example.find(from)) != std::string::npos;) example.replace(at, from.size(), to);
  }
  Files::Write(folder / "example.sh", example);
  RunningProgram program(fmt::format("cd {} && exec sh example.sh", folder.Path()));
  ASSERT_TRUE(Eventually([&] { return program.HasEnded(); })) << example;
  const ProgramRun run = program.Finish();
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("message_view"));
}

TEST(Program, SignalsThatGoOnEndAScriptThatNeverReturns) {
  const TemporaryFolder folder;
  PackSampleWith(folder, "Main.lua", "function Main() print('looping') while true do end end");
  RunningProgram program(fmt::format("cd {} && exec ostrada --no-draw --package package --data data", folder.Path()));
  ASSERT_TRUE(program.AwaitLine("looping")) << program.Finish().output;
  ASSERT_TRUE(Eventually([&] {
    program.Signal(SIGINT);
    return program.HasEnded();
  }));
  EXPECT_EQ(program.Finish().status, -1);
}

/// What the system's libraries that a window brings leave behind is theirs: a sanitizer's build ends as cleanly.
TEST(RealWindow, ARunInAWindowEndsWithStatus0) {
  if (RunProgram("command -v xvfb-run").status != 0) GTEST_SKIP() << "needs xvfb";
  const TemporaryFolder folder;
  const ProgramRun run = RunProgram(
      fmt::format("cd {} && xvfb-run -a -s '-screen 0 1600x900x24' ostrada --data data --frames 60", folder.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
}

/// Runs the sample for `frames` headless frames undrawn, with `lua` run once the game has started.
ProgramRun RunSampleStartedWith(std::string_view lua, int frames) {
  const TemporaryFolder folder;
  PackSampleWith(folder, "Logic/Game.lua",
                 fmt::format("local start = Game.OnInitOK function Game.OnInitOK() start() {} end", lua));
  return RunProgram(
      fmt::format("cd {} && ostrada --no-draw --package package --data data --frames {}", folder.Path(), frames));
}

/// The object "GameManager" holds the scripts and their routines: once a script has destroyed it, nothing is left to
/// run the game, which ends as after an uncaught error rather than going on for ever.
TEST(Program, AScriptThatDestroysTheGameManagerEndsTheRunWithStatus1AndAnErrorThatNamesIt) {
  const ProgramRun run = RunSampleStartedWith(R"(Engine.StartRoutine(function()
      Engine.Wait(1)
      Engine.Object.Destroy(Engine.GameObject.Find("GameManager"))
      Engine.Wait()
      print("the routine went on")
    end))",
                                              600);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("error: the object \"GameManager\", which holds the scripts, was destroyed"));
  EXPECT_THAT(run.output, Not(HasSubstr("the routine went on")));
}

/// A script that fails in every frame, in an update and in a routine, is written in full once, and its repeats are
/// counted: an hour of it must not fill the disk, and every repeat is still told.
TEST(Program, AnErrorInEveryFrameIsWrittenOnceAndItsRepeatsCounted) {
  const ProgramRun run = RunSampleStartedWith(
      R"(Engine.GameObject.New("failing"):AddComponent(GameUpdateBehaviour):AddLuaFunc({GameUpdate = function()
        Engine.StartRoutine(function() error("the routine fails") end)
        error("the update fails")
      end}))",
      3600);
  EXPECT_EQ(run.status, 1);
  EXPECT_LT(run.output.size(), 300'000u);
  std::vector<long> repeats;
  for (const std::string failure : {"the routine fails", "the update fails"}) {
    int lines = 0;
    long told = 0;
    const std::regex counted("^error: the same error (\\d+) times? more: .*");
    for (const std::string_view view : SplitLines(run.output)) {
      const std::string line(view);
      if (line.find(failure) == std::string::npos) continue;
      ++lines;
      if (std::smatch match; std::regex_match(line, match, counted)) told += std::stol(match[1]);
    }
    EXPECT_GT(told, 3000) << failure;
    EXPECT_LT(lines, 100) << failure;
    repeats.push_back(told);
  }
  EXPECT_EQ(repeats[0], repeats[1]) << "the routine fails as often as the update that starts it";
}

}  // namespace
}  // namespace ostrada
