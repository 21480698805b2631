// The arguments that the console and the window share.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "text/encoding.h"

namespace geoplanix::workbench {

inline constexpr int kExitCommandFailed = 1;
inline constexpr int kExitWrongUsage = 2;

struct Settings {
  /// What "C:\Geoplanix\" stands for.
  std::filesystem::path data_folder;
  CodePage code_page = CodePage::kUtf8;
};

struct Options {
  Settings settings;
  std::optional<std::string> operand;
};

/// How a program presents itself in `--help`.
struct Program {
  std::string_view name;
  std::string_view operand;
  std::string_view purpose;
};

/// The options; or, after answering `--help`, `--version` or wrong usage, the exit status.
std::variant<Options, int> ParseOptions(const Program& program, int argc, const char* const* argv);

/// The whole of a program's `main`: reads the options, then hands them to `run`. A failure before
/// `run` returns is wrong usage. A size limit on files fails the command, as a full disk does.
int RunProgram(const Program& program, int argc, char** argv,
               const std::function<int(const Options&)>& run);

}  // namespace geoplanix::workbench
