/*
 * Starts a small packaged game and checks how its data folder is filled, renewed and repaired, and
 * how a start that cannot go on ends at a tip. A start asks the loopback server for the version,
 * compares the package's file list with the one in the data folder, unpacks what is needed and
 * then hands over to the scripts. The tests spoil one thing between two starts, such as a list,
 * the archive, a link, the disk or the reply, and then look at the files written, the log and the
 * tip. The change hook of Files is shared by the whole process, so whoever sets it must clear it
 * again.
 */
#include <csignal>
#include <filesystem>
#include <set>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/loopback_server.h"
#include "framework/core/util.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/http.h"
#include "platform/scene_manager.h"
#include "platform/singleton.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text/text.h"
#include "platform/zip.h"
#include "services/http/url_manager.h"
#include "startup/ui_check_net_view.h"
#include "startup/unzip_view.h"
#include "support/lying_archive.h"
#include "support/program.h"
#include "support/small_package.h"
#include "ui/language/language_manager.h"

namespace ostrada {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kVersionPath = "/version/getVersionUrl";

// The files land under Util::DataPath() without the leading "Data/": number 7 is maps/07.txt and
// holds "map 7". Two digits keep the sorted order of names the same as that of the numbers, up to
// 100 files.
GameOptions WithDataFiles(int count) {
  std::map<std::string, std::string> files;
  for (int i = 0; i < count; ++i) files[fmt::format("Data/maps/{:02}.txt", i)] = fmt::format("map {}", i);
  return SmallPackage(files);
}

/// Every file and folder, with its digest.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Names are relative to the folder, so that snapshots of two different folders can be
    // compared.
    found[entry.path().lexically_relative(folder)] =
        entry.is_regular_file() ? ToHex(Md5OfFile(entry.path())) : "folder";
  }
  return found;
}

/// Starts the game again, and gives the files of the data folder that this has written.
std::set<std::string> WrittenByNextStart(Game& game) {
  game.Restart();
  std::set<std::string> written;
  // The data path is taken after the restart and copied into the hook. What lies beside that
  // folder, such as version.bin, is not recorded.
  Files::SetChangeHook([&, folder = Util::DataPath()](const std::string& path) {
    if (path.starts_with(folder)) written.insert(path.substr(folder.size()));
  });
  EXPECT_TRUE(StartUp(game));
  // The hook refers to the local set, so it must be gone before this function returns.
  Files::SetChangeHook(nullptr);
  return written;
}

/// Changes the entries of the package's archive. The package's own list follows the archive's.
void EditArchive(Game& game, const std::function<void(std::map<std::string, std::string>&)>& edit) {
  const std::string assets = game.PackageFolder() + "/assets/";
  const ZipReader old(Files::Read(assets + "data.zip"), "qtrz815");
  std::map<std::string, std::string> contents;
  // Everything is read into memory first, as the new archive is written over the old one.
  for (std::size_t i = 0; i < old.EntryCount(); ++i)
    contents[old.EntryName(i)] = AsText(old.Read(i, Http::DownloadInMemoryLimit()));
  edit(contents);
  std::vector<ZipEntry> entries;
  for (const auto& [name, content] : contents) entries.push_back({name, ToBytes(content)});
  Files::Write(assets + "data.zip", WriteZip(entries, "qtrz815"));
  // Written from the edited contents, so that an edit of "files.txt" reaches both places. The
  // start compares the list outside the archive, and would not notice a change made inside alone.
  Files::Write(assets + "files.txt", contents["files.txt"]);
}

// Empty when no tip view exists, so a test that compares it with an expected tip also fails if
// none was shown.
std::string TipText() {
  const auto tips = FindComponents(kTypeOf<UICheckNetView>);
  return tips.empty() ? "" : tips.front().As<UICheckNetView>()->context->text;
}

TEST(FirstStart, ChecksTheVersionUnpacksWithAMovingBarAndReachesTheScripts) {
  Game game(WithDataFiles(25));
  LoopbackServer& server = Singleton<LoopbackServer>();
  game.Launch();
  ASSERT_EQ(server.Requests(kVersionPath).size(), 1u);
  EXPECT_EQ(server.Requests(kVersionPath)[0].body, R"({"type":2,"version":"1"})");
  EXPECT_EQ(URLManager::Instance()->URL(), server.Address());

  const auto view = GameObject::Find("Start")->GetComponent<UnZipVIew>();
  const auto bar = view->process->GetComponent<Image>();
  ASSERT_TRUE(game.RunUntil([&] { return bar->FillAmount() > 0; }));
  // A float, because the divisions below would otherwise be cut to whole numbers. Counting the
  // entries takes no password.
  const float entries = ZipReader(Files::Read(game.PackageFolder() + "/assets/data.zip")).EntryCount();
  // Going to the background during the unpack is what produces the 2A event that is looked for
  // below.
  Application::SetFocused(false);
  // The bar moves on by ten entries a frame, so it is first seen at index 9 and a frame later at
  // 19. If the archive had 40 entries, index 9 would give a fill of 0.225, the car at x = -100 +
  // 45 = -55 and the text 22.50%.
  for (const int index : {9, 19}) {
    EXPECT_FLOAT_EQ(bar->FillAmount(), index / entries);
    EXPECT_NEAR(view->processCar->LocalPosition().x, -100 + 200 * index / entries, 1e-3);
    EXPECT_EQ(view->text->text, fmt::format("decompressed resource : {:.2f}%", index * 100 / entries));
    game.RunFrames(1);
  }

  ASSERT_TRUE(game.RunUntil([&] { return game.Logged("RunGame End") > 0; }));
  ASSERT_TRUE(game.RunUntil("ready"));
  EXPECT_EQ(SceneManager::ActiveScene(), "ResLoading");
  EXPECT_EQ(Files::ReadText(game.DataFolder() + "/version.bin"), "1\n");
  EXPECT_EQ(Files::ReadText(Util::DataPath() + "maps/24.txt"), "map 24");
  EXPECT_TRUE(game.RunUntil([&] { return server.Requests("/tongji/saveTongjiAccountRecord").size() == 3; }));
  for (const char* event :
       {"新手转换_1_启动APP", "新手转换_2_开始解压", "新手转换_2A_解压时退到后台", "新手转换_3_结束解压"}) {
    EXPECT_EQ(game.Logged(event), 1) << event;
  }
  game.Quit();
  // The scripts must say goodbye before their manager goes. A missing "farewell" gives npos, the
  // largest position, and so fails too.
  EXPECT_LT(game.LogText().find("farewell"), game.LogText().find("~GameManager was destroyed"));
  // The first text is the password that opens the archive, which must not show up in the log.
  EXPECT_EQ(game.Logged("qtrz815") + game.Logged("5E0C7B21"), 0);
}

TEST(FirstStart, EveryPlatformReachesTheScripts) {
  for (const auto& [platform, unpacks] :
       {std::pair{RuntimePlatform::IPhone, true}, {RuntimePlatform::Desktop, false}}) {
    GameOptions options = WithDataFiles(1);
    options.platform = platform;
    Game game(options);
    EXPECT_TRUE(StartUp(game));
    // The desktop runs straight from the package, so there the map must be missing from the data
    // folder although the scripts were reached.
    EXPECT_EQ(Files::IsFile(Util::DataPath() + "maps/00.txt"), unpacks);
  }
}

TEST(LaterStart, UnpacksOnlyWhatIsNewOrChangedAndNotOlderAndKeepsLooseScripts) {
  Game game(WithDataFiles(3));
  ASSERT_TRUE(StartUp(game));
  // The script differs from the listed digest, but the lists still agree with each other. The
  // start compares lists and does not hash the files, so the loose script stays and is the one
  // that runs.
  Files::Write(Util::DataPath() + "lua/Logic/Game.lua", "Game = {OnInitOK = function() loose = true end}");
  EXPECT_THAT(WrittenByNextStart(game), IsEmpty());
  EXPECT_TRUE(game.Lua<bool>("return loose"));

  EditArchive(game, [](auto& contents) {
    // Both maps have a new digest, but 1.0.0 counts as older than what is recorded, so just
    // maps/00.txt is renewed. absent.txt is new in the list but not in the archive, so nothing is
    // written for it. The mixed line ends must not matter.
    contents["files.txt"] = "maps/00.txt|changed|1.0.1\r\nmaps/01.txt|changed|1.0.0\nnew.txt|new|1\nabsent.txt|new|1\n";
    contents["new.txt"] = "new";
  });
  EXPECT_THAT(WrittenByNextStart(game), ElementsAre("files.txt", "maps/00.txt", "new.txt"));
}

TEST(LaterStart, ANewerPackageOrADamagedRecordRenewsTheDataAndNeverStopsTheStart) {
  struct Case {
    const char *file, *content;
    // Whether a file that the scripts saved is lost, and whether the maps are written again. The
    // two differ when the list is damaged but the version record is good.
    bool deletes, unpacks;
    std::uintmax_t sparse_size = 0;  ///< Past what such a file may be; sparse, so that it takes no room.
  };
  const std::uintmax_t past_a_text = std::uintmax_t{100} << 30;
  for (const auto& [file, content, deletes, unpacks, sparse_size] : {
           // Version 2 is newer than the recorded 1, so the folder is emptied and filled again. A
           // recorded 7 is newer than the package and changes nothing, blanks around it included.
           // A version file that is empty, no number or too long counts as no record and empties
           // the folder. A damaged list in the data folder unpacks again but keeps other files,
           // while a damaged one in the package unpacks nothing.
           Case{"package/manifest.json", R"({"versionCode": 2})", true, true},
           Case{"data/version.bin", " 7\n", false, false},
           Case{"data/version.bin", "", true, true},
           Case{"data/version.bin", "one", true, true},
           Case{"data/version.bin", "1", true, true, past_a_text},
           Case{"data/tessaly/files.txt", "a|b", false, true},
           Case{"data/tessaly/files.txt", "a|b|1\na|b|1", false, true},
           Case{"package/assets/files.txt", "maps/00.txt|changed|new", false, false},
       }) {
    Game game(WithDataFiles(1));
    ASSERT_TRUE(StartUp(game));
    Files::Write(Util::DataPath() + "saved.txt", "by the scripts");
    // The package and the data folder lie side by side, so one step up from the data folder
    // reaches both.
    Files::Write(game.DataFolder() + "/../" + file, content);
    if (sparse_size) std::filesystem::resize_file(game.DataFolder() + "/../" + file, sparse_size);
    EXPECT_EQ(WrittenByNextStart(game).contains("maps/00.txt"), unpacks) << file << ": " << content;
    // Not-equal because the two are opposites: the saved file must be there exactly when the case
    // does not delete it.
    EXPECT_NE(Files::IsFile(Util::DataPath() + "saved.txt"), deletes) << file << ": " << content;
  }
}

TEST(LaterStart, AListedFileThatWentMissingIsUnpackedAgainWithoutHashingTheRest) {
  Game game(WithDataFiles(3));
  ASSERT_TRUE(StartUp(game));
  Files::Delete(Util::DataPath() + "maps/00.txt");
  Files::Delete(Util::DataPath() + "maps/02.txt");
  Files::Write(Util::DataPath() + "maps/01.txt", "edited");
  // The two deleted maps come back, as a listed file is checked for being there. The edited
  // maps/01.txt is left alone, since its contents are not compared. files.txt is written along
  // with them as the new record.
  EXPECT_THAT(WrittenByNextStart(game), ElementsAre("files.txt", "maps/00.txt", "maps/02.txt"));
  EXPECT_EQ(Files::ReadText(Util::DataPath() + "maps/02.txt"), "map 2");
  EXPECT_THAT(WrittenByNextStart(game), IsEmpty());
}

TEST(LaterStart, AListedFileThatTheArchiveLacksIsNoReasonToUnpackAtEveryStart) {
  Game game(WithDataFiles(1));
  ASSERT_TRUE(StartUp(game));
  // Both lists name a file that the archive does not hold.
  for (const std::string& list : {game.PackageFolder() + "/assets/files.txt", Util::DataPath() + "files.txt"}) {
    // The same line goes into both lists, so they still agree and the missing file is the one
    // possible reason to unpack.
    Files::Write(list, Files::ReadText(list) + "maps/ghost.txt|0123456789abcdef0123456789abcdef|1.0.1\n");
  }
  EXPECT_THAT(WrittenByNextStart(game), IsEmpty());
  EXPECT_THAT(WrittenByNextStart(game), IsEmpty());
  Files::Delete(Util::DataPath() + "maps/00.txt");
  // A name that cannot be satisfied must not hide one that can: the deleted map is still restored.
  EXPECT_THAT(WrittenByNextStart(game), ElementsAre("files.txt", "maps/00.txt"));
}

/// Each start compares the lists and reads the archive to find them missing; that done, such names cost no frames.
TEST(LaterStart, NamesThatOnlyThePackagesListHasCostNoFrames) {
  std::map<int, std::int64_t> frames_to_start;
  for (const int names : {1, 1000}) {
    Game game(WithDataFiles(1));
    ASSERT_TRUE(StartUp(game));
    std::string list = Files::ReadText(game.PackageFolder() + "/assets/files.txt");
    for (int i = 0; i < names; ++i) list += fmt::format("maps/ghost{}.txt|0123456789abcdef0123456789abcdef|1.0.1\n", i);
    Files::Write(game.PackageFolder() + "/assets/files.txt", list);
    EXPECT_THAT(WrittenByNextStart(game), IsEmpty()) << names;
    // Both rounds go through the same starts, so a difference in the count can come just from the
    // 999 additional names.
    frames_to_start[names] = Time::FrameCount();
  }
  EXPECT_EQ(frames_to_start[1000], frames_to_start[1]);
}

TEST(LaterStart, AFileListLongerThanTheLimitIsNotRead) {
  GameOptions options = WithDataFiles(1);
  options.settings = R"({"limits": {"textReply": 65536}})";
  Game game(options);
  ASSERT_TRUE(StartUp(game));
  // Blank lines are no entries, so the list stays well formed and its length alone is at fault.
  // The padding by itself is as long as the limit, so any list before it goes past.
  const std::string padding = std::string(65536, '\n');
  // A package list that cannot be read means there is nothing to compare with, so nothing is
  // unpacked. A cached list that cannot be read means the state of the folder is unknown, so
  // everything is. The package's list is still too long in the second round, and that must not
  // prevent the unpack.
  for (const auto& [list, complaint, unpacks] :
       {std::tuple{game.PackageFolder() + "/assets/files.txt", "Load files.txt Error: read error: ", false},
        {Util::DataPath() + "files.txt", "the cached files.txt is damaged, so everything is unpacked again: ", true}}) {
    Files::Write(list, Files::ReadText(list) + padding);
    EXPECT_EQ(WrittenByNextStart(game).contains("maps/00.txt"), unpacks) << list;
    EXPECT_EQ(game.Logged(
                  complaint +
                  fmt::format("cannot read {}: it is longer than the 65536 bytes that limits.textReply allows", list)),
              1);
  }
}

TEST(LaterStart, ANewerPackageReplacesADataFolderThatIsALinkAndLeavesWhatItLedTo) {
  Game game(WithDataFiles(1));
  ASSERT_TRUE(StartUp(game));
  game.Quit();
  const std::string tessaly = game.DataFolder() + "/tessaly", elsewhere = game.DataFolder() + "/../elsewhere";
  // The real folder moves away and a link takes its name, so emptying the data folder through the
  // link would destroy what is in "elsewhere".
  std::filesystem::rename(tessaly, elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, tessaly);
  const auto linked = Snapshot(elsewhere);
  Files::Write(game.PackageFolder() + "/manifest.json", R"({"versionCode": 2})");

  EXPECT_THAT(WrittenByNextStart(game), Contains("maps/00.txt"));
  EXPECT_EQ(Files::ReadText(game.DataFolder() + "/version.bin"), "2\n");
  EXPECT_FALSE(Files::IsLink(tessaly));
  // A real folder with the same contents now stands where the link was. version.bin is outside it,
  // so the new version does not show in the snapshot.
  EXPECT_EQ(Snapshot(tessaly), linked);
  EXPECT_EQ(Snapshot(elsewhere), linked);
  EXPECT_THAT(WrittenByNextStart(game), IsEmpty());
}

/// A folder at the temporary name holds a link, which goes without what it leads to.
TEST(FirstStart, ALinkOrAFolderAtAnUnpackedNameIsReplacedAndWhereALinkLedIsNotWritten) {
  enum Kind { kLinkToAFile, kLinkToNothing, kFolder };
  struct Case {
    const char* name;
    Kind kind;
  };
  // An entry is first written at its name with ".partial" added and then takes its real name, so
  // something in the way at either name could divert or block it.
  for (const auto& [name, kind] :
       {Case{"maps/00.txt.partial", kLinkToAFile}, Case{"maps/00.txt.partial", kLinkToNothing},
        Case{"maps/00.txt", kLinkToAFile}, Case{"maps/00.txt.partial", kFolder}}) {
    Game game(WithDataFiles(1));
    const std::string outside = game.DataFolder() + "/../outside.txt", at = game.DataFolder() + "/tessaly/" + name;
    // For the link to nothing the target is not created, so that a write through the link would
    // show up as a new file.
    if (kind != kLinkToNothing) Files::Write(outside, "not the game's");
    Files::CreateFolder(game.DataFolder() + "/tessaly/maps");
    if (kind == kFolder) {
      Files::Write(at + "/inner/file.txt", "left by someone");
      std::filesystem::create_symlink(outside, at + "/inner/link");
    } else {
      std::filesystem::create_symlink(outside, at);
    }
    ASSERT_TRUE(StartUp(game)) << name << " " << kind;
    EXPECT_EQ(Files::ReadText(Util::DataPath() + "maps/00.txt"), "map 0") << name << " " << kind;
    EXPECT_FALSE(Files::IsLink(Util::DataPath() + "maps/00.txt")) << name << " " << kind;
    // symlink_status does not follow links. A plain exists would call a leftover link to nothing
    // absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Util::DataPath() + "maps/00.txt.partial")));
    EXPECT_EQ(Files::IsFile(outside) ? Files::ReadText(outside) : "none",
              kind == kLinkToNothing ? "none" : "not the game's");
  }
}

TEST(LaterStart, EmptyingADataFolderThatWasNotUnpackedIsWarnedOf) {
  const TemporaryFolder folder;
  Files::Write(folder / "wrong.json", R"({"package": {"archivePassword": "wrong"}})");
  // Two ways to have scripts in the data folder without a files.txt: the desktop never unpacks,
  // and with the wrong password the unpack fails. Each must name its own reason in the warning.
  for (const auto& [options, reason] : {std::pair{"--platform desktop", "nothing is unpacked on this platform"},
                                        {"--settings wrong.json", "data.zip was not unpacked"}}) {
    const std::string script = folder / "data/tessaly/lua/Logic/Game.lua";
    Files::Write(script, "Game = {}");
    const ProgramRun run =
        RunProgram(fmt::format("cd {} && ostrada --no-draw --data data --frames 300 {}", folder.Path(), options));
    EXPECT_THAT(run.output, testing::ContainsRegex(fmt::format(
                                "\nwarning: the data folder [^\n]*/data/tessaly/ is emptied, because it has no "
                                "files.txt: [^\n]*{}",
                                reason)))
        << options;
    EXPECT_FALSE(Files::IsFile(script)) << options;
    // Otherwise the second run would start from what the first one left behind.
    Files::Delete(folder / "data");
  }
}

TEST(FirstStart, NoEntryLandsOutsideTheDataFolder) {
  Game game(SmallPackage());
  EditArchive(game, [](auto& contents) {
    // One leading slash or backslash is dropped, so the first two land inside the folder as
    // one.txt and two.txt. The other three would still lead out after that and are refused, which
    // makes the three log lines expected below.
    for (const char* name : {"/one.txt", "\\two.txt", "../out.txt", "//out.txt", "a/../../out.txt"})
      contents[name] = "x";
  });
  ASSERT_TRUE(StartUp(game));
  EXPECT_THAT(Files::List(game.DataFolder()),
              testing::AllOf(testing::IsSupersetOf({"tessaly/one.txt", "tessaly/two.txt"}),
                             testing::Not(Contains(HasSubstr("out.txt")))));
  EXPECT_EQ(game.Logged("[ZipUtility.UnzipFile]: "), 3);
}

/// The size that the archive declares bounds what is written: one entry past it is corrupt, and only that one fails.
TEST(FirstStart, AnEntryThatUnpacksToMoreThanItDeclaresIsNotWrittenAndTheNextStartTriesAgain) {
  Game game(WithDataFiles(2));
  EditArchive(game, [](auto& contents) { contents["maps/00.txt"] = std::string(1 << 20, 'x'); });
  const std::string archive = game.PackageFolder() + "/assets/data.zip", target = Util::DataPath() + "maps/00.txt";
  // The entry really holds 1 MiB but now declares 10 bytes, so unpacking has to stop by the
  // declared size and not by the end of the data.
  Files::Write(archive, WithDeclaredSize(Files::Read(archive), "maps/00.txt", 10));
  std::uintmax_t most_written = 0;
  Files::SetChangeHook([&](const std::string& path) {
    std::error_code missing;
    // Measures the temporary file whenever the target's name is reported. The error code takes the
    // case that it is not there, which would otherwise throw inside the hook.
    const std::uintmax_t written = std::filesystem::file_size(target + ".partial", missing);
    if (path == target && !missing) most_written = std::max(most_written, written);
  });
  ASSERT_TRUE(StartUp(game));
  Files::SetChangeHook(nullptr);
  EXPECT_LE(most_written, 10u);
  EXPECT_EQ(game.Logged("[ZipUtility.UnzipFile]: cannot unpack maps/00.txt: it is corrupt, as it unpacks to more "
                        "than the 10 bytes that it declares"),
            1);
  EXPECT_THAT(Files::List(Util::DataPath() + "maps"), ElementsAre("01.txt"));
  // The hook reports the attempt, so maps/00.txt is in the set although the file does not exist
  // afterwards. The log runs on across restarts, hence the count of 2 below.
  EXPECT_THAT(WrittenByNextStart(game), ElementsAre("files.txt", "maps/00.txt"));
  EXPECT_EQ(game.Logged("cannot unpack maps/00.txt: it is corrupt"), 2);
  EXPECT_FALSE(Files::IsFile(target));
}

TEST(FirstStart, AnUnreadableArchiveLeavesTheGameToRunFromThePackage) {
  Game game(SmallPackage());
  Files::Write(game.PackageFolder() + "/assets/data.zip", "no archive");
  Files::Write(Util::DataPath() + "leftover.txt", "x");
  EXPECT_TRUE(StartUp(game));
  // The folder had no record of an earlier unpack, so it is emptied even though nothing can be put
  // in its place.
  EXPECT_FALSE(Files::IsFile(Util::DataPath() + "leftover.txt"));
}

TEST(FirstStart, AFullDiskEndsTheUnpackAtATipAndTheNextStartWithRoomUnpacksWhatIsMissing) {
  // The 30 maps alone need 10 * 5 + 20 * 6 = 170 bytes, from "map 0" to "map 29", so the room
  // surely runs out during the unpack.
  constexpr std::uint64_t kRoom = 64;  // bytes: the version file and a few maps
  for (const bool upgrade : {false, true}) {
    Game game(WithDataFiles(30));
    if (upgrade) {
      ASSERT_TRUE(StartUp(game));
      Files::Write(game.PackageFolder() + "/manifest.json", R"({"versionCode": 2})");
      game.Restart();
    }
    // In the upgrade round the log already holds a complete start, so counting begins after it.
    const std::size_t earlier = game.LogText().size();
    const auto logged = [&](std::string_view text) {
      const std::string log = game.LogText().substr(earlier);
      int count = 0;
      for (std::size_t at = log.find(text); at != log.npos; at = log.find(text, at + 1)) ++count;
      return count;
    };
    Files::SetRoomForTests(kRoom);
    EXPECT_FALSE(StartUp(game)) << upgrade;
    Files::SetRoomForTests(std::nullopt);
    EXPECT_TRUE(Application::HasFailedToStart() && Application::IsQuitting()) << upgrade;
    EXPECT_EQ(TipText(), LanguageManager::GetStorageFull()) << upgrade;
    // Once, and without a line from the unzip utility: a full disk stops the whole unpack, unlike
    // a corrupt entry, which is logged and passed over.
    EXPECT_EQ(logged("No space left on device"), 1) << upgrade;
    EXPECT_EQ(logged("[ZipUtility.UnzipFile]"), 0) << upgrade;
    EXPECT_EQ(logged("新手转换_2_开始解压"), 1) << upgrade;
    for (const char* finished : {"解压完成", "新手转换_3_结束解压", "AssetBundleManager.Instance.Init"})
      EXPECT_EQ(logged(finished), 0) << upgrade << finished;
    // Without the list, the next start cannot take the half-filled folder for a finished one.
    EXPECT_FALSE(Files::IsFile(Util::DataPath() + "files.txt")) << upgrade;

    game.Restart();
    EXPECT_TRUE(StartUp(game)) << upgrade;
    EXPECT_EQ(Files::ReadText(Util::DataPath() + "maps/29.txt"), "map 29") << upgrade;
    EXPECT_EQ(Files::ReadText(game.DataFolder() + "/version.bin"), upgrade ? "2\n" : "1\n");
  }
}

// Runs one start without trouble, counts its file operations and keeps a snapshot of the data
// folder as the model. The tests then break a first start at each operation in turn, and one more
// start must bring the folder to exactly that model.
class InterruptedStart : public testing::Test {
 protected:
  InterruptedStart() {
    // Neither of these is in the file list.
    EditArchive(game, [](auto& contents) { contents["empty/"] = "", contents["unlisted.txt"] = "x"; });
    Files::SetChangeHook([this](const std::string&) { ++steps; });
    EXPECT_TRUE(StartUp(game));
    game.Quit();
    Files::SetChangeHook(nullptr);
    undisturbed = Snapshot(game.DataFolder());
  }

  void ExpectTheNextStartMendsIt(int step) {
    game.Restart();
    EXPECT_TRUE(StartUp(game));
    game.Quit();
    // The broken start may have left this report, which the undisturbed run does not have, so it
    // would spoil the comparison.
    Files::Delete(game.DataFolder() + "/crash_report.txt");
    EXPECT_EQ(Snapshot(game.DataFolder()), undisturbed) << "stopped at step " << step;
  }

  Game game{WithDataFiles(2)};
  int steps = 0;
  std::map<std::string, std::string> undisturbed;
};

TEST_F(InterruptedStart, AfterAFailureOfAnyOneFileOperationOrOfAllFromThenOn) {
  // The loops run up to this count, so a hook that was hardly called would let them pass without
  // testing much.
  ASSERT_GT(steps, 20);
  for (const bool lasting : {false, true}) {
    for (int failing = 0; failing < steps; ++failing) {
      Files::Delete(game.DataFolder());
      game.Restart();
      // The first operation is step 0. With failing = 2, steps 0 and 1 succeed and step 2 throws;
      // if the fault is lasting, so do 3 and all later ones, otherwise they succeed again.
      Files::SetChangeHook([&, step = -1](const std::string&) mutable {
        if (++step == failing || (lasting && step > failing)) throw Error("the disk is full");
      });
      EXPECT_TRUE(StartUp(game)) << "the package alone is enough to run on";
      game.Quit();
      Files::SetChangeHook(nullptr);
      // These errors were provoked, so they are taken out before the start that has to go well.
      game.TakeUncaught();
      ExpectTheNextStartMendsIt(failing);
    }
  }
}

TEST_F(InterruptedStart, AfterBeingKilledAtAnyFileOperation) {
  for (int fatal = 0; fatal < steps; ++fatal) {
    Files::Delete(game.DataFolder());
    const pid_t child = fork();  // no application is running, so this is the only thread
    if (child == 0) {
      game.Restart();
      Files::SetChangeHook([&, step = 0](const std::string&) mutable {
        // SIGKILL cannot be caught, so no destructor or handler gets to tidy up, and the files
        // stay just as they were at this operation.
        if (step++ == fatal) std::raise(SIGKILL);
      });
      StartUp(game);
      // Reached when the start had fewer operations than expected, which the parent's check of the
      // signal then reports. _exit skips the exit handlers and static destructors that the child
      // copied from the parent.
      _exit(0);
    }
    int ending = 0;
    waitpid(child, &ending, 0);
    ASSERT_TRUE(WIFSIGNALED(ending) && WTERMSIG(ending) == SIGKILL) << fatal;
    ExpectTheNextStartMendsIt(fatal);
  }
}

TEST(VersionCheck, EveryFailureEndsAtATipAndUnpacksNothing) {
  enum Tip { kConnectFail, kMaintenance };
  // Gives a function instead of answering at once, so that the reply is set after the case's own
  // game has been built and before it is launched.
  const auto answer = [](std::string body, int status = 200) {
    return [=] { Singleton<LoopbackServer>().Answer(kVersionPath, {body, status}); };
  };
  const std::pair<std::function<void()>, Tip> cases[] = {
      {nullptr, kConnectFail},
      {answer(R"({"code": 0, "data": {"url": "http://x"}})"), kConnectFail},
      {answer(R"({"code": 1, "data": {"url": ""}})"), kMaintenance},
      {answer(R"({"code": 1, "data": {"url": "file:///etc"}})"), kMaintenance},
      {answer(R"({"code": 1, "da)"), kMaintenance},
      {answer("<html>"), kMaintenance},
      {answer(""), kMaintenance},
      {answer("{}", 503), kMaintenance},
      {[] { Singleton<LoopbackServer>().Stop(); }, kMaintenance},
  };
  for (const auto& [spoil, tip] : cases) {
    GameOptions options = SmallPackage();
    // The case without a function is the one without a network.
    options.offline = !spoil;
    Game game(options);
    if (spoil) spoil();
    game.Launch();
    game.RunFrames(3);
    // No network and a code other than 1 give the connection tip. An unusable address, a reply
    // that is no proper JSON, status 503 and a stopped server give the maintenance tip.
    EXPECT_EQ(TipText(),
              tip == kConnectFail ? LanguageManager::GetConnectFail() : LanguageManager::GetServerMaintenance());
    EXPECT_EQ(game.Logged(TipText()), 1);
    EXPECT_TRUE(Application::HasFailedToStart() && Application::IsQuitting());
    // The version check comes before the unpack, so a failure here must not even create the
    // folder.
    EXPECT_FALSE(Files::IsFolder(Util::DataPath()));
  }
}

TEST(VersionCheck, AReplyWithoutEndIsCutOffAtTheLimitAndEndsAtTheMaintenanceTip) {
  for (const bool chunked : {false, true}) {
    GameOptions options = SmallPackage();
    options.settings = R"({"limits": {"textReply": 65536}})";
    Game game(options);
    // The body never ends, so without the limit the launch would go on reading. It must be cut off
    // both with and without chunks.
    Singleton<LoopbackServer>().Answer(kVersionPath, {.body = R"({"code": 1})", .chunked = chunked, .endless = true});
    game.Launch();
    game.RunFrames(3);
    EXPECT_EQ(TipText(), LanguageManager::GetServerMaintenance()) << chunked;
    EXPECT_EQ(game.Logged("The reply is too large: over 65536 bytes"), 1) << chunked;
  }
}

TEST(VersionCheck, TheServersTextIsLoggedOnItsOwnLineAndCutWhenLong) {
  // A line break between the members, and one in the address.
  const std::string reply = R"({"code": 1, "msg": ")" + std::string(10'000, 'm') + "\",\r\n" +
                            R"("FORGED": 1, "data": {"url": "http://127.0.0.1:1\r\nFORGED"}})";
  Game game(SmallPackage());
  Singleton<LoopbackServer>().Answer(kVersionPath, {reply});
  game.Launch();
  game.RunFrames(1);
  EXPECT_EQ(game.Logged("\nFORGED") + game.Logged("\n\"FORGED"), 0);
  // In the reply this break is a JSON escape and turns into a real one when parsed, so the address
  // must be escaped again on its way to the log.
  EXPECT_EQ(game.Logged("URL = http://127.0.0.1:1\\x0D\\x0AFORGED"), 1);
  EXPECT_EQ(game.Logged(fmt::format("… ({} bytes)", reply.size())), 1);
}

TEST(VersionCheck, AByteOfTheServersThatIsNoUtf8IsLoggedEscaped) {
  Game game(SmallPackage());
  Singleton<LoopbackServer>().Answer(kVersionPath, {"{\"code\": 1, \"msg\": \"\x9B\"}"});
  game.Launch();
  game.RunFrames(1);
  EXPECT_EQ(game.Logged("\x9B"), 0);
  // 0x9B can only continue a UTF-8 character, and none was begun here. The raw string expects the
  // four characters \x9B in its place, with the text around it unchanged.
  EXPECT_EQ(game.Logged(R"(responseContent = {"code": 1, "msg": "\x9B"})"), 1);
}

TEST(FirstStart, APackageWhoseUiRootDoesNotLoadEndsAtATipToo) {
  GameOptions options = SmallPackage();
  // The tip must not depend on this prefab, as it has to appear when the prefab is what is
  // missing.
  options.files.erase("Assets/Prafeb/UI/UIRoot2.prefab");
  Game game(options);
  EXPECT_FALSE(StartUp(game));
  EXPECT_NE(TipText(), "");
}

}  // namespace
}  // namespace ostrada
