/*
 * Plays real sound and video through the game's components and measures what comes out: the
 * loudness of the mix, the colours in a video's texture, and how far the picture number moves in
 * an update. One test runs the whole program on a virtual display, with a file in place of the
 * sound device. The last tests build media files whose tables claim more than the file holds, and
 * check that making or loading a clip refuses them, while an honest file from the same builder is
 * taken.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/video.h"
#include "support/lying_media.h"
#include "support/program.h"
#include "support/sound.h"
#include "support/stage.h"

namespace ostrada {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Audio, ASourceIsAsLoudAsItsVolumeAndEndsWithItsClipUnlessItLoops) {
  for (const char* file : {"tone.wav", "tone.mp3"}) {
    Game game({.files = {{std::string("Assets/Resources/") + file, Files::ReadText(TestData(file))}}});
    const auto source = GameObject::New("radio")->AddComponent<AudioSource>();
    source->clip = Resources::Load<AudioClip>("tone");
    // The tolerance leaves room for the MP3, which stores sound in whole frames and so need not be
    // exactly as long as the WAV.
    EXPECT_NEAR(source->clip->Length(), 0.5, 0.06);
    source->Play();
    const float full = Loudness(game);
    EXPECT_GT(full, 0.05) << file;
    source->volume = 0.5;
    EXPECT_NEAR(Loudness(game), full / 2, full / 20);
    source->mute = true;
    EXPECT_LT(Loudness(game), 0.001);

    // The clip lasts half a second. Had Play begun it anew after the pause, it would still be
    // playing 0.4 s later; that it has ended shows that it went on from its place.
    source->Pause();
    game.RunSeconds(1);
    source->Play();
    game.RunSeconds(0.4);
    EXPECT_FALSE(source->IsPlaying()) << "it went on from where it was paused";
    source->loop = true;
    source->Play();
    // Two seconds are about four lengths of the clip, so only looping keeps it playing.
    game.RunSeconds(2);
    EXPECT_TRUE(source->IsPlaying());
  }
}

TEST(Audio, ASoundAtAPointIsHeardFromThatSideAndLeavesNoObject) {
  Game game({.files = {{"Assets/Resources/tone.wav", Files::ReadText(TestData("tone.wav"))}}});
  // Turned by 90 degrees about y the listener looks along x, which puts a sound at z = -1 on its
  // right.
  GameObject::New("ears")->AddComponent<AudioListener>()->Node().SetEulerAngles({0, 90, 0});
  AudioSource::PlayClipAtPoint(Resources::Load<AudioClip>("tone"), {0, 0, -1});
  game.RunFrames(5);
  float sides[2] = {};
  // The mix holds left and right samples in turn: even indices add to sides[0], odd ones to
  // sides[1].
  for (std::size_t i = 0; const float sample : AudioListener::LastMix()) sides[i++ % 2] += std::abs(sample);
  EXPECT_GT(sides[1], 2 * sides[0]) << "on the right of one who looks along x";
  // Together with the 5 frames this is longer than the clip, so the source made for it must have
  // gone with its object.
  game.RunSeconds(0.6);
  EXPECT_THAT(FindComponents(kTypeOf<AudioSource>), testing::IsEmpty());
}

TEST(Audio, SourcesBeyondTheDevicesVoicesSayOnceThatTheyCannotPlayAndAreSilent) {
  constexpr int kSources = 5000;
  Game game({.files = {{"Assets/Resources/tone.wav", Files::ReadText(TestData("tone.wav"))}}});
  const auto clip = Resources::Load<AudioClip>("tone");
  std::vector<Ref<AudioSource>> sources;
  // Far more looping sources than there are voices; since they loop, none gives its voice back by
  // ending.
  for (int i = 0; i < kSources; ++i) {
    const auto source = sources.emplace_back(GameObject::New("radio")->AddComponent<AudioSource>());
    source->clip = clip;
    source->loop = true;
    source->Play();
  }
  game.RunFrames(2);
  const auto playing = std::ranges::count_if(sources, &AudioSource::IsPlaying);
  EXPECT_GT(playing, 0);
  EXPECT_LT(playing, kSources);
  EXPECT_EQ(game.Logged("no voice left"), 1);

  // Those that say they are not playing are not heard.
  for (const auto& source : sources) source->mute = source->IsPlaying();
  // With the playing ones muted, a sound left in the mix could come only from a source that says
  // it is silent. Unmuting one then shows that the mix itself still works.
  EXPECT_EQ(Loudness(game), 0);
  const auto heard = std::ranges::find_if(sources, &AudioSource::IsPlaying);
  (*heard)->mute = false;
  EXPECT_GT(Loudness(game), 0.001);

  // A voice that is let go of serves another source.
  for (const auto& source : sources) {
    if (source->IsPlaying()) Destroy(source->Owner());
  }
  // The destroyed sources give up their voices by the end of this frame; without it the last
  // source could still find none left.
  game.RunFrames(1);
  sources.back()->mute = false;
  sources.back()->Play();
  EXPECT_TRUE(sources.back()->IsPlaying());
  EXPECT_EQ(game.Logged("no voice left"), 1);
}

/// The sound library writes its mix to a file that stands for the device: while it leads to a full disk the device is
/// lost; once it leads to a file that can be written, a device opened again is played into, the looping source too.
TEST(RealWindow, ALostSoundDeviceIsSaidOnceAndOneThatComesBackPlaysOn) {
  if (RunProgram("command -v xvfb-run").status != 0) GTEST_SKIP() << "needs xvfb";
  const TemporaryFolder folder;
  // The routine prints the playing state when it changes. `was` starts as nil, so the first state
  // is printed too.
  Files::Write(folder / "Main.lua", R"(function Main()
    local source = Engine.GameObject.New("radio"):AddComponent(Engine.AudioSource)
    source.clip = Engine.Resources.Load("tone")
    source.loop = true
    source:Play()
    Engine.StartRoutine(function()
      local was
      while true do
        if source.isPlaying ~= was then print("isPlaying " .. tostring(source.isPlaying)) end
        was = source.isPlaying
        Engine.Wait()
      end
    end)
  end)");
  // 16-bit samples are asked for because the end of the test reads the file as such.
  Files::Write(folder / "alsoft.conf",
               fmt::format("[general]\ndrivers = wave\nsample-type = int16\n[wave]\nfile = {}\n", folder / "device"));
  // Writes to /dev/full fail as on a full disk. Once the log tells of the loss, the link is turned
  // to a file that can be written, and the script waits for over 100,000 bytes of it. Both loops
  // also end when kill -0 finds the program gone, and the timeout bounds the whole run, so a
  // failure cannot hang the test.
  Files::Write(folder / "play.sh", R"sh(ln -s /dev/full device
    ALSOFT_CONF=alsoft.conf timeout 30 ostrada --package package --data data > log 2>&1 & game=$!
    until grep -q "sound device was lost" log || ! kill -0 $game; do sleep 0.1; done
    ln -sfn back.wav device
    until [ "$(stat -c %s back.wav 2>/dev/null || echo 0)" -gt 100000 ] || ! kill -0 $game; do sleep 0.1; done
    kill -TERM $game; wait $game; cat log)sh");
  // The copy follows links (-L), so the files put into it do not change the sample's own.
  const ProgramRun run = RunProgram(fmt::format(
      "cd {} && cp -rL {}/sample-source source && mkdir -p source/Assets/Resources && cp {} source/Assets/Resources "
      "&& cp Main.lua source/Assets/Lua && ostrada-pack source package && xvfb-run -a -s '-screen 0 1600x900x24' sh "
      "play.sh",
      folder.Path(), Files::ProgramFolder(), TestData("tone.wav")));
  const auto count = [&](std::string_view text) {
    int found = 0;
    for (auto at = run.output.find(text); at != std::string::npos; at = run.output.find(text, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("warning: the sound device was lost"), 1) << run.output;
  const auto lost = run.output.find("warning: the sound device was lost");
  // The search starts at the loss, so the state printed when the sound first started does not
  // count.
  EXPECT_NE(run.output.find("isPlaying true", lost), std::string::npos) << "it plays again";

  const Bytes mix = Files::Read(folder / "back.wav");
  ASSERT_GT(mix.size(), 100000u);
  std::int16_t loudest = 0;
  for (std::size_t i = 44; i + 1 < mix.size(); i += 2) {  // after the header, samples of 16 bits
    // The low byte comes first: E8 03 gives 0x03E8 = 1000, which is just not loud enough to pass.
    // The loop's condition leaves out an odd last byte.
    loudest = std::max<std::int16_t>(loudest, static_cast<std::int16_t>(mix[i] | mix[i + 1] << 8));
  }
  EXPECT_GT(loudest, 1000);
}

TEST(Video, PlaysUprightIntoItsTextureAtItsOwnPaceAndTellsOfItsEnd) {
  Stage stage;
  const auto player = GameObject::New("screen")->AddComponent<VideoPlayer>();
  player->clip = Make<VideoClip>(Files::Read(TestData("red_then_blue.mp4")));
  player->targetTexture = Make<RenderTexture>(player->clip->Width(), player->clip->Height());
  int ends = 0;
  const Subscription counting = player->loopPointReached.Subscribe([&] { ++ends; });
  player->Play();
  // No picture has been shown yet, and picture 0 is the first, hence -1.
  EXPECT_EQ(player->Frame(), -1);

  stage.RunSeconds(0.35);
  EXPECT_EQ(player->Frame(), 3);
  Bitmap picture = player->targetTexture->Read();
  // Red near the top and blue near the bottom: a picture upside down would have them the other way
  // round.
  EXPECT_TRUE(picture.At(15, 2).r > 200 && picture.At(15, 2).b < 50 && picture.At(15, 18).b > 200);
  player->Pause();
  // The paused second does not count. The time played is 0.35 s, then 0.75 s, where the top has
  // turned blue, then 1.05 s, by which the clip has ended.
  stage.RunSeconds(1);
  player->Play();
  stage.RunSeconds(0.4);
  picture = player->targetTexture->Read();
  EXPECT_TRUE(picture.At(15, 2).r < 50 && picture.At(15, 2).b > 200);
  EXPECT_EQ(ends, 0);
  stage.RunSeconds(0.3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player->IsPlaying());
}

TEST(Video, AClipDueFasterThanItDecodesFallsBehindRatherThanHoldingTheFrame) {
  Game game;
  const auto player = GameObject::New("screen")->AddComponent<VideoPlayer>();
  player->clip = Make<VideoClip>(Files::Read(TestData("many_frames.mp4")));  // 12,000 pictures in a thirtieth
  int ends = 0;
  const Subscription counting = player->loopPointReached.Subscribe([&] { ++ends; });
  player->Play();
  ASSERT_TRUE(game.RunUntil([&] { return !player->IsPlaying(); }));
  EXPECT_EQ(ends, 1);
  // The clip ends by its time, not by reaching its last picture: it tells of its end once, though
  // most of its pictures were not decoded.
  EXPECT_LT(player->Frame(), 100) << "it decoded every picture that was due";
}

/// An update's share is of the pictures as they come, whatever the header says of their size.
TEST(Video, PicturesLargerThanTheHeaderSaysAreDecodedNoFasterThanLargeOnes) {
  constexpr std::int64_t kSmallPictures = 60, kLargePicturesPerUpdate = 2;
  Game game;
  const auto player = GameObject::New("screen")->AddComponent<VideoPlayer>();
  player->clip = Make<VideoClip>(Files::Read(TestData("growing.mp4")));
  ASSERT_EQ(player->clip->Width(), 16);
  player->Play();
  std::int64_t most = 0;
  while (player->IsPlaying() && player->Frame() < 2 * kSmallPictures - 1) {
    const std::int64_t before = player->Frame();
    game.RunFrames(1);
    // Pictures 0 to 59 are the small ones, so an update counts only if it starts at 59 or later
    // and all that it decodes is large.
    if (before >= kSmallPictures - 1) most = std::max(most, player->Frame() - before);
  }
  // The loop is left because the player stops at picture 118; its other condition would need 119.
  EXPECT_EQ(player->Frame(), 2 * kSmallPictures - 2) << "the last, at 1 s, is not due yet";
  EXPECT_EQ(most, kLargePicturesPerUpdate);
}

/// Small pictures are quick to decode, but each takes some time besides: however small, an update decodes 60 at most.
TEST(Video, AnUpdateDecodesSixtyPicturesAtMostHoweverSmallTheyAre) {
  constexpr std::int64_t kMostPicturesPerUpdate = 60;
  Game game;
  const auto player = GameObject::New("screen")->AddComponent<VideoPlayer>();
  player->clip = Make<VideoClip>(Files::Read(TestData("growing.mp4")));  // 60 small pictures, then large ones, at once
  player->Play();
  std::int64_t most = 0;
  for (int update = 0; update < 3; ++update) {
    // Frame is -1 before the first picture, so an update that reaches picture 59 counts as 60.
    const std::int64_t before = player->Frame();
    game.RunFrames(1);
    most = std::max(most, player->Frame() - before);
  }
  EXPECT_EQ(most, kMostPicturesPerUpdate);
}

TEST(Media, AFileWhoseTablesClaimMoreSamplesThanItHoldsIsRefusedAsDamaged) {
  const Bytes honest = ClaimingSamples(2), lying = ClaimingSamples(80'000'000);
  // The honest file comes from the same builder, so it is the claimed number that makes the other
  // one fail.
  EXPECT_EQ(Make<VideoClip>(honest)->Width(), 18);
  EXPECT_THAT([&] { Make<VideoClip>(lying); }, ThrowsMessage<Error>(HasSubstr("damaged")));
  // The same bytes under a sound's name take the way through Resources, where the check has to
  // hold as well.
  Game game({.files = {{"Assets/Resources/claims.mp3", std::string(AsText(lying))}}});
  EXPECT_THAT([] { Resources::Load("claims"); }, ThrowsMessage<Error>(HasSubstr("damaged")));
}

/// Each table that the demuxer builds its index from is checked on its own, and an edit list replays what the tables
/// claim once for each edit.
TEST(Media, EachTableThatClaimsTooMuchIsRefusedOnItsOwn) {
  struct Case {
    std::string_view table;
    Bytes file;
  };
  for (const auto& [table, file] :
       {Case{"stsz", ClaimingSamplesIn("stsz", 80'000'000)}, Case{"stts", ClaimingSamplesIn("stts", 80'000'000)},
        Case{"stsc", ClaimingSamplesIn("stsc", 80'000'000)}, Case{"trun", ClaimingSamplesIn("trun", 80'000'000)},
        Case{"elst", ReplayingSamples(100, 100)}}) {
    // The longer text is asked for so that a file refused as damaged for some other reason does
    // not pass.
    EXPECT_THAT([&] { Make<VideoClip>(file); }, ThrowsMessage<Error>(HasSubstr("damaged: its tables claim"))) << table;
  }
  // 2 times 100 samples are still taken, while 100 times 100 were refused above: an edit list is
  // not refused as such, but for how much it replays.
  EXPECT_EQ(Make<VideoClip>(ReplayingSamples(2, 100))->Width(), 18);
}

/// The demuxer also reads the movie from a padding box when the file has no other, and inflates a compressed one.
TEST(Media, TablesThatClaimTooMuchAreRefusedWhereverTheMovieBoxHidesThem) {
  struct Case {
    MovieBox movie;
    const char* refusal;
  };
  // A compressed movie box is refused for being compressed, while one in a padding box is read and
  // refused for its claims.
  for (const auto [movie, refusal] :
       {Case{MovieBox::InFreeBox, "damaged: its tables claim"}, Case{MovieBox::Compressed, "compressed"}}) {
    EXPECT_THAT([&] { Make<VideoClip>(ClaimingSamples(80'000'000, movie)); }, ThrowsMessage<Error>(HasSubstr(refusal)))
        << refusal;
  }
  // Shows that a movie in a padding box is really read, so the refusal above is not of the box
  // itself.
  EXPECT_EQ(Make<VideoClip>(ClaimingSamples(2, MovieBox::InFreeBox))->Width(), 18);
}

TEST(Media, AFileThatIsNoneOrOfAnotherKindIsAnError) {
  // A playlist under a sound's name: it has to fail as a sound and not lead to the address in it.
  Game game({.files = {{"Assets/Resources/list.mp3", "#EXTM3U\n#EXTINF:1\nhttp://127.0.0.1/x.ts\n"}}});
  EXPECT_THROW(Resources::Load("list"), Error);
  // A sound file is sound media but has no picture to make a video clip of.
  EXPECT_THROW(Make<VideoClip>(Files::Read(TestData("tone.wav"))), Error);
  EXPECT_THROW(Make<VideoClip>(Bytes()), Error);
}

}  // namespace
}  // namespace ostrada
