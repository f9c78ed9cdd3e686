/*
 * Drives the framework's managers as game scripts do: a test adds a manager to the facade, runs
 * Lua against the global `manager`, lets frames pass and checks the outcome. Scripts report
 * through `note`, which the tests collect with TakeNotes or AwaitNotes; other checks read the log,
 * the loudness or the files. One fixture supplies a small package, and a second, built on it, adds
 * a thread manager and Lua helpers for downloads from the test server.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "framework/core/util.h"
#include "framework/lifecycle/app_view.h"
#include "framework/managers/resource_manager.h"
#include "framework/managers/sound_manager.h"
#include "framework/managers/thread_manager.h"
#include "framework/managers/timer_manager.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "support/service_test.h"
#include "support/sound.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The bundles form a cycle: Shop's Shelf needs Stock's Box, while Stock's Till needs Shop's Shelf.
// Poster names Art.sd although Art.hd exists too, so a variant has to be chosen.
GameOptions Package() {
  const std::string tone = Files::ReadText(TestData("tone.wav"));
  return {.files = {
              {"Assets/Resources/Music/Theme.wav", tone},
              {"Assets/Resources/Sound.prefab",
               R"({"components": [{"type": "AudioManager", "audioMixer": {"type": "AudioMixer",
                 "groups": [["Master", "MasterVolume"], ["Master/Music", "MusicVolume"], ["Master/Effects", "EffectsVolume"]]}}]})"},
              {"Assets/Note.txt", "note"},
              {"Bundles/Shop/Shelf.prefab", R"({"children": [{"template": "@Bundles/Stock/Box.prefab"}]})"},
              {"Bundles/Shop/Sign.txt", "sign"},
              {"Bundles/Stock/Box.prefab", "{}"},
              {"Bundles/Stock/Till.prefab", R"({"template": "@Bundles/Shop/Shelf.prefab"})"},
              {"Bundles/Poster/Poster.prefab", R"({"template": "@Bundles/Art.sd/Art.prefab"})"},
              {"Bundles/Art.sd/Art.prefab", "{}"},
              {"Bundles/Art.hd/Art.prefab", "{}"},
          }};
}

class Managers : public ServiceTest {
 protected:
  Managers() : ServiceTest(Package()) {}

  /// Scripts know it as `manager`.
  template <class T>
  Ref<T> Add() {
    const Ref<T> manager = AppFacade::Instance().AddManager<T>(std::string(kTypeOf<T>.name));
    // A second Add in one test points `manager` at the newer one, also for Lua functions defined
    // earlier, since they look the global up when called.
    SetGlobal("manager", manager);
    return manager;
  }

  void Unpack() {
    const ZipReader archive(Files::Read(PackageFolder() + "/assets/data.zip"), "qtrz815");
    for (std::size_t i = 0; i < archive.EntryCount(); ++i) {
      if (!archive.EntryName(i).ends_with('/'))
        Files::Write(Util::DataPath() + archive.EntryName(i), archive.Read(i, Http::DownloadInMemoryLimit()));
    }
  }
};

TEST_F(Managers, AFrameworkBundleLoadsOnceWithItsDependenciesEvenInACycle) {
  Unpack();
  const auto resources = Add<ResourceManager>();
  // "None" is no asset of Shop and leaves no gap: the callback gets Sign at 1 and Shelf at 2.
  Lua(R"(manager:Initialize()
    manager:LoadPrefab("SHOP", {"Sign", "None", "Shelf"}, function(assets) note(assets[1].text) note(assets[2].transform:Find("Box")) end)
    assert(manager:LoadAssetBundle("stock") == manager:LoadAssetBundle("stock.bundle")))");
  EXPECT_EQ(TakeNotes(), "sign Box (Transform)");
  // Shop and the Stock it depends on, once each: the two later requests for Stock get the bundle
  // already held, and Stock's way back to Shop loads nothing again.
  EXPECT_EQ(Logged("LoadFile::>> "), 2);
  EXPECT_THAT(LuaError("manager:LoadAssetBundle('none')"), HasSubstr("cannot read"));
  EXPECT_THAT(LuaError("manager:LoadAssetBundle('../outside')"), HasSubstr("does not lead to a place inside"));

  // The order is the preference: Art has no uhd bundle, so hd wins over the sd that Poster names.
  // The check takes a difference, so a log line with both names counts for neither.
  resources->m_Variants = {"uhd", "hd", "sd"};
  resources->LoadAssetBundle("poster");
  EXPECT_EQ(Logged("art.hd.bundle") - Logged("art.sd.bundle"), 1);
}

TEST_F(Managers, ScriptsLoadByPathThroughTheResourceManager) {
  Add<ResourceManager>();
  // A missing file still calls back, with nil; one that is found arrives as a bundle whose main
  // object is the text.
  Lua(R"(manager:InitializeAB(function()
      manager:Load("Assets/None.txt", note)
      manager:Load("Assets/Note.txt", function(bundle) note(bundle.mainObject.text) end)
    end))");
  EXPECT_EQ(AwaitNotes(2), "nil note");
}

TEST_F(Managers, MusicLoopsWithoutRestartingAndFollowsTheMixer) {
  const auto source = Add<SoundManager>()->Owner().AddComponent<AudioSource>();
  SetGlobal("source", source);
  Instantiate(*Resources::Load<GameObject>("Sound"));
  Lua("manager:PlayBacksound('Music/Theme', true) mixer = manager:GetAudioMgr() mixer:SetMixer(source, 'Music', "
      "'Master')");
  RunSeconds(1);
  const float full = Loudness(*this);
  // The expectations below are fractions of this loudness; with silence here they would all hold,
  // as 0 near 0.
  ASSERT_GT(full, 0.05);

  // The steps build on each other. -6.02 dB is a factor of 10^(-6.02/20) = 0.5, so music and then
  // master give 0.5 * 0.5 = 0.25, while the effects group lies beside the music and changes
  // nothing. An unknown group takes the source out of the mixer, back to full. Asking for the same
  // clip again does not resume a paused one, and the last step stops the music and clears its
  // clip.
  for (const auto& [change, factor] : {std::pair{"mixer:SetMusicVolume(-6.02)", 0.5},
                                       {"mixer:SetSoundEffectVolume(-80)", 0.5},
                                       {"mixer:SetMasterVolume(-6.02)", 0.25},
                                       {"mixer:SetMixer(source, 'Music', 'Nowhere')", 1},
                                       {"source:Pause() manager:PlayBacksound('Music/Theme', true)", 0},
                                       {"source:Play() manager:PlayBacksound('Music/Theme', false)", 0}}) {
    Lua(change);
    EXPECT_NEAR(Loudness(*this), full * factor, full / 20) << change;
  }
  EXPECT_FALSE(source->clip);
}

TEST_F(Managers, EffectsPlayOnlyWhileThePlayerWantsThem) {
  Add<SoundManager>();
  // The silent pass goes first, as an effect from the other pass could still be sounding in it.
  for (int wanted : {0, 1}) {
    PlayerPrefs::SetInt("Tessaly_SoundEffect", wanted);
    Lua("manager:Play(manager:LoadAudioClip('Music/Theme'), Engine.Vector3.zero) assert(not "
        "manager:LoadAudioClip('None'))");
    EXPECT_EQ(Loudness(*this) > 0.01, wanted);
  }
}

TEST_F(Managers, TimersRunEverySecondUntilStoppedOrRemoved) {
  Add<TimerManager>();
  Lua(R"(require "TimerInfo"
    local function timer(name) return TimerInfo.New(name, {name = name, TimerUpdate = function(self) note(self.name) end}) end
    a, b, mute = timer("a"), timer("b"), TimerInfo.New("mute", manager)
    for _, each in ipairs{a, mute, b, a} do manager:AddTimerEvent(each) end)");
  RunFrames(1);
  // Each row lists the notes of one second. The first holds two rounds, one as the timer starts
  // and one a second later, with `a` once in each although it was added twice. At an interval of
  // 0.6 the rounds at 0 and 0.6 fall into the second. Clearing `delete` on the removed `b` does
  // not bring it back.
  for (const auto& [change, heard] : {std::pair{"", "a b a b"},
                                      {"manager:StopTimerEvent(a)", "b"},
                                      {"manager:ResumeTimerEvent(a) manager:RemoveTimerEvent(b)", "a"},
                                      {"b.delete = false manager:StartTimer(0.6)", "a a"},
                                      {"manager:StopTimer()", ""}}) {
    Lua(change);
    RunSeconds(1);
    EXPECT_EQ(TakeNotes(), heard) << change;
  }
  // By row, `a` ran 2 + 0 + 1 + 2 + 0 = 5 times: a stopped timer does not count on.
  Lua("assert(a.tick == 5 and mute.tick == 0)");
}

class Downloads : public Managers {
 protected:
  Downloads() {
    Add<ThreadManager>();
    SetGlobal("server", server.Address());
    Lua(R"(function download(name, listener)
        local event = require("ThreadEvent").New()
        event.Key, event.evParams = "UpdateDownload", {server .. "/" .. name, Tessaly.Util.DataPath .. name}
        manager:AddEvent(event, listener)
      end
      function read_finished(notice)
        if notice.evName == "UpdateDownload" then note(Tessaly.Util.GetFileText(notice.evParam)) else speed = notice.evParam end
      end)");
  }
};

TEST_F(Downloads, EachReportsItsOwnCompleteFileOnceToTheLastCallbackAndTheFacade) {
  const auto status = GameObject::New("status")->AddComponent<AppView>();
  server.Answer("/slow", {.body = "first"});
  server.Answer("/quick", {.body = "second", .chunked = true});  // of a length that is not told beforehand
  server.Hold("/slow");
  // The manager keeps one callback for all events, so `read_finished` replaces `error` and reports
  // both files. The held download was asked for first, so the other's arrival shows that neither
  // waits for its turn.
  Lua("download('slow', error) download('quick', read_finished)");
  EXPECT_EQ(AwaitNotes(1), "second");
  server.Release("/slow");
  EXPECT_EQ(AwaitNotes(1), "first");
  RunFrames(5);
  EXPECT_EQ(TakeNotes(), "");
  EXPECT_EQ(status->message, Util::DataPath() + "slow");
  EXPECT_THAT(Lua<std::string>("return speed"), testing::MatchesRegex("[0-9]+\\.[0-9][0-9] kb/s"));
}

TEST_F(Downloads, OneThatFailsIsLoggedAndLeavesTheOlderFile) {
  Files::Write(Util::DataPath() + "gone", "old");
  // Neither event has parameters: the extract still answers, with nil, while the download is only
  // logged and does not reach the callback.
  Lua(R"(download("gone")
    for _, key in ipairs{"UpdateDownload", "UpdateExtract"} do
      local event = ThreadEvent.New()
      event.Key = key
      manager:AddEvent(event, function(notice) note(notice.evParam) end)
    end)");
  EXPECT_EQ(AwaitNotes(1), "nil");
  ASSERT_TRUE(RunUntil([&] { return Logged("cannot download") == 1; }));
  RunFrames(2);
  EXPECT_EQ(TakeNotes(), "");
  EXPECT_EQ(Logged("needs an address"), 1);
  EXPECT_THAT(Files::List(Util::DataPath()), ElementsAre("gone"));
  EXPECT_EQ(Files::ReadText(Util::DataPath() + "gone"), "old");
}

/// The partial file of a download into the data folder waits in a folder of the data folder's: one elsewhere cannot.
TEST_F(Downloads, OneToAnotherDiskIsWrittenThere) {
  const std::unique_ptr<TemporaryFolder> other_disk = FolderOnAnotherDisk(DataFolder());
  if (!other_disk) GTEST_SKIP() << "this machine has no second disk in /dev/shm";
  server.Answer("/far", {.body = "far"});
  SetGlobal("elsewhere", *other_disk / "file");
  Lua(R"(local event = require("ThreadEvent").New()
         event.Key, event.evParams = "UpdateDownload", {server .. "/far", elsewhere}
         manager:AddEvent(event, read_finished))");
  EXPECT_EQ(AwaitNotes(1), "far");
}

/// With tessaly/ a link to another disk, a download into it waits there beside its file, and the folder of partial
/// downloads names it while it waits: so what a killed run left there is gone at the next start.
TEST_F(Downloads, IntoADataFolderWhoseFilesAreOnAnotherDiskTheyArriveAndLeaveNoPartForGood) {
  const std::unique_ptr<TemporaryFolder> other_disk = LinkToAnotherDisk(Util::DataPath());
  if (!other_disk) GTEST_SKIP() << "this machine has no second disk in /dev/shm";
  server.Answer("/far", {.body = "far"});
  server.Hold("/far");
  Lua("download('far', read_finished)");
  const std::string part = Util::DataPath() + "far.partial";
  std::vector<std::string> named;
  // Waits until the part and its one entry in the folder of partial downloads exist together,
  // which also makes named[0] below valid.
  ASSERT_TRUE(RunUntil([&] {
    named = Files::List(Http::PartialDownloads());
    return Files::IsFile(*other_disk / "far.partial") && named.size() == 1;
  }));
  // What a run that was killed now would leave: the part, and the link to it, here kept under another name.
  const std::string record = Http::PartialDownloads() + "/" + named[0];
  // Copies the link itself, not the file it points to, so this record outlives the download, which
  // removes only its own.
  std::filesystem::copy_symlink(record, record + "-left");
  server.Release("/far");
  EXPECT_EQ(AwaitNotes(1), "far");
  EXPECT_FALSE(Files::IsLink(record));

  // The finished download has no part any more, so one is written for the leftover link to name.
  // The restart removes it and the folder of records but keeps the finished file.
  Files::Write(part, "left");
  Restart();
  EXPECT_FALSE(Files::IsFile(part));
  EXPECT_FALSE(Files::IsFolder(Http::PartialDownloads()));
  EXPECT_EQ(Files::ReadText(Util::DataPath() + "far"), "far");
}

TEST_F(Downloads, AnEventThatFailsIsLoggedAndTheWorkerGoesOnWithTheNext) {
  // Both broken events lack a file's path. The extract's notice comes under the name
  // UpdateDownload, and its arrival shows that the queue ran on past both failures.
  Lua(R"(local ThreadEvent = require("ThreadEvent")
    for _, parameters in ipairs{{}, {server .. "/only-an-address"}} do
      local broken = ThreadEvent.New()
      broken.Key, broken.evParams = "UpdateDownload", parameters
      manager:AddEvent(broken, nil)
    end
    local extract = ThreadEvent.New()
    extract.Key = "UpdateExtract"
    manager:AddEvent(extract, function(notice) note(notice.evName) end))");
  EXPECT_EQ(AwaitNotes(1), "UpdateDownload");
  EXPECT_EQ(Logged("UpdateDownload failed: a download needs an address and a file's path"), 2);
}

}  // namespace
}  // namespace ostrada
