// The triangle-network file.
#include "tin/tin_file.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace geoplanix;
  const std::string bytes = fuzz::Bytes(data, size);
  fuzz::Expect(bytes, [&] {
    for (const TriangleCoords& t : ReadTinFile(ItemReader(std::string(fuzz::kFileName), bytes))) {
      for (const PointCoords& p : t) {
        for (const double c : {p.x, p.y, p.z}) fuzz::CheckWithinReach(c);
      }
    }
  });
  return 0;
}
