#include <CLI/CLI.hpp>

#include "platform/log.h"
#include "reference/reference.h"

int main(int argc, char** argv) {
  CLI::App parser("Writes the script reference: a Markdown page for each part of the program, and an index.",
                  "ostrada-reference");
  std::string folder;
  parser.add_option("folder", folder, "The folder to write the pages to, docs/reference in the sources")->required();
  try {
    parser.parse(argc, argv);
    ostrada::WriteReference(folder);
    return 0;
  } catch (const CLI::Success& help) {
    return parser.exit(help);
  } catch (const std::exception& error) {
    ostrada::Log::Error("{}", error.what());
    return 2;
  }
}
