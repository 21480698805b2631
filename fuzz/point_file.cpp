// The survey point file, read both ways that the commands read it.
#include "points/point_file.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace geoplanix;
  const std::string bytes = fuzz::Bytes(data, size);
  for (const StopAt stop : {StopAt::kEmptyName, StopAt::kTwoBlanks}) {
    fuzz::Expect(bytes, [&] {
      for (const PointRecord& r :
           ReadPointRecords(ItemReader(std::string(fuzz::kFileName), bytes), stop)) {
        for (const double c : {r.point.x, r.point.y, r.point.z}) fuzz::CheckWithinReach(c);
      }
    });
  }
  return 0;
}
