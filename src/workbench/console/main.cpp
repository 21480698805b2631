/*
 * Starts the console on a script file, or on standard input when no operand is given.
 */
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "workbench/console/console.h"

namespace {

using namespace geoplanix;
using namespace geoplanix::workbench;

constexpr Program kProgram{
    "geoplanix", "SCRIPT",
    "Runs terrain and earthwork commands from SCRIPT, or else from standard input."};

int RunConsole(const Options& options) {
  std::istringstream script(options.operand ? ReadFile(*options.operand) : "");
  Console console(options.settings, std::cout, std::cerr);
  if (options.operand) return console.Run({script, *options.operand});
  // Piped input is worked through like a script file; only a real terminal makes the console
  // interactive.
  return console.Run({std::cin, "stdin", isatty(STDIN_FILENO) == 1});
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(kProgram, argc, argv, RunConsole); }
