/*
 * Reads two folders and an optional settings file from the command line and hands them to Pack.
 * Success returns 0, while bad arguments and failures in packing are logged and return 2.
 */
#include <CLI/CLI.hpp>

#include "pack/packer.h"
#include "platform/log.h"

int main(int argc, char** argv) {
  CLI::App parser("Turns a source folder into a package that ostrada runs.", "ostrada-pack");
  std::string source, package, settings_file;
  parser.add_option("source", source, "The source folder")->required()->check(CLI::ExistingDirectory);
  parser.add_option("package", package, "The folder to write the package to")->required();
  parser.add_option("--settings", settings_file, "Overrides of the default settings")->type_name("FILE");
  try {
    parser.parse(argc, argv);
    ostrada::Pack(source, package, ostrada::Settings(settings_file));
    return 0;
  } catch (const CLI::Success& help) {
    // Success is a std::exception too, so its handler has to come first.
    return parser.exit(help);
  } catch (const std::exception& error) {
    ostrada::Log::Error("{}", error.what());
    return 2;
  }
}
