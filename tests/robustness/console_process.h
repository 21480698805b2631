// The console program run in a process of its own, so that it can be killed, or given a disk that
// is full.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace geoplanix::test {

/// A console working through a script in `folder`, its current folder, with "data" there for its
/// data folder. Killed, if still running, when it goes.
class ConsoleProcess {
 public:
  /// With `file_size_limit`, no file it writes may grow beyond so many bytes, as on a full disk.
  /// A `read_only` folder within `folder` it sees as an empty file system that cannot be written
  /// to; where the system allows no such thing, it ends at once with status `kNoReadOnly`.
  ConsoleProcess(const std::filesystem::path& folder, const std::string& script,
                 std::optional<std::uint64_t> file_size_limit = std::nullopt,
                 const std::string& read_only = "");
  ConsoleProcess(const ConsoleProcess&) = delete;
  ConsoleProcess& operator=(const ConsoleProcess&) = delete;
  ~ConsoleProcess();

  /// Waits for the end, and gives the exit status; -1 when it ended by a signal.
  int Wait();

  /// Whether it has yet to end.
  bool Running();

  void Kill();

  /// What it wrote to standard error, once it has ended.
  std::string Errors() const;

  pid_t Id() const { return pid_; }

  static constexpr int kNoReadOnly = 125;

 private:
  void Ended(int raw_status);

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int status_ = -1;
};

}  // namespace geoplanix::test
