#pragma once

#include <map>
#include <string>
#include <vector>

namespace ostrada {

/// The script reference: one Markdown page for each part of the program, and an index, made from the descriptions
/// that bind the classes and from the registry's table of modules, so that it says what the scripts find.
/// By file name ("index.md", "driving.md"). Each class links to the section of the guides in `docs_folder` that names
/// it, and the pages lie in its sub-folder reference/.
std::map<std::string, std::string> ReferencePages(const std::string& docs_folder);

/// What the descriptions leave a script author to guess, a line each: a class without its sentence, a parameter without
/// a name, a callback that does not name what it is called with. Empty when nothing is left.
std::vector<std::string> GapsInTheDescriptions();

/// Writes the pages into `folder`, which is reference/ in the guides' folder, and removes the Markdown files there that
/// are no longer pages.
void WriteReference(const std::string& folder);

}  // namespace ostrada
