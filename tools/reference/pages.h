#pragma once

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/error.h"
#include "platform/script.h"
#include "platform/type_info.h"

// The reference's table of pages, the guides that its classes link to, and where scripts find each class.

namespace ostrada {

/// One page of the reference, with the source folders whose classes it holds and the guide that explains them.
struct Page {
  std::string_view file;
  std::string_view title;
  std::vector<std::string_view> folders;  ///< Below src/; a folder also holds its sub-folders.
  std::string_view guide;                 ///< Below docs/, with its heading.
};

std::span<const Page> Pages();

/// The page that also tells of the module `Engine` itself.
inline constexpr std::string_view kEnginePage = "engine-scene.md";

/// A heading's anchor, as Markdown viewers make it.
std::string Anchor(std::string_view heading);

/// The page that holds the classes of the type's folder, by the longest folder that leads to it; null when none does.
const Page* FindPageOf(const TypeInfo& type);

/// The sections of the guides in docs/, so that a class links to the one that tells of it.
class Guides {
 public:
  explicit Guides(const std::string& docs_folder);

  /// The first section that names the class, in its page's guide or else in another; the page's guide when none does.
  std::string LinkFor(std::string_view path, std::string_view name, const Page& page) const {
    const std::string_view guide = page.guide.substr(0, page.guide.find('#'));
    const Section* found = nullptr;
    for (const bool own : {true, false}) {
      for (const Section& section : sections_) {
        if ((section.file == guide) == own && (Names(section.text, path) || Names(section.text, name))) {
          found = &section;
          break;
        }
      }
      if (found) break;
    }
    if (!found) return fmt::format("[{}](../{})", TitleOf(page.guide), page.guide);
    return fmt::format("[{}](../{}{}{})", found->title, found->file, found->anchor.empty() ? "" : "#", found->anchor);
  }

  /// The title of the guide that `link` leads into, as its first heading gives it: "Scripting".
  const std::string& TitleOf(std::string_view link) const {
    const std::string_view file = link.substr(0, link.find('#'));
    const auto found = std::ranges::find_if(
        sections_, [&](const Section& section) { return section.file == file && section.anchor.empty(); });
    if (found == sections_.end())
      throw Error("the guide {} has no title, or is none of those that pages link to", file);
    return found->title;
  }

 private:
  struct Section {
    std::string file, title, anchor, text;
  };

  /// Whether the text names the class in code: "`CarParam`", "`Engine.Time.time`", "`car:Motor(5)`".
  static bool Names(std::string_view text, std::string_view name) {
    constexpr std::string_view kAfterName = "`.:( [";
    const std::string quoted = fmt::format("`{}", name);
    for (std::size_t at = text.find(quoted); at != text.npos; at = text.find(quoted, at + 1)) {
      const std::size_t end = at + quoted.size();
      if (end < text.size() && kAfterName.find(text[end]) != kAfterName.npos) return true;
    }
    return false;
  }

  std::vector<Section> sections_;
};

/// Where the scripts find each class, and on which page it stands, as a state that the registry has bound says.
class Catalogue {
 public:
  Catalogue();

  /// Whether a page holds the class's folder; a described class elsewhere (a test's, the desktop's) is left out.
  static bool Covered(const TypeInfo& type) { return FindPageOf(type) != nullptr; }

  static const Page& PageOf(const TypeInfo& type) { return *FindPageOf(type); }

  /// The dotted path at which scripts find the class.
  const std::string& PathOf(const TypeInfo& type) const { return paths_.at(&type); }
  bool IsPreloaded(const TypeInfo& type) const { return state_.PlaceOf(type) == ClassPlace::Preloaded; }

  /// The metamethods that the binding gives the class's instances and not its bases' already.
  std::vector<std::string_view> OwnOperators(const TypeInfo& type) const {
    std::vector<std::string_view> own = state_.OperatorsOf(type);
    for (const TypeInfo::Base& base : type.bases) {
      for (std::string_view inherited : state_.OperatorsOf(*base.type)) std::erase(own, inherited);
    }
    return own;
  }

  std::string Link(const TypeInfo& type, std::string_view from_page) const {
    if (type.name.empty() || !type.members || !Covered(type)) return "userdata";
    const std::string& path = PathOf(type);
    const std::string_view page = PageOf(type).file;
    return fmt::format("[{}]({}#{})", path, page == from_page ? "" : page, Anchor(path));
  }

  /// The delegate type whose shape this is; null when it is none.
  const DelegateType* DelegateOf(const Shape& shape) const {
    const auto found = delegates_by_shape_.find(&shape);
    return found == delegates_by_shape_.end() ? nullptr : found->second;
  }

  const std::map<std::string_view, std::vector<const TypeInfo*>>& ByPage() const { return by_page_; }

 private:
  ScriptState state_;
  std::unordered_map<const TypeInfo*, std::string> paths_;
  std::map<std::string_view, std::vector<const TypeInfo*>> by_page_;
  std::unordered_map<const Shape*, const DelegateType*> delegates_by_shape_;
};

}  // namespace ostrada
