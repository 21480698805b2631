/*
 * Turns a command line into settings and an optional operand, and wraps a program's main around
 * that. RunProgram calls ParseOptions, which hands the arguments to Parse and turns a Refusal into
 * a usage message and an exit status. The variant that comes back holds either options, which go
 * on to the caller's function, or a status that ends the program at once.
 */
#include "workbench/options.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "text/strings.h"
#include "workbench/frontend.h"

namespace geoplanix::workbench {
namespace {

std::filesystem::path UsualDataFolder() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::filesystem::path(value != nullptr ? value : "");
  };
  // An unset variable and an empty one both come back as an empty path, so either leads to the
  // fallback. With only HOME=/home/u set, the result is /home/u/.local/share/geoplanix.
  const std::filesystem::path data_home = variable("XDG_DATA_HOME");
  return (data_home.empty() ? variable("HOME") / ".local/share" : data_home) / "geoplanix";
}

CodePage ParseCodePage(std::string_view name) {
  if (EqualIgnoringCase(name, "UTF-8")) return CodePage::kUtf8;
  if (EqualIgnoringCase(name, "GBK")) return CodePage::kGbk;
  throw Refusal{"unknown code page " + std::string(name) + " (use UTF-8 or GBK)"};
}

void PrintUsage(std::ostream& out, const Program& program) {
  out << "Usage: " << program.name << " [--data-dir DIR] [--code-page NAME] [" << program.operand
      << "]\n";
}

void PrintHelp(const Program& program) {
  PrintUsage(std::cout, program);
  std::cout << program.purpose << R"(

  --data-dir DIR    the folder that stands for C:\Geoplanix\ (default: $XDG_DATA_HOME/geoplanix,
                    or ~/.local/share/geoplanix)
  --code-page NAME  how data files are written: UTF-8 (default) or GBK
  --help            print this text
  --version         print the version

At the command prompt, "help" lists the commands.

Environment:
  GEOPLANIX_WEB_PAGE  the maker's web page, which GoZorvel opens and after which the toolbar's
                      last button is named (default: https://geoplanix.example/)
)";
}

std::variant<Options, int> Parse(const Program& program, std::span<const char* const> arguments) {
  Options options{{UsualDataFolder()}};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string argument = arguments[i];
    // Steps i on to the value, so the loop does not read it as an argument of its own. It takes
    // whatever comes next: after --data-dir, the word --help is a folder name.
    const auto value = [&] {
      if (++i == arguments.size() || *arguments[i] == '\0')
        throw Refusal{argument + " needs a value"};
      return arguments[i];
    };
    if (argument == "--help") {
      PrintHelp(program);
      return 0;
    }
    if (argument == "--version") {
      std::cout << program.name << " " << GEOPLANIX_VERSION << "\n";
      return 0;
    }
    if (argument == "--data-dir") {
      options.settings.data_folder = value();
    } else if (argument == "--code-page") {
      options.settings.code_page = ParseCodePage(value());
    } else if (argument.starts_with('-') || options.operand) {
      // A second operand is refused like an unknown option: of a.dxf b.dxf, the message names
      // b.dxf.
      throw Refusal{"unexpected argument " + argument};
    } else {
      options.operand = argument;
    }
  }
  return options;
}

}  // namespace

std::variant<Options, int> ParseOptions(const Program& program, int argc, const char* const* argv) {
  // Refusal is no std::exception, so the handler in RunProgram would not catch one from here.
  try {
    return Parse(program, {argv + 1, argv + argc});
  } catch (const Refusal& refusal) {
    std::cerr << program.name << ": " << refusal.reason << "\n";
    PrintUsage(std::cerr, program);
    return kExitWrongUsage;
  }
}

int RunProgram(const Program& program, int argc, char** argv,
               const std::function<int(const Options&)>& run) {
  // By default this signal ends the process. Ignored, it lets a write beyond the limit fail with
  // EFBIG, which the writer can report.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const auto parsed = ParseOptions(program, argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    return run(std::get<Options>(parsed));
  } catch (const std::exception& error) {
    std::cerr << program.name << ": " << error.what() << "\n";
    return kExitWrongUsage;
  }
}

}  // namespace geoplanix::workbench
