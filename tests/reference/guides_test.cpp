/*
 * Keeps the numbers quoted in the written guides equal to the constants in the code. Each case
 * builds the sentence that a guide should contain from the current constants and looks for it in
 * that page, so changing a constant fails the test until the guide is changed too.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/render/formats/mesh_data.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "services/socket/network_manager.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

/// A guide's text with each run of white space made one space, so that a sentence reads the same wherever its lines
/// break.
std::string Guide(const std::string& name) {
  std::string text;
  for (const char c : Files::ReadText(Files::ProgramFolder() + "/docs-source/" + name)) {
    const bool space = c == ' ' || c == '\n';
    // White space is skipped at the start and after a space already written, so "a \n b" becomes
    // "a b". Only spaces and newlines count as white space here; a tab is kept as it is.
    if (!space || (!text.empty() && text.back() != ' ')) text += space ? ' ' : c;
  }
  return text;
}

/// The guides give some numbers that constants of the code decide; each is held to its constant.
TEST(Guides, GiveTheNumbersThatTheCodeHoldsNow) {
  using Cookies = Http::CookieStore;
  // Byte limits are divided by this as whole numbers, so a limit that is not a whole number of MiB
  // would be quoted rounded down.
  constexpr std::size_t kMebibyte = std::size_t{1} << 20;
  struct Case {
    std::string page, text;
  };
  // The wording must match the guide exactly, punctuation and backticks included. Rewording one of
  // these sentences in a guide therefore needs the same change here, even when its number stays.
  for (const auto& [page, text] : {
           Case{"services.md", fmt::format("keeps at most {} cookies of a host and {} in all", Cookies::kMostPerHost,
                                           Cookies::kMostInAll)},
           Case{"services.md", fmt::format("no cookie whose name and value pass {} bytes", Cookies::kLargestCookie)},
           Case{"services.md", fmt::format("at most {} events or {} MiB a frame", NetworkManager::kMostEventsPerFrame,
                                           NetworkManager::kMostBytesPerFrame / kMebibyte)},
           Case{"settings.md",
                fmt::format("each counts its body and {} bytes besides", NetworkManager::kOverheadPerEvent)},
           Case{"settings.md",
                fmt::format("Each frame hands the scripts at most {} of them, or {} MiB",
                            NetworkManager::kMostEventsPerFrame, NetworkManager::kMostBytesPerFrame / kMebibyte)},
           Case{"services.md", fmt::format("a view with an `AdPanel` on canvas {}", CanvasOrder::kAdvert)},
           Case{"ui.md", fmt::format("the waiting overlay ({}) and the advert ({}) included", CanvasOrder::kWaiting,
                                     CanvasOrder::kAdvert)},
           Case{"settings.md",
                fmt::format("The `--settings` file may be {} MiB long", Settings::kLargestFile / kMebibyte)},
           Case{"packages.md",
                fmt::format("one of more than {} MiB, is warned of", PlayerPrefs::kLargestFile / kMebibyte)},
           Case{"drawing.md",
                fmt::format("than {} corners is an error that names its line", MeshData::kMostCornersOfAFace)},
       }) {
    EXPECT_NE(Guide(page).find(text), std::string::npos) << "docs/" << page << " no longer says: " << text;
  }
}

}  // namespace
}  // namespace ostrada
