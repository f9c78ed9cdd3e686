#include "reference/reference.h"

#include <gmock/gmock.h>

#include "asset_bundles/asset_bundle_info.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "platform/files.h"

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

TEST(Reference, ANoteGivesTheNumberThatItsConstantHoldsNow) {
  using Manager = AssetBundleManager;
  const std::map<std::string, std::string> pages = ReferencePages(Files::ProgramFolder() + "/docs-source");
  for (const std::string& row : {
           fmt::format("| `:CheckUnusedBundle` | method | () | The check that runs every {} seconds, now;",
                       Manager::kSecondsBetweenChecks),
           fmt::format("| Unloads up to {} bundles whose isUnused holds;", Manager::kMostRemovalsPerCheck),
           fmt::format("never when {} tries fail.", Manager::kIndexTries),
           fmt::format("the manager's check every {} s unloads such bundles, {} at most.",
                       Manager::kSecondsBetweenChecks, Manager::kMostRemovalsPerCheck),
           fmt::format("| Seconds, {} at first, that an unused bundle stays", AssetBundleInfo::kDefaultMinLifeTime),
       }) {
    EXPECT_THAT(pages.at("asset-bundles.md"), HasSubstr(row));
  }
}

}  // namespace
}  // namespace ostrada
