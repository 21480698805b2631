/*
 * Starts the console in a child process by fork and exec, with its limits set in between so that
 * they bind the child alone. The script goes in through a file and standard error comes out
 * through another, both in the job's folder. `pid_` is positive from the fork until the child is
 * reaped; Wait and Running both reap through Ended, after which Wait returns the stored status.
 */
#include "robustness/console_process.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "text/error.h"
#include "text/files.h"

namespace geoplanix::test {
namespace {

constexpr const char* kScript = "script.txt";
constexpr const char* kErrors = "errors.txt";

/// The console program beside the test programs.
std::filesystem::path ConsoleProgram() {
  // A test program at /build/tests/x gives /build/bin/geoplanix.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" /
         "geoplanix";
}

/// In the child: only calls that are safe after fork, and no return.
[[noreturn]] void StartConsole(const std::string& program, const std::string& folder,
                               std::optional<std::uint64_t> file_size_limit,
                               const std::string& read_only) {
  if (chdir(folder.c_str()) != 0) _exit(126);
  // A file system of its own, seen by this process alone.
  if (!read_only.empty() && (unshare(CLONE_NEWNS) != 0 ||
                             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                             mount("none", read_only.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0)) {
    _exit(ConsoleProcess::kNoReadOnly);
  }
  const int errors = open(kErrors, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  const int nothing = open("/dev/null", O_RDWR);
  if (errors < 0 || nothing < 0) _exit(126);
  dup2(nothing, STDIN_FILENO);
  dup2(nothing, STDOUT_FILENO);
  dup2(errors, STDERR_FILENO);
  if (file_size_limit) {
    // The limit outlasts exec and covers the error file too. A write beyond it raises SIGXFSZ,
    // which ends a process that neither handles nor ignores it.
    const rlimit limit{*file_size_limit, *file_size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  execl(program.c_str(), program.c_str(), "--data-dir", "data", kScript, nullptr);
  _exit(127);
}

}  // namespace

ConsoleProcess::ConsoleProcess(const std::filesystem::path& folder, const std::string& script,
                               std::optional<std::uint64_t> file_size_limit,
                               const std::string& read_only)
    : folder_(folder) {
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // child starts.
  std::ofstream(folder / kScript, std::ios::binary) << script;
  if (!read_only.empty()) std::filesystem::create_directories(folder / read_only);
  // Both strings are made before fork, as allocating memory in the child may not be safe.
  const std::string program = ConsoleProgram().string();
  const std::string where = folder.string();
  pid_ = fork();
  if (pid_ < 0) throw Error("cannot start " + program);
  if (pid_ == 0) StartConsole(program, where, file_size_limit, read_only);
}

ConsoleProcess::~ConsoleProcess() {
  if (pid_ > 0) {
    Kill();
    Wait();
  }
}

int ConsoleProcess::Wait() {
  if (pid_ <= 0) return status_;
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  Ended(raw);
  return status_;
}

bool ConsoleProcess::Running() {
  if (pid_ <= 0) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return true;
  Ended(raw);
  return false;
}

void ConsoleProcess::Ended(int raw) {
  pid_ = -1;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void ConsoleProcess::Kill() {
  // Once the child is reaped `pid_` is -1, and kill(-1) would signal every process the user may
  // signal.
  if (pid_ > 0) kill(pid_, SIGKILL);
}

std::string ConsoleProcess::Errors() const { return ReadFile((folder_ / kErrors).string()); }

}  // namespace geoplanix::test
