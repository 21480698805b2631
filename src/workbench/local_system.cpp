#include "workbench/local_system.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>
#include <thread>

#include "text/strings.h"

namespace geoplanix::workbench {
namespace {

/// What follows "C:\Geoplanix\" in `path`; none for a path elsewhere.
std::optional<std::string> WithinDataFolder(std::string_view path) {
  constexpr std::string_view kDataFolder = "c:/geoplanix/";
  std::string slashed(path);
  std::ranges::replace(slashed, '\\', '/');
  if (!LowerCase(slashed).starts_with(kDataFolder)) return std::nullopt;
  return slashed.substr(kDataFolder.size());
}

}  // namespace

std::string FullPath(std::string_view typed) {
  return WithinDataFolder(typed) ? std::string(typed) : std::filesystem::absolute(typed).string();
}

LocalSystem::LocalSystem(Frontend& frontend, Settings settings, acad::Application* application)
    : frontend_(frontend), settings_(std::move(settings)), application_(application) {
  settings_.data_folder = std::filesystem::absolute(settings_.data_folder);
  // Most work needs no data folder. A command that does will say that it is missing.
  std::error_code ignored;
  std::filesystem::create_directories(settings_.data_folder, ignored);
}

FilePath LocalSystem::Locate(std::string_view path) const {
  const std::optional<std::string> inner = WithinDataFolder(path);
  if (!inner) return std::string(path);
  return {std::string(path), settings_.data_folder / std::filesystem::path(*inner).relative_path()};
}

void LocalSystem::NoteWritten(const FilePath& path) {
  if (WithinDataFolder(path.name)) frontend_.PrintLine("文件的实际位置：" + path.real.string());
}

void LocalSystem::StartProgram(std::string_view program, std::string_view argument) {
  // Here the desktop's opener does what Explorer does elsewhere.
  std::string name(EqualIgnoringCase(program, "Explorer.exe") ? "xdg-open" : program);
  std::string operand(argument);
  const std::array<char*, 3> arguments = {name.data(), operand.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, name.c_str(), nullptr, nullptr, arguments.data(), environ);
  if (error != 0) {
    throw Error(ErrorNumber::kFileAccess, "无法启动 " + name + " 来打开 " + operand + "：" +
                                              std::generic_category().message(error));
  }
  // Nobody waits for the program, but its end is collected.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

std::any LocalSystem::GetActiveObject(std::string_view class_name) {
  if (application_ == nullptr || class_name != acad::kApplicationClass) return {};
  return application_;
}

}  // namespace geoplanix::workbench
