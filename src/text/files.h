#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "text/error.h"

namespace geoplanix {

/// A file by the name that the user knows, and where it really is.
struct FilePath {
  FilePath(const std::string& path) : name(path), real(path) {}
  FilePath(const char* path) : FilePath(std::string(path)) {}
  FilePath(std::string name, std::filesystem::path real)
      : name(std::move(name)), real(std::move(real)) {}

  std::string name;
  std::filesystem::path real;
};

/// The failure for bad content at a line, counted from 1.
Error ContentError(std::string_view file_name, std::size_t line, std::string_view reason);

/// All bytes of a file. Throws, with path and reason, when it cannot be read.
std::string ReadFile(const FilePath& path);

/// A file that takes the place of the old one only once it is complete. Without `Commit` the old
/// file stays as it was. A symbolic link is followed; a device or a pipe is written straight to.
/// Every failure throws, with path and reason. Where the file system allows, the new file has no
/// name until it is complete, so that a killed process leaves nothing; elsewhere it is written
/// beside the target, and the next write there takes away what killed ones left.
class OutputFile {
 public:
  explicit OutputFile(FilePath path);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// Unbuffered: hand over large pieces.
  void Write(std::string_view bytes);

  void Commit();

 private:
  void OpenBeside();
  void OpenNamed();
  /// Gives the unnamed file its name beside the target.
  void Name();
  [[noreturn]] void Fail() const;

  FilePath path_;
  std::filesystem::path target_;
  std::filesystem::path unfinished_;  ///< Empty when writing straight, unnamed, and after `Commit`.
  bool unnamed_ = false;
  int descriptor_ = -1;
  std::size_t written_ = 0;
  std::size_t on_its_way_ = 0;  ///< Bytes that were sent on to the disk.
};

}  // namespace geoplanix
