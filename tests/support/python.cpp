#include "support/python.h"

#include <array>
#include <cstdio>

namespace geoplanix::test {

Verdict Python(const std::string& script, const std::string& arguments) {
  // Not the first python3 on the path: ezdxf comes from Debian's packages.
  const std::string command =
      "/usr/bin/python3 " GEOPLANIX_SOURCE_DIR "/tests/" + script + " " + arguments + " 2>&1";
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
