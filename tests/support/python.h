// Independent readers of what the workbench writes, as Python scripts of the tests.
#pragma once

#include <string>

namespace geoplanix::test {

/// What a script printed, standard error included, and whether it ended well.
struct Verdict {
  bool ok = false;
  std::string output;
};

/// Runs `script`, a path under tests/, with Debian's Python and its ezdxf.
Verdict Python(const std::string& script, const std::string& arguments);

}  // namespace geoplanix::test
