// Drawing files whose blocks nest: each block inserts the next, and model space the first.
#pragma once

#include <string>

#include "geometry/coords.h"
#include "text/numbers.h"

namespace geoplanix::test {

/// An R12 file in which B0 inserts B1, and so on to the last of `depth` blocks, which holds a
/// line from `origin` to one unit north-east of it, or, for a `cycle`, inserts B0 again. Each
/// block inserts the next `fan` times.
inline std::string BlockChainFile(int depth, const PointCoords& origin = {}, bool cycle = false,
                                  int fan = 1) {
  std::string file;
  const auto tag = [&](int code, const std::string& value) {
    file += std::to_string(code) + "\n" + value + "\n";
  };
  const auto insert = [&](int block) {
    tag(0, "INSERT");
    tag(8, "0");
    tag(2, "B" + std::to_string(block));
    tag(10, "0");
    tag(20, "0");
  };
  tag(0, "SECTION");
  tag(2, "BLOCKS");
  for (int i = 0; i < depth; ++i) {
    tag(0, "BLOCK");
    tag(8, "0");
    tag(2, "B" + std::to_string(i));
    tag(70, "0");
    tag(10, "0");
    tag(20, "0");
    if (i + 1 < depth || cycle) {
      for (int copy = 0; copy < fan; ++copy) insert((i + 1) % depth);
    } else {
      tag(0, "LINE");
      tag(8, "0");
      tag(10, ExactText(origin.x));
      tag(20, ExactText(origin.y));
      tag(11, ExactText(origin.x + 1));
      tag(21, ExactText(origin.y + 1));
    }
    tag(0, "ENDBLK");
    tag(8, "0");
  }
  tag(0, "ENDSEC");
  tag(0, "SECTION");
  tag(2, "ENTITIES");
  insert(0);
  tag(0, "ENDSEC");
  tag(0, "EOF");
  return file;
}

}  // namespace geoplanix::test
