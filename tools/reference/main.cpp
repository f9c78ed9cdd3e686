/*
 * Writes the reference pages to a folder, or with --gaps prints what the descriptions lack. The
 * exit code is 0 on success, 1 when gaps were found and 2 on an error.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "platform/log.h"
#include "reference/reference.h"

int main(int argc, char** argv) {
  CLI::App parser("Writes the script reference: a Markdown page for each part of the program, and an index.",
                  "ostrada-reference");
  std::string folder;
  bool gaps = false;
  parser.add_option("folder", folder, "The folder to write the pages to, docs/reference in the sources");
  parser.add_flag("--gaps", gaps, "Lists what the descriptions leave unsaid, instead of writing the pages");
  try {
    parser.parse(argc, argv);
    if (gaps) {
      const std::vector<std::string> found = ostrada::GapsInTheDescriptions();
      for (const std::string& line : found) fmt::print("{}\n", line);
      return found.empty() ? 0 : 1;
    }
    // Checked by hand, since --gaps works without a folder.
    if (folder.empty()) throw std::invalid_argument("give the folder to write the pages to");
    ostrada::WriteReference(folder);
    return 0;
  } catch (const CLI::Success& help) {
    // Caught before std::exception, its base, so that asking for help is no failure.
    return parser.exit(help);
  } catch (const std::exception& error) {
    ostrada::Log::Error("{}", error.what());
    return 2;
  }
}
