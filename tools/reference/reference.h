#pragma once

#include <map>
#include <string>

namespace ostrada {

/// The script reference: one Markdown page for each part of the program, and an index, made from the descriptions
/// that bind the classes and from the registry's table of modules, so that it says what the scripts find.
/// By file name ("index.md", "driving.md"); what the pages link to lies one folder up, in docs/.
std::map<std::string, std::string> ReferencePages();

/// Writes the pages into `folder`, and removes the Markdown files there that are no longer pages.
void WriteReference(const std::string& folder);

}  // namespace ostrada
