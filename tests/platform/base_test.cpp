/*
 * Tests the platform's base layer: files and paths, the log, memory, text, byte reading, Base64,
 * zip archives and rotations. Much of it feeds in broken or hostile-looking input and expects an
 * `Error` or an escaped text rather than a wrong result. The file hook and the log's sink are
 * state shared by the whole process, so each test that sets one puts it back before it ends. Zip
 * tests compare what a reader hands over with the content that went in, and the archives come from
 * test data or from `WriteZip`.
 */
#include <gmock/gmock.h>
#include <malloc.h>

#include "platform/byte_reader.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/zip.h"
#include "support/lying_archive.h"
#include "support/temporary_folder.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::size_t kHeld = 1 << 20;  // as much of an entry as a test holds

TEST(Files, AWriteThatIsStoppedAtAnyStepLeavesTheOlderFile) {
  const TemporaryFolder folder;
  Files::Write(folder / "file", "old");
  for (int failing_step : {0, 1, 2}) {
    // The hook runs before each change that a write makes, and every new hook counts from 0. As
    // all three steps must throw, a write has at least three changes that can fail.
    Files::SetChangeHook([&, step = 0](const std::string&) mutable {
      if (step++ == failing_step) throw Error("the disk is full");
    });
    EXPECT_THROW(Files::Write(folder / "file", "new"), Error);
    Files::SetChangeHook(nullptr);
    EXPECT_EQ(Files::ReadText(folder / "file"), "old");
    // No half-written helper file may stay beside the old one either.
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("file"));
  }
}

TEST(Files, ANameFromDataCannotLeaveItsFolder) {
  EXPECT_EQ(Files::Join("/data/", "lua/../a..b/c"), "/data/a..b/c");
  // "a/.." stays inside but names the folder itself, which is refused just as "" and "." are.
  for (std::string_view name : {"", ".", "..", "../x", "a/../../x", "/etc/passwd", "a/.."}) {
    EXPECT_THROW(Files::Join("/data", name), Error) << name;
  }
  // The length of 4 keeps the zero byte and the x in the view; without it the text would end at
  // the zero and be a plain "..".
  EXPECT_THROW(Files::Join("/data", std::string_view("..\0x", 4)), Error);
}

/// A sink is given the lines that standard output shows, without the level's prefix.
TEST(Log, NoTextCanStartAnEntryOfItsOwnAndTextFromOutsideStaysOnItsLineAndIsCutWhenLong) {
  struct Case {
    std::string text, shown;
  };
  // Text passed through `Outside` has its line breaks escaped. Other text keeps its newlines, but
  // each following line is indented by two spaces, and a space or tab at the very start is escaped
  // so that an entry cannot pass for such a continuation. The literal after `\x9B` is split
  // because a hex escape would swallow the b that follows.
  const Case cases[] = {
      {Log::Outside("http://a/\r\nerror: forged\t\x7F\x1B[2K广"), "http://a/\\x0D\\x0Aerror: forged\t\\x7F\\x1B[2K广"},
      {"a\u0085b\u2028c\u2029d\u00A0", "a\\u0085b\\u2028c\\u2029d\u00A0"},
      // Bytes that are no UTF-8: a lone continuation (an 8-bit control to some terminals), a cut character, an
      // overlong one, a surrogate, and a byte that never starts one.
      {"a\x9B"
       "b \xE5\xB9 \xC0\xAF \xED\xA0\x80 \xFF 广\xEF\xBF\xBD",
       "a\\x9Bb \\xE5\\xB9 \\xC0\\xAF \\xED\\xA0\\x80 \\xFF 广\xEF\xBF\xBD"},
      {"Main.lua:1: flat\nstack traceback:\n\t[C]: in function 'error'\n",
       "Main.lua:1: flat\n  stack traceback:\n  \t[C]: in function 'error'\n  "},
      {" indented\n\n\r", "\\x20indented\n  \n  \\x0D"},
      {"\tx", "\\x09x"},
      {"", ""},
  };
  std::vector<std::string> entries;
  Log::Redirect([&](Log::Level, std::string_view entry) { entries.emplace_back(entry); });
  for (const Case& one : cases) Log::Write(Log::Level::Warning, one.text);
  // The sink refers to a local vector, so it has to go before an assertion can leave the test.
  Log::Redirect(nullptr);
  ASSERT_EQ(entries.size(), std::size(cases));
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i], cases[i].shown) << cases[i].text;
  // The last character takes three bytes, so the text is two bytes over the limit. The cut falls
  // before that character instead of through it, and the note gives the size of the whole text. A
  // text of exactly the limit stays uncut.
  const std::string long_reply = std::string(Log::kOutsideTextLimit - 1, 'a') + "广";
  const std::string shown = Log::Outside(long_reply);
  EXPECT_EQ(shown, std::string(Log::kOutsideTextLimit - 1, 'a') + fmt::format("… ({} bytes)", long_reply.size()));
  EXPECT_EQ(Log::Outside(std::string(Log::kOutsideTextLimit, 'b')), std::string(Log::kOutsideTextLimit, 'b'));
}

/// A script that fails in every frame fails the same way each time: the first is the whole entry, the rest a count.
TEST(Log, AnErrorThatRepeatsIsWrittenOnceAndItsRepeatsAreCountedWhileANewOneIsWrittenWhole) {
  const std::string traceback = "Logic/Game.lua:3: " + std::string(300, 'x') + "\nstack traceback:\n\t[C]: in ?";
  // The count runs for the whole process, so only its growth is compared.
  const int uncaught = Log::UncaughtCount();
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) Log::Write(Log::Level::Uncaught, traceback);
  Log::Error("a handled failure");
  Log::Write(Log::Level::Uncaught, traceback);
  Log::Error("a handled failure");
  Log::Warning("a warning");
  Log::Warning("a warning");
  std::vector<std::string> sunk;  // a sink hears of every entry, and first the repeats still untold go out
  // Setting the sink writes the pending repeat counts to standard output, which therefore has to
  // be captured until after this call.
  Log::Redirect([&](Log::Level, std::string_view entry) { sunk.emplace_back(entry); });
  Log::Error("a handled failure");
  Log::Error("a handled failure");
  Log::Redirect(nullptr);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Log::UncaughtCount() - uncaught, 4) << "every repeat still counts for the exit status";
  // Three uncaught repeats follow the first, even with another error between them. Warnings are
  // never folded. The summary quotes only the first line, cut to 160 characters: 18 for
  // "Logic/Game.lua:3: " and 142 of the x.
  EXPECT_THAT(SplitLines(output),
              ElementsAre("error: Logic/Game.lua:3: " + std::string(300, 'x'),
                          "error:   stack traceback:", "error:   \t[C]: in ?", "error: a handled failure",
                          "warning: a warning", "warning: a warning",
                          "error: the same error 3 times more: Logic/Game.lua:3: " + std::string(142, 'x') + "…",
                          "error: the same error 1 time more: a handled failure"));
  EXPECT_THAT(sunk, ElementsAre("a handled failure", "a handled failure"));
}

TEST(Log, AnAllocationThatTheSystemRefusesIsToldAsOne) {
  std::vector<std::string> entries;
  Log::Redirect([&](Log::Level, std::string_view entry) { entries.emplace_back(entry); });
  EXPECT_FALSE(Guard([] { throw std::bad_alloc(); }));
  Log::Redirect(nullptr);
  EXPECT_THAT(entries, ElementsAre("the system refused memory (std::bad_alloc)"));
}

/// Every program of the project runs with the allocator that the game runs with, the tests too: a large block is mapped
/// of its own, so that it goes back to the system when it is freed, even after a larger one was freed, which would
/// otherwise have taught the allocator to keep such blocks in its heap.
TEST(Memory, ALargeBlockIsMappedOfItsOwnInEveryProgram) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer brings an allocator of its own";
#endif
  // With glibc's adjustable threshold, freeing this mapped block would raise the limit above the
  // size of the next one, which would then come from the heap.
  free(malloc(8 * Memory::kLargeBlock));
  const std::size_t mapped = mallinfo2().hblkhd;
  void* block = malloc(2 * Memory::kLargeBlock);
  // `hblkhd` counts the bytes in blocks mapped of their own; the growth may exceed the request, as
  // mappings are rounded up to whole pages.
  EXPECT_GE(mallinfo2().hblkhd, mapped + 2 * Memory::kLargeBlock);
  free(block);
}

TEST(Text, IsUtf8WithLengthsInUtf16Units) {
  // One unit each for the first two characters and a surrogate pair for the emoji make 4.
  EXPECT_EQ(Utf16Length("a广😀"), 4u);
  EXPECT_EQ(ToLower("ÄB/广\xFF"), "äb/广\xFF");
  // Each kind of line break ends a line and an empty line is kept, but the final break adds none.
  EXPECT_THAT(SplitLines("a\r\nb\rc\n\nd\n"), ElementsAre("a", "b", "c", "", "d"));
  EXPECT_EQ(TryParseInt(" +12\n"), 12);
  // The last text is one more than the greatest 32-bit signed integer.
  for (const char* text : {"", "1.5", "1x", "+-1", "2147483648"}) EXPECT_FALSE(TryParseInt(text)) << text;
}

TEST(ByteReader, ReadsWhatWasAppendedAndTrustsNoCount) {
  Bytes bytes;
  AppendPrefixedText(bytes, std::string(300, 'x'));
  AppendNumber<std::int32_t>(bytes, 2);
  AppendNumber<std::int32_t>(bytes, -1);
  ByteReader reader(bytes);
  EXPECT_EQ(reader.ReadPrefixedText().size(), 300u);
  // The count of 2 would need 8 bytes at 4 each, but only the 4 of the next number are left. The
  // failed call has still consumed its count, so the next one meets the -1, and after that nothing
  // remains to take.
  EXPECT_THROW(reader.ReadCount(4), Error);
  EXPECT_THROW(reader.ReadCount(), Error);
  EXPECT_THROW(reader.Take(1), Error);
}

TEST(Base64, RoundTripsAndRefusesOtherText) {
  for (const auto& [plain, encoded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
    EXPECT_EQ(ToBase64(AsBytes(plain)), encoded);
    EXPECT_EQ(FromBase64(encoded), ToBytes(plain));
  }
  // In turn: padding cut short, padding in the middle, a character outside the alphabet, and
  // padding with no data.
  for (const char* text : {"Zg=", "Z=g=", "Zm9!", "===="}) EXPECT_THROW(FromBase64(text), Error) << text;
}

TEST(Zip, OpensBothCiphersAndItsOwnArchivesWithTheRightPasswordOnly) {
  for (const Bytes& archive : {Files::Read(TestData("classic_cipher.zip")), Files::Read(TestData("aes_cipher.zip")),
                               WriteZip({{"lua/", {}}, {"files.txt", ToBytes("a|b|1.0")}}, "qtrz815")}) {
    const ZipReader reader(archive, "qtrz815");
    const std::size_t list = reader.Find("files.txt").value();
    EXPECT_THAT(std::string(AsText(reader.Read(list, kHeld))), testing::HasSubstr("|"));
    // The error may come from opening or from reading, as both happen inside the expectation.
    EXPECT_THROW(ZipReader(archive, "wrong").Read(list, kHeld), Error);
  }
  EXPECT_THROW(ZipReader(ToBytes("no archive")), Error);
  EXPECT_THROW(ZipReader(Bytes{}), Error);
}

/// The library compares sizes only at the end, by when a small archive may have inflated to gigabytes.
TEST(Zip, AnEntryThatUnpacksToMoreThanItDeclaresIsCorruptAndStopsThere) {
  const Bytes content(kHeld, ' ');
  // One size is far too small and the other short by a single byte, without and with encryption.
  for (const auto& [password, declared] : {std::pair{"", 10u}, {"qtrz815", kHeld - 1}}) {
    const ZipReader reader(WithDeclaredSize(WriteZip({{"blanks", content}}, password), "blanks", declared), password);
    std::size_t handed_over = 0;
    try {
      reader.ReadInPieces(0, [&](ByteView piece) { handed_over += piece.size(); });
      ADD_FAILURE() << "no error: " << declared;
    } catch (const Error& failure) {
      EXPECT_THAT(failure.what(), HasSubstr(fmt::format("more than the {} bytes that it declares", declared)));
    }
    // Even the pieces handed over before the error may not add up to more than the declared size.
    EXPECT_LE(handed_over, declared);
  }
}

TEST(Zip, AnEntryIsReadWholeOrIsAnErrorWhereverTheArchiveIsDamaged) {
  for (const char* name : {"classic_cipher.zip", "aes_cipher.zip"}) {
    const Bytes archive = Files::Read(TestData(name));
    // The entry is looked up in the intact archive, without a password, so damage to its stored
    // name does not affect which index is read.
    const std::size_t index = ZipReader(archive).Find("路牌.txt").value();
    const Bytes content = ZipReader(archive, "qtrz815").Read(index, kHeld);
    ASSERT_EQ(content.size(), 7u);
    for (std::size_t position = 0; position < archive.size(); position += 3) {
      Bytes damaged = archive;
      damaged[position] ^= 1;
      try {
        // A flipped bit may fall on something that does not matter to the content, so a successful
        // read is allowed, provided that it returns exactly the same bytes.
        EXPECT_EQ(ZipReader(damaged, "qtrz815").Read(index, kHeld), content) << name << " at " << position;
      } catch (const Error&) {
      }
    }
  }
}

TEST(Math, EulerAnglesTurnAboutZThenXThenYAndReadBackWithinATurn) {
  EXPECT_LT(glm::distance(Euler({0, 90, 0}) * kForward, kRight), 1e-5);
  EXPECT_LT(glm::distance(Euler({90, 0, 0}) * kForward, -kUp), 1e-5);
  // Z turns right to up, X turns up to forward, and Y turns forward back to right; in the opposite
  // order the result would be left.
  EXPECT_LT(glm::distance(Euler({90, 90, 90}) * kRight, kRight), 1e-5);

  struct Case {
    Vector3 given, read_back;
  };
  // Angles come back from 0 up to 360, so -20 reads as 340 and 360 as 0. At an x of 90, y and z
  // turn about the same axis; the case expects the whole turn in y and 0 in z.
  for (const auto& [given, read_back] : {Case{{10, 200, 30}, {10, 200, 30}}, Case{{-20, -90, 0}, {340, 270, 0}},
                                         Case{{90, 40, 0}, {90, 40, 0}}, Case{{0, 360, 0}, {0, 0, 0}}}) {
    EXPECT_LT(glm::distance(ToEuler(Euler(given)), read_back), 1e-2) << ToString(ToEuler(Euler(given)));
  }
}

}  // namespace
}  // namespace ostrada
