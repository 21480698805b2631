// The road data file, and the road that a command makes of it.
#include "fuzz/check.h"
#include "road/road.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace geoplanix;
  const std::string bytes = fuzz::Bytes(data, size);
  std::optional<RoadData> road_data;
  fuzz::Expect(bytes, [&] {
    ItemReader file(std::string(fuzz::kFileName), bytes);
    road_data = ReadRoadData(file);
  });
  if (!road_data) return 0;
  for (const IntersectionPoint& point : road_data->points) {
    fuzz::CheckWithinReach(point.position.x);
    fuzz::CheckWithinReach(point.position.y);
  }
  for (const VerticalPoint& vertex : road_data->profile) {
    fuzz::CheckWithinReach(vertex.chainage);
    fuzz::CheckWithinReach(vertex.elevation);
  }
  try {
    const Road road = MakeRoad(*road_data);
    AlignmentWarnings(road.alignment);
    const double start = road.alignment.start_chainage;
    const double end = road.alignment.end_chainage;
    for (const double chainage : {start, (start + end) / 2, end}) {
      for (const double offset : {-road.data.section.pavement_width, 0.0, 1.0}) {
        ComputeStation(road, chainage, offset);
      }
    }
  } catch (const Error&) {
    // A road that cannot be built is refused with a message; the file itself was sound.
  }
  return 0;
}
