#include <unistd.h>

#include <csignal>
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
  return console.Run({std::cin, "stdin", isatty(STDIN_FILENO) == 1});
}

}  // namespace

int main(int argc, char** argv) {
  // A limit on the size of files then fails the command, as a full disk does.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const auto parsed = ParseOptions(kProgram, argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    return RunConsole(std::get<Options>(parsed));
  } catch (const std::exception& error) {
    std::cerr << kProgram.name << ": " << error.what() << "\n";
    return kExitWrongUsage;
  }
}
