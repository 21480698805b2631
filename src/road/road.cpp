#include "road/road.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"

namespace geoplanix {
namespace {

/// An inverse step is settled when the measured point lies this close along the centre line.
constexpr double kAlongTolerance = 0.01;
/// Passes of the inverse iteration before the route is searched step by step instead.
constexpr int kMostPasses = 100;
/// The most stations of that search.
constexpr double kMostSamples = 1'000'000;

struct Sighting {
  Station station;
  Polar to_point;    ///< From the centre line to the measured point.
  double along = 0;  ///< Positive when the point lies ahead.
};

Sighting Sight(const Alignment& alignment, const SurveyPoint& measured, double chainage) {
  const Station station = *LocateStation(alignment, chainage);
  const Polar to_point =
      DistanceAndDirection(measured.x - station.centre.x, measured.y - station.centre.y);
  const double along =
      to_point.distance * std::sin(ToRadians(station.right_normal - to_point.direction));
  return {station, to_point, along};
}

/// The iteration from the middle of the route, kept on the route.
std::optional<double> Iterate(const Alignment& alignment, const SurveyPoint& measured) {
  const double start = alignment.start_chainage;
  const double end = alignment.end_chainage;
  double k = (end + start) / 2;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    const Sighting s = Sight(alignment, measured, k);
    k = std::clamp(k + s.along * s.station.inverse_step, start, end);
    if (std::abs(s.along) < kAlongTolerance) return k;
  }
  return std::nullopt;
}

/// Narrows a change of sign of the along distance between `low` and `high`.
double Narrow(const Alignment& alignment, const SurveyPoint& measured, double low, double high) {
  const bool ahead_at_low = Sight(alignment, measured, low).along > 0;
  for (int halving = 0; halving < 200; ++halving) {
    const double middle = (low + high) / 2;
    const double along = Sight(alignment, measured, middle).along;
    if (std::abs(along) < kAlongTolerance || middle == low || middle == high) return middle;
    ((along > 0) == ahead_at_low ? low : high) = middle;
  }
  return (low + high) / 2;
}

double SearchSpacing(const Alignment& alignment) {
  double spacing = 1;
  for (const Curve& curve : alignment.curves) {
    spacing = std::min(spacing, curve.elements.radius / 8);
  }
  const double length = alignment.end_chainage - alignment.start_chainage;
  return std::max(spacing, length / kMostSamples);
}

/// Walks the whole route for the nearest station square to the measured point.
std::optional<double> Search(const Alignment& alignment, const SurveyPoint& measured) {
  const double start = alignment.start_chainage;
  const double end = alignment.end_chainage;
  const double spacing = SearchSpacing(alignment);
  std::optional<double> best;
  double best_distance = 0;
  const auto consider = [&](double k) {
    const Sighting s = Sight(alignment, measured, k);
    if (std::abs(s.along) >= kAlongTolerance) return;
    if (!best || s.to_point.distance < best_distance) {
      best = k;
      best_distance = s.to_point.distance;
    }
  };
  double low = start;
  double along_low = Sight(alignment, measured, low).along;
  consider(low);
  const auto steps = static_cast<std::int64_t>(std::ceil((end - start) / spacing));
  for (std::int64_t i = 1; i <= steps; ++i) {
    const double high = i == steps ? end : start + static_cast<double>(i) * spacing;
    const double along_high = Sight(alignment, measured, high).along;
    if ((along_low > 0) != (along_high > 0)) consider(Narrow(alignment, measured, low, high));
    low = high;
    along_low = along_high;
  }
  consider(end);
  return best;
}

}  // namespace

Road MakeRoad(RoadData data) {
  Road road{.alignment = BuildAlignment(data), .profile = BuildProfile(data.profile)};
  road.data = std::move(data);
  return road;
}

StakePoint ComputeStation(const Road& road, double chainage, double offset) {
  const std::optional<Station> station = LocateStation(road.alignment, chainage);
  if (!station) return {.where = StakePoint::Where::kOffRoute};
  const std::optional<double> centre = ProfileElevation(road.profile, chainage);
  if (!centre) return {.where = StakePoint::Where::kOffProfile};
  const double azimuth = offset >= 0 ? station->right_normal : station->left_normal;
  const Components step = PolarOffset(std::abs(offset), azimuth);
  return {.point = {station->centre.x + step.first, station->centre.y + step.second},
          .elevation = OffsetElevation(road.alignment.section, station->section, *centre, offset)};
}

std::optional<RoadPosition> FindRoadPosition(const Alignment& alignment,
                                             const SurveyPoint& measured) {
  // Curves that overlap badly can end the route before its start, or in no number at all.
  const double length = alignment.end_chainage - alignment.start_chainage;
  if (!std::isfinite(length) || length < 0) return std::nullopt;
  std::optional<double> chainage = Iterate(alignment, measured);
  if (!chainage) chainage = Search(alignment, measured);
  if (!chainage) return std::nullopt;
  const Sighting s = Sight(alignment, measured, *chainage);
  const double tangent = s.station.left_normal + 90;
  const double side = std::sin(ToRadians(s.to_point.direction - tangent)) >= 0 ? 1 : -1;
  return RoadPosition{*chainage, side * s.to_point.distance};
}

}  // namespace geoplanix
