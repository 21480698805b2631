// Running a Python script of the tests, as another program that reads our files.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace geoplanix::test {

/// What a script printed, and whether it ended well.
struct Verdict {
  bool ok = false;
  std::string output;
};

/// Runs `script`, a path from the top of the source tree, with Debian's Python and its ezdxf.
inline Verdict Python(const std::string& script, const std::string& arguments) {
  const std::string command =
      "/usr/bin/python3 " GEOPLANIX_SOURCE_DIR "/" + script + " " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  Verdict verdict;
  if (pipe == nullptr) return verdict;
  std::array<char, 4096> chunk;
  while (std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    verdict.output.append(chunk.data(), read);
  }
  verdict.ok = pclose(pipe) == 0;
  return verdict;
}

}  // namespace geoplanix::test
