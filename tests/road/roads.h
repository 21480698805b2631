// Roads for the tests of the road commands.
#pragma once

#include <string>

#include "geometry/plane.h"
#include "road/road.h"

namespace geoplanix::test {

/// North from (100, 100), a right turn of 90 degrees at (500, 100), east to (500, 500); a crest at
/// chainage 350. A road small enough to check by hand, as its file has it.
inline const std::string kExampleRoadFile =
    "7.5,0.02,0,0.75,0.03,3\r\n100,100\r\n500,100\r\n500,500\r\n0\r\n30,200,0.04,0.5,90\r\n"
    "3,0,100\r\n350,103.5,900\r\n700,102\r\n";

inline RoadData ExampleRoadData() {
  RoadData road;
  road.section = {7.5, 0.02, false, 0.75, 0.03};
  road.points = {{{100, 100}}, {{500, 100}, {30, 200, 0.04, 0.5, 90}}, {{500, 500}}};
  road.profile = {{0, 100}, {350, 103.5, 900}, {700, 102}};
  return road;
}

/// Curves to the right, to the left and to the right again, north-east of `origin` (x north).
inline RoadData WindingRoadData(const SurveyPoint& origin = {}) {
  RoadData road;
  road.section = {9, 0.02, false, 1.5, 0.04};
  const SurveyPoint corners[] = {{0, 0}, {600, 100}, {900, 700}, {1500, 800}, {2100, 1500}};
  const CurveElements curves[] = {
      {}, {60, 300, 0.06, 0.8}, {50, 250, 0.05, 1.0}, {40, 400, 0.03, 0.4}, {}};
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    road.points.push_back({{origin.x + corners[i].x, origin.y + corners[i].y}, curves[i]});
  }
  // The deflections as the form works them out.
  for (std::size_t i = 1; i + 1 < road.points.size(); ++i) {
    const SurveyPoint& a = road.points[i - 1].position;
    const SurveyPoint& b = road.points[i].position;
    const SurveyPoint& c = road.points[i + 1].position;
    road.points[i].curve.deflection = DistanceAndDirection(c.x - b.x, c.y - b.y).direction -
                                      DistanceAndDirection(b.x - a.x, b.y - a.y).direction;
  }
  road.start_chainage = 1000;
  road.profile = {{1000, 50}, {1500, 58, 8000}, {2200, 49, 12000}, {4000, 61}};
  return road;
}

}  // namespace geoplanix::test
