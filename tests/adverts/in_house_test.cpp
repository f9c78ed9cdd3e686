/*
 * Drives the game's own adverts from a record to a loaded bundle, its cache file, its clips and
 * the jump that it offers. A loopback server plays the advert's host, and scripts add records to
 * the manager, which loads one at a time and goes on to the next when one fails. Tests follow it
 * through notes left by its callback, logged messages and the requests that the server counted.
 * LoadOwn goes round the manager and hears an advert's result from a listener instead. The derived
 * fixtures only change limits in the settings, so that small files can reach them.
 */
#include <filesystem>
#include <future>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "adverts/in_house/velk_manager.h"
#include "desktop/services/desktop_android.h"
#include "desktop/services/desktop_browser.h"
#include "framework/core/util.h"
#include "pack/source_folder.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/thread_pool.h"
#include "services/http/http_client.h"
#include "support/footprint.h"
#include "support/loopback_listener.h"
#include "support/lying_archive.h"
#include "support/service_test.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

using testing::ElementsAre;

// Both the path on the server and the file's path within the package folder, so a cached copy can
// be compared with its source.
constexpr const char* kTyres = "/adverts/tyres";

/// Hears what an advert of its own tells it.
struct Listener : IVELKInterface {
  // A failure reads as "-1 message;", and the semicolon would make a second call visible.
  void OnError(ErrorAd code, const std::string& message) override {
    heard += fmt::format("{} {};", static_cast<int>(code), message);
  }
  // Loading succeeds without a video too, so asking for the clip tells "loaded;" from "empty;".
  void OnRewardVideoAdLoad(VELKAd& ad) override { heard += ad.LoadClip() ? "loaded;" : "empty;"; }
  void OnExpressRewardVideoAdLoad(VELKAd&) override { heard += "express;"; }
  std::string heard;
};

class InHouseAdverts : public ServiceTest {
 protected:
  explicit InHouseAdverts(GameOptions options = {}) : ServiceTest(std::move(options)) {
    SetGlobal("server", server.Address());
    // `report` notes the current record and its load state at the moment of the callback.
    // "then-dead-1" thus says that the manager had already moved on to `dead` and begun to load
    // it.
    Lua(R"(
      velk = VELK.VelkManager.Instance
      function add(id, url)
        local record = VELK.VelkData.New()
        record.id, record.videoUrl = id, url or server .. '/adverts/' .. id
        velk:Add(record)
        return record
      end
      function report() note('then-' .. velk.Data.id .. '-' .. velk.Current.loadState) end)");
  }

  std::string Current() { return Lua<std::string>("return velk.Data.id"); }

  /// The advert that is loaded in the end.
  std::string AwaitLoaded() {
    EXPECT_TRUE(RunUntil("velk.IsLoadComplete"));
    return Current();
  }

  // The name is a hash of the whole address, port included, so the same path on another server has
  // another cache file.
  std::string CacheFile(const std::string& path) const {
    return Util::DataPath() + "velk/" + Util::md5(server.Address() + path);
  }

  void Serve(const std::string& name, std::vector<ZipEntry> assets) { ServeFile(name, WriteBundle(std::move(assets))); }

  void ServeFile(const std::string& name, const Bytes& file) {
    server.Answer("/adverts/" + name, {.body = std::string(AsText(file))});
  }

  /// Loads the advert at the path with a listener of its own, and gives what that heard.
  std::string LoadOwn(const std::string& path) {
    const auto listener = std::make_shared<Listener>();
    // No variable here keeps the advert, so the load itself has to hold it until the listener is
    // told.
    std::make_shared<VELKAd>(std::make_shared<VelkData>(VelkData{server.Address() + path}), listener)->Load();
    // An error is heard as well, so a failed load ends the wait instead of running into its time
    // limit.
    EXPECT_TRUE(RunUntil([&] { return !listener->heard.empty(); }));
    return listener->heard;
  }
};

TEST_F(InHouseAdverts, GoRoundThroughAnErrorStatusADeadAddressAndTheCache) {
  server.Answer("/adverts/broken", {.status = 500});
  // `tyres` is added twice, but the list below holds 3 records: the manager does not take the same
  // record again.
  Lua("add('broken') add('dead', 'http://127.0.0.1:1/dead') velk:Add(add('tyres')) velk:PreLoad(report)");
  EXPECT_EQ(Lua<int>("return #velk.videoList"), 3);
  // A call during a load leaves the first callback in place, so "forgotten" is not among the
  // notes.
  Lua("velk:PreLoad(function() note('forgotten') end)");
  EXPECT_EQ(AwaitNotes(1), "then-dead-1");

  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_EQ(Lua<int>("return velk:LoadClip().width"), 640);
  EXPECT_NEAR(Lua<float>("return velk:LoadAudio().length"), 4, 0.1);
  EXPECT_EQ(Files::Read(CacheFile(kTyres)), Files::Read(PackageFolder() + kTyres));

  // Disposing drops the clip, and Clear goes on to the next record, which after the last is the
  // first again. The callback is used up by that step: the failures of `broken` and `dead` that
  // follow leave no notes.
  Lua("velk.OnComplete = report velk:Dispose() assert(not velk:LoadClip()) velk:Clear()");
  EXPECT_EQ(TakeNotes(), "then-broken-1");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_TRUE(Lua<bool>("return velk:LoadClip() ~= nil"));
  // The failed advert is asked for in both rounds, while `tyres` comes from its cache file in the
  // second.
  EXPECT_EQ(server.Requests("/adverts/broken").size(), 2);
  EXPECT_EQ(server.Requests(kTyres).size(), 1);
  EXPECT_EQ(TakeNotes(), "");
}

TEST_F(InHouseAdverts, LoadAndAreCachedWhenTheDataFolderKeepsItsFilesOnAnotherDisk) {
  // A rename cannot move a file from one file system to another, so a cache that relied on one
  // would stay empty here.
  const std::unique_ptr<TemporaryFolder> other_disk = LinkToAnotherDisk(Util::DataPath());
  if (!other_disk) GTEST_SKIP() << "this machine has no second disk in /dev/shm";
  Lua("add('tyres') velk:PreLoad()");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_EQ(Files::Read(CacheFile(kTyres)), Files::Read(PackageFolder() + kTyres));
  EXPECT_EQ(server.Requests(kTyres).size(), 1);
}

TEST_F(InHouseAdverts, AConnectionErrorWaitsTenSecondsAndThenEndsOnlyItsOwnAdvert) {
  Lua("add('dead', 'http://127.0.0.1:1/dead') add('tyres') velk:PreLoad(report)");
  ASSERT_TRUE(RunUntil([&] { return Logged("cannot be reached") == 1; }));
  // The two runs stop at 9.9 and 10.1 seconds, on either side of the ten-second wait.
  RunSeconds(9.9);
  EXPECT_EQ(TakeNotes(), "");
  RunSeconds(0.2);
  EXPECT_EQ(TakeNotes(), "then-tyres-1");
  EXPECT_EQ(AwaitLoaded(), "tyres");

  // The callback is set after both calls, so a note could come only from the dead advert's late
  // failure.
  Lua("velk:Clear() velk:Clear() velk.OnComplete = report");  // On to the dead one, and at once past it.
  ASSERT_TRUE(RunUntil([&] { return Logged("cannot be reached") == 2; }));
  // Longer than the wait, so the abandoned advert's error has had its time to move the manager on,
  // which it must not do.
  RunSeconds(11);
  EXPECT_EQ(TakeNotes(), "");
  EXPECT_TRUE(Lua<bool>("return velk.Data.id == 'tyres' and velk:LoadClip() ~= nil"));
}

TEST_F(InHouseAdverts, WhatIsNoBundleIsNotCachedAndADamagedCacheFileIsReplaced) {
  server.Answer("/adverts/portal", {.body = "<html>Please sign in</html>"});
  // A damaged file at the right name has to lead to a download, not to an advert that fails.
  Files::Write(CacheFile(kTyres), "cut short");
  Lua("add('portal') add('tyres') velk:PreLoad(report)");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_EQ(TakeNotes(), "then-tyres-1");
  // Had the page been stored, later loads would find it in place of the advert.
  EXPECT_FALSE(Files::IsFile(CacheFile("/adverts/portal")));
  EXPECT_EQ(Files::Read(CacheFile(kTyres)), Files::Read(PackageFolder() + kTyres));
}

TEST_F(InHouseAdverts, RecordsFromTheServerAreFetchedOnlyFromAServer) {
  GameObject::New("net")->AddComponent<NetQueueMessage>();
  // The first address names a file that exists and is a good bundle, so it can fail only by its
  // scheme. The second carries a line break that would start a line of its own in the log if it
  // were written as it is.
  const nlohmann::json records = {{{"id", "file"}, {"videoUrl", "file://" + PackageFolder() + kTyres}},
                                  {{"id", "dead"}, {"videoUrl", "http://127.0.0.1:1/dead\r\nFORGED"}},
                                  {{"id", "tyres"}, {"videoUrl", server.Address() + kTyres}}};
  server.Answer("/adverts/list", {records.dump()});
  Lua(R"(HttpClient.GetWebRequest(server .. '/adverts/list', function(reply)
           for _, record in ipairs(require('cjson').decode(reply)) do add(record.id, record.videoUrl) end
           velk:PreLoad()
         end))");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_EQ(Logged("the advert file://"), 1);
  EXPECT_EQ(Logged("cannot be reached: The address is neither http nor https"), 1);
  EXPECT_EQ(Logged("\nFORGED"), 0) << "the address's line break is shown, not written";
  EXPECT_EQ(Logged("the advert http://127.0.0.1:1/dead\\x0D\\x0AFORGED cannot be reached"), 1);
}

class InHouseAdvertsOfAMegabyte : public InHouseAdverts {
 protected:
  // With both limits at 1,000,000 bytes, files of 2,000,000 are enough to pass them.
  InHouseAdvertsOfAMegabyte()
      : InHouseAdverts({.settings = R"({"limits": {"downloadInMemory": 1000000, "textReply": 1000000}})"}) {}
};

TEST_F(InHouseAdvertsOfAMegabyte, AnAdvertWithoutEndIsCutOffAtTheLimitAndTheNextFollows) {
  // A chunked reply announces no length, so the limit can take effect only by counting the bytes
  // as they arrive.
  server.Answer("/adverts/flood", {.body = "PK", .chunked = true, .endless = true});
  Lua("add('flood') add('tyres') velk:PreLoad()");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_EQ(Logged("cannot be reached: The reply is too large: over 1000000 bytes"), 1);
  EXPECT_FALSE(Files::IsFile(CacheFile("/adverts/flood")));
}

/// The cache holds what was downloaded, so a file there that is longer than a download may be was put there otherwise.
TEST_F(InHouseAdvertsOfAMegabyte, ACachedFileLongerThanADownloadMayBeIsFetchedAgain) {
  Bytes noise(2'000'000);  // that does not compress
  std::uint32_t state = 1;
  // A fixed start gives the same bytes in each run, and unsigned arithmetic wraps by definition.
  // The top byte is taken because the low bits of such a generator repeat after short periods.
  for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1664525 + 1013904223) >> 24);
  // A good bundle with another film: nothing but its length speaks against it, and its use would
  // be noticed.
  Files::Write(CacheFile(kTyres),
               WriteBundle({{"film.mp4", Files::Read(TestData("upright.mp4"))}}, {{"noise", noise}}));
  Lua("add('tyres') velk:PreLoad()");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_EQ(server.Requests(kTyres).size(), 1);
  EXPECT_EQ(Logged("is downloaded again: cannot read"), 1);
  EXPECT_TRUE(Files::Read(CacheFile(kTyres)) == Files::Read(PackageFolder() + kTyres)) << "the download replaced it";
}

/// The advert's host sends all of a large advert but its last bytes and holds on to them, with the reply of the most
/// bytes that an advert may have, and all replies in memory as much together. Meanwhile the game's own requests go on
/// and succeed: what the advert has received is in its cache file, and holds nothing of theirs.
class InHouseAdvertsInAMegabyteOfReplies : public InHouseAdverts {
 protected:
  InHouseAdvertsInAMegabyteOfReplies()
      : InHouseAdverts({.settings = R"({"limits": {"downloadInMemory": 1000000, "repliesInMemory": 1000000}})"}) {}
};

TEST_F(InHouseAdvertsInAMegabyteOfReplies, AHostThatHoldsALargeAdvertDeniesTheGamesOwnRequestsNothing) {
  // The advert announces 1,000,000 bytes, which is the whole of what replies may hold in memory
  // together. If it were counted there, nothing would be left for the game's two requests.
  constexpr std::size_t kAdvert = 1'000'000, kHeldBack = 10;
  const LoopbackListener host;
  std::promise<void> release;
  // Shared, so that the thread can own a copy of the future, while the promise stays with the
  // test.
  const std::shared_future<void> released = release.get_future().share();
  auto holding = std::async(std::launch::async, [&host, released, kAdvert, kHeldBack] {
    const int connection = host.Accept();
    ReadRequestHead(connection);
    SendAll(connection, fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", kAdvert));
    SendAll(connection, std::string(kAdvert - kHeldBack, 'x'));
    released.wait();
    close(connection);
  });
  // Before `holding` waits for its end, however the test ends.
  const std::unique_ptr<std::promise<void>, void (*)(std::promise<void>*)> releasing(
      &release, [](std::promise<void>* promise) { promise->set_value(); });
  server.Answer("/own", {"ok"});
  GameObject::New("net")->AddComponent<NetQueueMessage>();
  Lua(fmt::format("add('held', 'http://{}:{}/held') velk:PreLoad()", host.Host(), host.Port()));
  // The size of the partial download's file, or 0 before there is one.
  const auto received = [] {
    const std::vector<std::string> parts = Files::List(Http::PartialDownloads());
    return parts.empty() ? 0 : std::filesystem::file_size(Http::PartialDownloads() + "/" + parts[0]);
  };
  // Once 999,990 bytes are in the file, the host has sent all it will before its release, and the
  // advert stays unfinished during the requests below.
  ASSERT_TRUE(RunUntil([&] { return received() == kAdvert - kHeldBack; }));
  // One request goes through each of the two ways that scripts have, as both draw on the same
  // total.
  Lua(R"(own = Engine.WebRequest.New(server .. '/own')
         HttpClient.GetWebRequest(server .. '/own', note))");
  EXPECT_EQ(AwaitNotes(1), "ok");
  ASSERT_TRUE(RunUntil("own.isDone"));
  // On failure this gives the error's text, which then shows in the test's output.
  EXPECT_EQ(Lua<std::string>("return own.error or own.text"), "ok");
}

/// An open advert holds its file in memory: 35,504 bytes of a total of 150,000, of which four replies of 30,000 would
/// leave 5,504 too few. Disposed of, it gives its part back.
class InHouseAdvertsInFewReplies : public InHouseAdverts {
 protected:
  InHouseAdvertsInFewReplies() : InHouseAdverts({.settings = R"({"limits": {"repliesInMemory": 150000}})"}) {
    Application::Workers().SetMaxThreads(1);  // one after another, so that only the last finds no room
  }

  /// Makes the requests, keeps them, and gives their errors once all are done.
  std::string Hold(int count) {
    Lua(fmt::format("for i = 1, {} do held[#held + 1] = Engine.WebRequest.New(server .. '/own') end", count));
    EXPECT_TRUE(
        RunUntil("(function() for _, each in ipairs(held) do if not each.isDone then return false end end "
                 "return true end)()"));
    // A request without an error adds nothing to the table, so the result lists the failed ones
    // alone, including those of earlier calls.
    return Lua<std::string>(
        "local errors = {} for _, each in ipairs(held) do errors[#errors + 1] = each.error end "
        "return table.concat(errors, ';')");
  }
};

TEST_F(InHouseAdvertsInFewReplies, AnOpenAdvertTakesItsPartOfWhatRepliesHoldInMemory) {
  // The sums below rest on this size, so a changed sample stops the test here.
  ASSERT_EQ(std::filesystem::file_size(PackageFolder() + kTyres), 35504);
  server.Answer("/own", {.body = std::string(30000, 'x')});
  Lua("held = {} add('tyres') velk:PreLoad()");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  // Of the 114,496 bytes that the advert leaves, three replies take 90,000. The remaining 24,496
  // are too few for the fourth, which gives the one error.
  EXPECT_EQ(Hold(4),
            "The reply is too large: the replies held in memory would take over 150000 bytes (limits.repliesInMemory)");

  Lua("velk:Dispose()");
  // Now 60,000 bytes are free and the fifth reply fits. The one message is still the fourth's, as
  // `held` keeps that request.
  EXPECT_EQ(Hold(1),
            "The reply is too large: the replies held in memory would take over 150000 bytes (limits.repliesInMemory)")
      << "the fifth fails too";
}

/// What the archive says of an entry's size is taken as a bound: past it, the bundle is corrupt.
TEST_F(InHouseAdvertsOfAMegabyte, AnIndexThatInflatesPastTheLimitOrPastItsOwnSizeIsRefused) {
  // Blanks compress to very little, so the archive stays within the download limit and is refused
  // for what it unpacks to.
  const std::string blanks(2'000'000, ' ');
  ServeFile("blanks", WriteZip({{"bundle.json", ToBytes(blanks)}}));
  // The declared 10 bytes pass the check of the size, so this one has to be stopped during
  // unpacking. Its text would be a valid index, since JSON allows blanks at the end.
  ServeFile("lying",
            WithDeclaredSize(WriteZip({{"bundle.json", ToBytes(R"({"assets": []})" + blanks)}}), "bundle.json", 10));
  EXPECT_EQ(
      LoadOwn("/adverts/blanks"),
      "-1 cannot unpack bundle.json: it is too large: 2000000 bytes, of which 1000000 may be held (limits.textReply);");
  EXPECT_EQ(LoadOwn("/adverts/lying"),
            "-1 cannot unpack bundle.json: it is corrupt, as it unpacks to more than the 10 bytes that it declares;");
}

/// An index is a list of names, and a text: one string of 64 MiB, well within what a download may hold, is refused by
/// the size that the archive declares for the index, before the index is unpacked.
TEST_F(InHouseAdverts, AnIndexWithOneHugeStringIsRefusedBeforeItTakesMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps freed memory back on purpose, so the peak is its own";
#endif
  // The bound of 16 MiB is a quarter of the string, so holding the unpacked index even once would
  // exceed it.
  constexpr std::size_t kString = std::size_t{64} << 20, kMostKib = 16 << 10;
  const nlohmann::json index = {{"assets", {"card.txt"}}, {"about", std::string(kString, 'x')}};
  const std::string text = index.dump();
  ServeFile("huge", WriteZip({{"bundle.json", ToBytes(text)}, {"card.txt", ToBytes("buy tyres")}}));
  const std::string refusal =
      fmt::format("-1 cannot unpack bundle.json: it is too large: {} bytes, of which {} may be held ({});", text.size(),
                  Http::TextReplyLimit(), Http::kTextReplySetting);
  // Starts the measurement anew, after the test has built its own large texts.
  Footprint::RiseSinceLastKib();
  EXPECT_EQ(LoadOwn("/adverts/huge"), refusal);
  EXPECT_LT(Footprint::RiseSinceLastKib(), kMostKib);
}

class InHouseAdvertsOfThreeAssets : public InHouseAdverts {
 protected:
  InHouseAdvertsOfThreeAssets() : InHouseAdverts({.settings = R"({"limits": {"bundleAssets": 3}})"}) {}
};

TEST_F(InHouseAdvertsOfThreeAssets, AnAdvertWhoseIndexListsMoreAssetsThanTheLimitIsRefused) {
  for (const int listed : {3, 4}) {
    // The same name is repeated and the archive holds it once, so it is the entries of the list
    // that count, not different files.
    const nlohmann::json index = {{"assets", std::vector<std::string>(listed, "card.txt")}};
    ServeFile(fmt::format("listed{}", listed),
              WriteZip({{"bundle.json", ToBytes(index.dump())}, {"card.txt", ToBytes("buy tyres")}}));
  }
  // Exactly 3 are still accepted; "empty;" means that the bundle loaded and has no video.
  EXPECT_EQ(LoadOwn("/adverts/listed3"), "empty;");
  EXPECT_EQ(LoadOwn("/adverts/listed4"),
            "-1 bundle.json lists more than the 3 assets that a bundle may hold (limits.bundleAssets);");
}

TEST_F(InHouseAdverts, LoadWithoutACacheFolderAndGiveNoClipForAMissingOrDamagedOne) {
  // With a file of that name no folder can be made, so nothing can be cached, and the load has to
  // do with the download.
  Files::Write(Util::DataPath() + "velk", "a file in the folder's place");
  // The bundle has a video that cannot be read and no sound at all, which covers both reasons for
  // a missing clip.
  Serve("odd", {{"film.mp4", ToBytes("no video")}});
  Lua("add('odd') velk:PreLoad()");
  EXPECT_EQ(AwaitLoaded(), "odd");
  EXPECT_TRUE(Lua<bool>("return velk:LoadClip() == nil and velk:LoadAudio() == nil"));
}

/// A bundle finds an asset by its bare name too, so another asset of the advert's may share a clip's name: the clips
/// are the first assets whose names end in "mp4" and "mp3", whatever comes before them under that name.
TEST_F(InHouseAdverts, TheClipsAreTheAssetsWhoseNamesEndSoAndNoOthersOfTheirNames) {
  // Each decoy comes before its clip and is no valid JSON, so picking it would fail and be logged.
  // The width of 18 and the half second below identify the right files.
  Serve("shared", {{"Assets/Adverts/film.mp4.asset", ToBytes("{not json")},
                   {"Assets/Adverts/film.mp4", Files::Read(TestData("upright.mp4"))},
                   {"Assets/Adverts/tone.mp3.asset", ToBytes("{not json")},
                   {"Assets/Adverts/tone.mp3", Files::Read(TestData("tone.mp3"))}});
  Lua("add('shared') velk:PreLoad()");
  EXPECT_EQ(AwaitLoaded(), "shared");
  EXPECT_EQ(Lua<int>("return velk:LoadClip().width"), 18);
  EXPECT_NEAR(Lua<float>("return velk:LoadAudio().length"), 0.5, 0.05);
  EXPECT_EQ(Logged("clip is damaged"), 0);
}

TEST_F(InHouseAdverts, AnAdvertOfOnesOwnTellsItsListenerAndLeavesTheManagersAlone) {
  Lua("add('tyres') velk:PreLoad(report)");
  EXPECT_EQ(AwaitLoaded(), "tyres");
  EXPECT_EQ(LoadOwn(kTyres), "loaded;");
  EXPECT_THAT(LoadOwn("/adverts/none"), testing::MatchesRegex("-1 .*404.*;"));
  // The listener may be nil. The state is 0 until Load is called.
  Lua("own = VELK.VELKAd.New(velk.Data, nil) assert(own.loadState == 0) own:Load() assert(own.IsLoading)");
  EXPECT_TRUE(RunUntil("own.IsComplete"));
  // The manager's callback is still waiting, as its advert loaded without a failure, so a note
  // would show that the other adverts had reached it.
  EXPECT_EQ(TakeNotes(), "");
}

TEST_F(InHouseAdverts, WithoutARecordAtTheIndexNothingHappens) {
  Lua("velk:PreLoad(report) velk:Jump() velk:Dispose() velk:Clear()");
  // With one record, 1 is just past the end and -1 before the start.
  for (const int index : {1, -1}) {
    Lua(fmt::format("velk.videoList = {{VELK.VelkData.New()}} velk.Index = {} velk:PreLoad(report)", index));
    // True only if every one of the four is nil or false, so the callback given to PreLoad was not
    // kept either.
    EXPECT_TRUE(Lua<bool>("return not (velk:GetUrl() or velk.Current or velk.OnComplete or velk.IsLoadComplete)"));
  }
}

TEST_F(InHouseAdverts, TheJumpTypeChoosesWhereThePlayerIsSent) {
  Lua(R"(
    local record = add('tyres')
    velk:PreLoad()
    for type = -1, 5 do
      record.jumpType, record.jumpContent = type, 'https://shop.invalid/' .. type
      velk:Jump()
    end)");
  EXPECT_THAT(Singleton<DesktopAndroid>().Requests(),
              ElementsAre(ElementsAre("JumpWeChat", "https://shop.invalid/0", ""),
                          ElementsAre("JumpWeChatServer", "https://shop.invalid/1", "")));
  // The comparison on the right counts as 1 or 0, which is how often the line has to be logged.
  for (int type = -1; type <= 5; ++type)
    EXPECT_EQ(Logged(fmt::format("opens https://shop.invalid/{}", type)), type >= 2 && type <= 4) << type;
}

TEST_F(InHouseAdverts, TheBrowserGetsAWebAddressAsItIsAndNothingElse) {
  const std::string program = DataFolder() + "/browser", seen = program + ".seen";
  // Writes each argument with a bar after it. The result gets its final name by a rename once it
  // is complete, so the wait below cannot end on a half-written file.
  Files::Write(program, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.new\" && mv \"$0.new\" \"$0.seen\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  DesktopBrowser browser(program);
  // A local file, a text that a program would read as an option, and nothing at all.
  for (const char* address : {"file:///etc/passwd", "--help", ""}) browser.Open(address);
  EXPECT_EQ(Logged("is not opened"), 3);

  // A shell would replace or split parts of this, and each further argument would add another bar
  // to the result.
  const std::string address = "https://shop.invalid/?a=$(true)&b='x' \"y\"; `true`";
  browser.Open(address);
  ASSERT_TRUE(Eventually([&] { return Files::IsFile(seen); }));
  EXPECT_EQ(Files::ReadText(seen), address + "|");
}

TEST_F(InHouseAdverts, IdentifiersComeInTurnAndStartOverWhenTheIndexIsPastTheEnd) {
  // Duplicates stay in the list, so five calls on a, b, a give a, b, a, a, b and leave the index
  // at 2. After the removal that is past the end, and b comes from the start. Clear keeps the
  // index, now 1, so of c and d it is d that follows.
  Lua(R"(
    local ids = ADDataManager.Instance
    local function take(count) for _ = 1, count do note('<' .. ids:GetADId() .. '>') end end
    take(1)
    for _, id in ipairs{'a', 'b', 'a'} do ids:Add(id) ids:PreLoad(id) end
    take(5)
    ids:Remove('a')
    take(1)
    ids:Clear() ids:Add('c') ids:Add('d')
    take(1))");
  EXPECT_EQ(TakeNotes(), "<> <a> <b> <a> <a> <b> <b> <d>");
}

}  // namespace
}  // namespace ostrada
