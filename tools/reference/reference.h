#pragma once

#include <map>
#include <string>

namespace ostrada {

/// The script reference: one Markdown page for each part of the program, and an index, made from the descriptions
/// that bind the classes and from the registry's table of modules, so that it says what the scripts find.
/// By file name ("index.md", "driving.md"). Each class links to the section of the guides in `docs_folder` that names
/// it, and the pages lie in its sub-folder reference/.
std::map<std::string, std::string> ReferencePages(const std::string& docs_folder);

/// Writes the pages into `folder`, which is reference/ in the guides' folder, and removes the Markdown files there that
/// are no longer pages.
void WriteReference(const std::string& folder);

}  // namespace ostrada
