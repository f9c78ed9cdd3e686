/*
 * Holds the plan of the reference and finds where things belong in it. Types are assigned to pages
 * by their source folder, and Guides cuts the guides into sections with titles, anchors and text
 * for links to lead to. Catalogue binds the classes to a Lua state of its own, asks that state for
 * their script paths, and sorts the types under their pages.
 */
#include "reference/pages.h"

#include <cctype>

#include "platform/files.h"
#include "platform/text.h"
#include "script_host/lua_binder.h"

namespace ostrada {
namespace {

// clang-format off
const Page kPages[] = {
    {"engine-scene.md", "Engine: objects, scenes and values",
     {"platform/scene", "platform/types", "platform/script", "platform/spline", "platform/animation"},
     "scripting.md#native-classes"},
    {"engine-application.md", "Engine: application, time, input and storage",
     {"platform/application", "platform/window", "platform/services"}, "scripting.md#time"},
    {"engine-assets.md", "Engine: assets and bundles", {"platform/assets"}, "packages.md"},
    {"engine-drawing.md", "Engine: cameras, lights and drawing", {"platform/render"}, "drawing.md"},
    {"engine-physics.md", "Engine: physics", {"platform/physics"}, "driving.md#how-it-is-built"},
    {"engine-ui.md", "Engine: the UI toolkit", {"platform/ui"}, "ui.md#the-toolkit"},
    {"engine-media.md", "Engine: sound and video", {"platform/media"}, "scripting.md#the-managers"},
    {"framework.md", "The framework: start-up, scripts and managers",
     {"framework", "script_host"}, "scripting.md"},
    {"services.md", "Common services: HTTP, sockets, statistics, the Android side", {"services"},
     "services.md"},
    {"asset-bundles.md", "Asset bundles", {"asset_bundles"}, "scripting.md#assets-and-scenes"},
    {"ui.md", "UI views, lists and languages", {"ui"}, "ui.md"},
    {"streaming.md", "World streaming", {"streaming"}, "streaming.md"},
    {"driving.md", "Driving: vehicles, traffic, cameras, refit and effects", {"driving"}, "driving.md"},
    {"adverts.md", "Adverts, purchases, the region check and encryption", {"adverts"}, "services.md"},
    {"startup.md", "First start: unpacking, the network tip, agreements and the video", {"startup"},
     "architecture.md#start-up"},
};
// clang-format on

/// The guides in docs/ that a class's link may lead to, after its page's own guide, in this order.
const std::string_view kGuides[] = {"scripting.md", "drawing.md",  "ui.md",       "streaming.md",   "driving.md",
                                    "services.md",  "packages.md", "settings.md", "architecture.md"};

bool IsBelow(std::string_view folder, std::string_view top) {
  // The slash keeps "ui" from matching a folder like "uikit". Reading at top.size() is in range,
  // since a folder that starts with `top` and differs from it is longer.
  return folder == top || (folder.starts_with(top) && folder[top.size()] == '/');
}

}  // namespace

std::span<const Page> Pages() { return kPages; }

std::string Anchor(std::string_view heading) {
  std::string anchor;
  for (const char character : heading) {
    // The character functions are undefined for negative values, which a plain char may hold.
    const auto byte = static_cast<unsigned char>(character);
    if (std::isalnum(byte) || character == '-' || character == '_')
      anchor.push_back(static_cast<char>(std::tolower(byte)));
    // Other punctuation is dropped without a trace: "Start-up: first steps" becomes
    // "start-up-first-steps".
    if (character == ' ') anchor.push_back('-');
  }
  return anchor;
}

const Page* FindPageOf(const TypeInfo& type) {
  const Page* best = nullptr;
  std::size_t best_length = 0;
  for (const Page& page : kPages) {
    for (std::string_view folder : page.folders) {
      // The longest matching folder wins, so a page for a subfolder takes its types from the page
      // of the folder above, whatever their order. On a tie the earlier page stays, and no match
      // leaves null.
      if (IsBelow(type.folder, folder) && folder.size() > best_length) best = &page, best_length = folder.size();
    }
  }
  return best;
}

Guides::Guides(const std::string& docs_folder) {
  for (std::string_view file : kGuides) {
    const std::string path = Files::Join(docs_folder, file);
    if (!Files::IsFile(path)) throw Error("the guide {} is missing", path);
    const std::string content = Files::ReadText(path);
    std::string title;
    for (std::string_view line : Split(content, '\n')) {
      if (line.starts_with("# ")) {
        title = line.substr(2);
        // The title's section has an empty anchor; the title is also put before the later headings
        // of its file.
        sections_.push_back({std::string(file), title, "", ""});
      } else if (line.starts_with("## ") || line.starts_with("### ")) {
        const std::string heading(line.substr(line.find(' ') + 1));
        sections_.push_back({std::string(file), fmt::format("{}: {}", title, heading), Anchor(heading), ""});
      } else if (!sections_.empty()) {
        // Lines before the very first heading have no section to go to and are dropped.
        sections_.back().text.append(line).push_back('\n');
      }
    }
  }
}

// The loader finds no script for any name, so the state holds what is bound natively.
Catalogue::Catalogue() : state_([](const std::string&) { return std::nullopt; }) {
  // Binding comes before the loop, which asks the state for the path of each type.
  LuaBinder::Bind(state_);
  DelegateFactory::Init(state_);
  for (const TypeInfo* type : TypeInfo::All()) {
    if (!type->members || !Covered(*type)) continue;
    paths_.emplace(type, state_.PathOf(*type));
    by_page_[PageOf(*type).file].push_back(type);
  }
  for (auto& [file, types] : by_page_) {
    // Sorting by path makes the order on a page independent of the order in TypeInfo::All.
    std::ranges::sort(types, [&](const TypeInfo* a, const TypeInfo* b) { return PathOf(*a) < PathOf(*b); });
  }
  // Keeps the address of the delegate type, so the list behind All must stay in place as long as
  // the catalogue is used.
  for (const DelegateType& delegate : DelegateType::All()) delegates_by_shape_.emplace(delegate.shape, &delegate);
}

}  // namespace ostrada
