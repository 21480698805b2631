/*
 * Reads the road data file into RoadData and writes RoadData back as the same sequence of items.
 * The file is purely positional: nothing but the order and the two counts tells what a number
 * means, so a change to the reader needs the same change in the writer. The checks run while
 * reading, and those made here name the line of the number they refuse.
 */
#include "road/road_data.h"

#include <cmath>
#include <string>

#include "host/data_files.h"

namespace geoplanix {
namespace {

// Stand-ins for a zero that later divides.
constexpr double kLeastSlope = 0.0000001;
constexpr double kLeastTransition = 0.000001;
constexpr double kLeastVerticalRadius = 0.00001;

// Only an exact zero is replaced; a negative value passes through unchanged.
double NonZero(double value, double stand_in) { return value == 0 ? stand_in : value; }

/// A count of records that take `items_each` numbers, checked against what the file can hold.
std::size_t ReadCount(ItemReader& file, std::string_view what, std::size_t items_each) {
  // Skipping blank lines first makes Line() name the line that holds the number, not an empty one
  // before it.
  file.SkipBlankLines();
  const std::size_t line = file.Line();
  const double count = file.NextNumber(what);
  // The first test also refuses a NaN, which is unequal to itself. An infinity passes both tests
  // and is stopped by the size check below.
  if (count != std::floor(count) || count < 2) {
    throw file.Failure(line, std::string(what) + "应为不小于2的整数");
  }
  // Each number takes at least one character and one separator.
  if (count * items_each > static_cast<double>(file.MostItemsLeft())) {
    // Thrown before the caller sizes a vector by the count, so a mistyped huge count ends in a
    // message and not in a huge allocation.
    throw file.Failure(line, std::string(what) + "多于文件中的数据");
  }
  return static_cast<std::size_t>(count);
}

double ReadPositive(ItemReader& file, std::string_view what) {
  file.SkipBlankLines();
  const std::size_t line = file.Line();
  const double value = file.NextNumber(what);
  // Written as a negation so that a NaN is refused too.
  if (!(value > 0)) throw file.Failure(line, std::string(what) + "应大于0");
  return value;
}

CurveElements ReadCurve(ItemReader& file) {
  CurveElements curve;
  curve.transition_length = NonZero(file.NextNumber("缓和曲线长"), kLeastTransition);
  curve.radius = ReadPositive(file, "曲线圆半径");
  curve.superelevation = file.NextNumber("超高横坡");
  curve.widening = file.NextNumber("全加宽值");
  curve.deflection = file.NextNumber("转角");
  return curve;
}

}  // namespace

RoadData ReadRoadData(ItemReader& file) {
  RoadData road;
  RoadCrossSection& section = road.section;
  section.pavement_width = file.NextNumber("路面总宽度");
  section.cross_slope = NonZero(file.NextNumber("路面横坡度"), kLeastSlope);
  // Any number but 0 means the inner edge; WriteRoadData puts it back as 1.
  section.about_inner_edge = file.NextNumber("旋转方式") != 0;
  section.shoulder_width = file.NextNumber("路肩宽度");
  section.shoulder_slope = NonZero(file.NextNumber("路肩坡度"), kLeastSlope);

  road.points.resize(ReadCount(file, "平交点总数", 2));
  for (IntersectionPoint& point : road.points) {
    point.position.x = NextCoordinate(file, "交点X坐标");
    point.position.y = NextCoordinate(file, "交点Y坐标");
  }
  road.start_chainage = NextCoordinate(file, "路线起点里程");
  // Only inner points have a curve record: 4 points are followed by 8 coordinates, the start
  // chainage and 2 curves. The end points keep their zero defaults.
  for (std::size_t i = 1; i + 1 < road.points.size(); ++i) road.points[i].curve = ReadCurve(file);

  road.profile.resize(ReadCount(file, "竖曲线交点总数", 2));
  road.profile.front().chainage = NextCoordinate(file, "立面起点里程");
  road.profile.front().elevation = NextCoordinate(file, "立面起点高程");
  for (std::size_t k = 1; k < road.profile.size(); ++k) {
    VerticalPoint& vertex = road.profile[k];
    vertex.chainage = NextCoordinate(file, "竖曲线交点里程");
    vertex.elevation = NextCoordinate(file, "竖曲线交点高程");
    // The last vertex has no radius in the file, so reading one here would take an item that is
    // not there.
    if (k + 1 < road.profile.size()) {
      file.SkipBlankLines();
      const std::size_t line = file.Line();
      // Zero is replaced before the sign test and so is accepted. It gives a curve of almost no
      // length: 0.0000004 where the grades differ by 0.04.
      vertex.radius = NonZero(file.NextNumber("竖曲线半径"), kLeastVerticalRadius);
      if (vertex.radius < 0) throw file.Failure(line, "竖曲线半径不能为负");
    }
  }
  return road;
}

// The profile must not be empty, as its front and back are taken unchecked, and ReadRoadData
// accepts the result only with at least two points and two vertices.
void WriteRoadData(ItemWriter& file, const RoadData& road) {
  const RoadCrossSection& section = road.section;
  file.WriteItems(section.pavement_width, section.cross_slope, section.about_inner_edge ? 1 : 0,
                  section.shoulder_width, section.shoulder_slope, road.points.size());
  for (const IntersectionPoint& point : road.points) {
    file.WriteItems(point.position.x, point.position.y);
  }
  file.WriteItems(road.start_chainage);
  // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty list from wrapping
  // round to a huge unsigned bound.
  for (std::size_t i = 1; i + 1 < road.points.size(); ++i) {
    const CurveElements& curve = road.points[i].curve;
    file.WriteItems(curve.transition_length, curve.radius, curve.superelevation, curve.widening,
                    curve.deflection);
  }
  const VerticalPoint& start = road.profile.front();
  file.WriteItems(road.profile.size(), start.chainage, start.elevation);
  for (std::size_t k = 1; k + 1 < road.profile.size(); ++k) {
    const VerticalPoint& vertex = road.profile[k];
    file.WriteItems(vertex.chainage, vertex.elevation, vertex.radius);
  }
  file.WriteItems(road.profile.back().chainage, road.profile.back().elevation);
}

}  // namespace geoplanix
