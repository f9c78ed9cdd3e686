#include "reference/reference.h"

#include <regex>

#include <gmock/gmock.h>

#include "asset_bundles/asset_bundle_info.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "platform/files.h"
#include "services/socket/network_manager.h"

namespace ostrada {
namespace {

using testing::HasSubstr;

std::string Checked(const std::string& name) { return Files::ProgramFolder() + "/docs-source/reference/" + name; }

TEST(Reference, TheCheckedInPagesSayWhatTheDescriptionsSayNow) {
  const std::map<std::string, std::string> pages = ReferencePages(Files::ProgramFolder() + "/docs-source");
  std::vector<std::string> names;
  for (const auto& [name, text] : pages) {
    names.push_back(name);
    const bool same = Files::IsFile(Checked(name)) && Files::ReadText(Checked(name)) == text;
    EXPECT_TRUE(same) << "docs/reference/" << name << " is not what the descriptions give now. Write the reference "
                      << "anew with: cmake --build --preset default --target reference";
  }
  EXPECT_EQ(Files::List(Files::ProgramFolder() + "/docs-source/reference"), names)
      << "docs/reference holds other pages than the reference: write it anew with "
      << "cmake --build --preset default --target reference";
}

TEST(Reference, EveryClassSaysWhatItIsForAndEveryParameterAndCallbackIsNamed) {
  const std::vector<std::string> gaps = GapsInTheDescriptions();
  std::string listed;
  for (const std::string& gap : gaps) listed += gap + "\n";
  EXPECT_TRUE(gaps.empty()) << gaps.size() << " gaps; build/ostrada-reference --gaps lists them:\n" << listed;
}

TEST(Reference, TellsEachClassByItsPathWithItsMembersAndDelegates) {
  const std::map<std::string, std::string> pages = ReferencePages(Files::ProgramFolder() + "/docs-source");
  struct Case {
    std::string page, text;
  };
  for (const auto& [page, text] : {
           // a bound class in a nested module, its base and a method with a delegate argument
           Case{"asset-bundles.md", "## KV.AssetBundles.AssetBundleManager\n"},
           Case{"asset-bundles.md",
                "handler: function(bundle: [KV.AssetBundles.AssetBundleInfo](#kvassetbundlesassetbundleinfo)) or nil) "
                "→ "},
           // a component, and a field
           Case{"driving.md", "A component: `object:AddComponent(CarParam)`."},
           Case{"driving.md", "| `wheels` | field | list of [WheelData](#wheeldata) |"},
           // an enumeration's values with their numbers
           Case{"adverts.md", "| `Closed` | value | = 2 |"},
           // static members of the engine
           Case{"engine-application.md", "| `.Quit` | static method | () |"},
           Case{"engine-application.md", "| `frameCount` | static read-only property | integer |"},
           // a preloaded type and how it is required
           Case{"index.md", "`require \"TestSceneObject\"`"},
           // a delegate constructor and what it calls back with
           Case{"index.md", "| `ListViewSimpleDelegate.CellSizeDelegate` | dataIndex: integer | integer |"},
           Case{"framework.md", "`.LuaDelegateLoaded(f [, self])`"},
           // the functions of the module itself, a default of an enumeration by its name, a library
           Case{"engine-scene.md", "| `.Wait` | (seconds: number = 0) |"},
           Case{"streaming.md", "= Engine.LoadSceneMode.Single) → "},
           Case{
               "framework.md",
               "## Tessaly.LuaHelper\n\nFinds classes by name and the registered managers for scripts, and passes data "
               "on to a script function.\n\nA library: its members are all static"},
           // a class links to the section of the guides that names it
           Case{"streaming.md", "Explained in [World streaming: From scripts](../streaming.md#from-scripts)."},
       }) {
    ASSERT_TRUE(pages.contains(page)) << page;
    EXPECT_THAT(pages.at(page), HasSubstr(text)) << page;
  }
}

/// The numbers of a member's note in a class's section of a page, in their order: "5 s" and "1 MiB" give 5 and 1.
std::vector<double> NumbersInTheNote(std::string_view page, std::string_view path, std::string_view member) {
  const std::size_t section = page.find(fmt::format("\n## {}\n", path));
  if (section == page.npos) return {};
  const std::size_t row = page.find(fmt::format("\n| `{}` |", member), section);
  if (row == page.npos || row > page.find("\n## ", section + 1)) return {};
  const std::string_view line = page.substr(row + 1, page.find('\n', row + 1) - row - 1);
  const std::string note(line.substr(line.rfind('|', line.size() - 2)));
  static const std::regex kNumber(R"(\d+(\.\d+)?)");
  std::vector<double> numbers;
  for (std::sregex_iterator number(note.begin(), note.end(), kNumber), end; number != end; ++number)
    numbers.push_back(std::stod(number->str()));
  return numbers;
}

/// Holds the numbers, not the words: a note may be written otherwise, but not with a number that its constant no longer
/// holds.
TEST(Reference, ANoteGivesTheNumberThatItsConstantHoldsNow) {
  using Manager = AssetBundleManager;
  const std::map<std::string, std::string> pages = ReferencePages(Files::ProgramFolder() + "/docs-source");
  struct Case {
    std::string_view page, path, member;
    std::vector<double> numbers;
  };
  constexpr std::string_view kManager = "KV.AssetBundles.AssetBundleManager", kInfo = "KV.AssetBundles.AssetBundleInfo";
  for (const auto& [page, path, member, numbers] : {
           Case{"asset-bundles.md", kManager, ":CheckUnusedBundle", {Manager::kSecondsBetweenChecks}},
           Case{"asset-bundles.md", kManager, ":UnloadUnusedBundle", {Manager::kMostRemovalsPerCheck}},
           Case{"asset-bundles.md", kManager, ":Init", {Manager::kIndexTries}},
           Case{
               "asset-bundles.md", kInfo, "isUnused", {Manager::kSecondsBetweenChecks, Manager::kMostRemovalsPerCheck}},
           Case{"asset-bundles.md", kInfo, "minLifeTime", {AssetBundleInfo::kDefaultMinLifeTime}},
           Case{"services.md",
                "Tessaly.NetworkManager",
                ".AddEvent",
                {NetworkManager::kMostEventsPerFrame, NetworkManager::kMostBytesPerFrame >> 20}},
       }) {
    EXPECT_THAT(NumbersInTheNote(pages.at(std::string(page)), path, member), testing::IsSupersetOf(numbers))
        << path << member;
  }
}

}  // namespace
}  // namespace ostrada
