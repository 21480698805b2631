/*
 * Lays out one section as a list of lines, texts and bars, without touching the drawing. The
 * elevation band is fixed first, then a frame turns distances and elevations into drawing
 * coordinates, and the helpers append their items to one shared list. Counting vertices takes the
 * same band and mirrors the helpers item by item, so a change to what they add needs a change to
 * the count. Profiles must not be empty, since the first and last samples set the horizontal
 * extent.
 */
#include "sections/section_sheet.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane.h"
#include "text/error.h"
#include "text/numbers.h"

namespace geoplanix {
namespace {

constexpr int kYellow = 2;
constexpr int kGreen = 3;
constexpr int kCyan = 4;
constexpr int kGrey = 253;

constexpr std::size_t kMetreCharacters = 6;
// Turns the sample labels upright along their vertical lines.
constexpr double kQuarterTurn = ToRadians(90);

// Depths below the band and heights of texts, in multiples of the vertical factor.
constexpr double kElevationRow = 7;
constexpr double kDistanceRow = 16;
constexpr double kLeftMargin = 12;
constexpr double kLabelHeight = 0.95;
constexpr double kHeaderHeight = 1.25;

/// The most grid lines one section may have: elevations that far apart are not ground.
constexpr double kMostGridLines = 100000;

// Cuts toward 0: 97 gives 19, but -4 gives 0 and not -1. ElevationBand corrects for this below 0.
double WholeFifths(double value) { return std::trunc(value / 5); }

/// Where things go, in drawing units.
class Frame {
 public:
  Frame(const Profile& profile, const SectionSettings& settings, const Band& band)
      : hf_(settings.HorizontalFactor),
        vf_(settings.VerticalFactor),
        ox_(settings.DrawingOrigin.x),
        oy_(settings.DrawingOrigin.y),
        d1_(profile.front().d),
        b0_(band.bottom) {}

  // The first sample falls on the origin whatever its distance. With a factor of 2 and a first
  // distance of -20, a sample at 5 lies 50 units to the right.
  double X(double d) const { return ox_ + hf_ * (d - d1_); }
  // The bottom of the band, not elevation 0, lies at the height of the origin.
  double Y(double z) const { return oy_ + vf_ * (z - b0_); }
  // Measured with the vertical factor although it is a horizontal distance, so the margin grows
  // with the texts.
  double Left() const { return ox_ - kLeftMargin * vf_; }
  double Below(double rows) const { return oy_ - rows * vf_; }
  double Hf() const { return hf_; }
  double Vf() const { return vf_; }
  double Oy() const { return oy_; }

 private:
  double hf_, vf_, ox_, oy_, d1_, b0_;
};

std::string DistanceLabel(double d, const SectionSettings& settings) {
  // The offset is added before rounding, so the label shows the rounded sum.
  const double value = RoundToDecimals(d + settings.SectionStartOffset, settings.LabelDecimals);
  return settings.LabelAsChainage ? ChainageLabel(value, settings.LabelDecimals) : PlainText(value);
}

void AddSamples(const Profile& profile, const SectionSettings& settings, const Frame& f,
                std::vector<SheetItem>& items) {
  // Collects one vertex per sample and becomes a single polyline after the loop.
  GroundLine ground;
  const double height = kLabelHeight * f.Vf();
  for (const SectionSample& s : profile) {
    const double x = f.X(s.d);
    ground.vertices.push_back({x, f.Y(s.z)});
    items.emplace_back(SheetLine{{x, f.Below(kDistanceRow)}, {x, f.Oy()}, kGreen});
    items.emplace_back(SheetText{
        DistanceLabel(s.d, settings), {x, f.Below(kDistanceRow)}, height, kQuarterTurn, kCyan});
    items.emplace_back(SheetText{PlainText(RoundToDecimals(s.z, settings.LabelDecimals)),
                                 {x, f.Below(kElevationRow)},
                                 height,
                                 kQuarterTurn,
                                 kCyan});
  }
  items.emplace_back(std::move(ground));
}

void AddGrid(const Band& band, const Frame& f, double right, std::vector<SheetItem>& items) {
  // The band starts at a multiple of 5 and goes up by 1, so the elevations stay whole and the test
  // for fifths is exact. A band from 95 to 105 has 11 lines, of which 95, 100 and 105 are major
  // and labelled.
  for (double e = band.bottom; e <= band.top; ++e) {
    const bool major = std::fmod(e, 5) == 0;
    items.emplace_back(SheetLine{{f.Left(), f.Y(e)}, {right, f.Y(e)}, major ? kYellow : kGrey});
    if (major) {
      items.emplace_back(
          SheetText{PlainText(e), {f.Left() + f.Hf(), f.Y(e)}, kLabelHeight * f.Vf(), 0, kYellow});
    }
  }
}

/// The rows of the ruler, each a bar of two vertices.
double RulerRows(const Band& band) {
  // A bar covers every other metre, so a band of 10 m has 5 rows. At least one row remains however
  // low the band is.
  return std::max(RoundHalfEven((band.top - band.bottom) / 2), 1.0);
}

void AddRuler(const Band& band, const Frame& f, std::vector<SheetItem>& items) {
  // With a vertical factor of 10 the step is 20, and the bars fill 0 to 10, 20 to 30 and so on.
  const double step = RoundHalfEven(2 * f.Vf());
  // Halfway between the two edge lines drawn below, which are 1 unit apart.
  const double x = f.Left() + 0.5;
  for (double k = 0; k < RulerRows(band); ++k) {
    items.emplace_back(RulerBar{{x, f.Oy() + k * step}, {x, f.Oy() + k * step + f.Vf()}});
  }
  for (const double edge : {f.Left(), f.Left() + 1}) {
    items.emplace_back(SheetLine{{edge, f.Oy()}, {edge, f.Y(band.top)}, kYellow});
  }
}

void AddTable(const Frame& f, double right, std::vector<SheetItem>& items) {
  const double left = f.Left();
  items.emplace_back(
      SheetLine{{left, f.Below(kElevationRow)}, {right, f.Below(kElevationRow)}, kGrey});
  items.emplace_back(
      SheetLine{{left, f.Below(kDistanceRow)}, {right, f.Below(kDistanceRow)}, kGrey});
  items.emplace_back(SheetLine{{left, f.Below(kDistanceRow)}, {left, f.Oy()}, kGreen});
  const double height = kHeaderHeight * f.Vf();
  items.emplace_back(SheetText{"Station", {left, f.Below(kDistanceRow)}, height, 0, kYellow});
  items.emplace_back(SheetText{"Elevation", {left, f.Below(kElevationRow)}, height, 0, kYellow});
}

void AddNotes(const Band& band, const SectionSettings& settings, const Frame& f,
              std::vector<SheetItem>& items) {
  const double height = kHeaderHeight * f.Hf();
  const double band_rows = band.top - band.bottom;
  // A factor is the number of drawing units per metre, in millimetres on paper, so a factor of 2
  // reads as 1 : 500.
  const std::string scale = "Scale: Horizontal  1 :" + PlainText(1000 / f.Hf()) +
                            " Vertical  1: " + PlainText(1000 / f.Vf());
  items.emplace_back(
      SheetText{scale, {f.Left(), f.Oy() + (band_rows + 2) * f.Vf()}, height, 0, kYellow});
  // Sections of the other modes also get their chainage, two rows above the scale.
  if (settings.SectionMode == kSingleProfile) return;
  const double chainage = RoundToDecimals(settings.CurrentChainage, settings.LabelDecimals);
  items.emplace_back(SheetText{ChainageLabel(chainage, settings.LabelDecimals),
                               {f.Left(), f.Oy() + (band_rows + 4) * f.Vf()},
                               height,
                               0,
                               kYellow});
}

/// The band of `profile`, which may not have more grid lines than a section may have.
Band DrawableBand(const Profile& profile) {
  const Band band = ElevationBand(profile);
  // Checked on the band alone, so that stray elevations are refused before the grid loop could
  // build a vast list.
  if (band.top - band.bottom > kMostGridLines) {
    throw Error("断面的高程相差太大，不能绘制断面图：" + PlainText(band.bottom) + " 至 " +
                PlainText(band.top));
  }
  return band;
}

}  // namespace

// Splits off whole kilometres and puts the sign of the value between the two parts: 1234.5 with
// one decimal gives K1+234.5, and -1234.5 gives K1-234.5. The metres are not padded with zeros,
// and their text is cut to six characters.
std::string ChainageLabel(double value, int decimals) {
  const char* sign = value < 0 ? "-" : "+";
  value = std::abs(value);
  const double km = std::floor(value / 1000);
  std::string metres = PlainText(RoundToDecimals(value - 1000 * km, decimals));
  const std::size_t cut = std::min(metres.size(), kMetreCharacters);
  return "K" + PlainText(km) + sign + metres.substr(0, cut);
}

double SectionVertexCount(const Profile& profile) {
  // Throws when the elevations lie too far apart, so even counting can fail.
  const Band band = DrawableBand(profile);
  const double samples = static_cast<double>(profile.size());
  // Each sample: its line, its two labels and its ground vertex.
  const double per_sample = 5 * samples;
  // Each metre a line, each fifth also a label; the bottom and the top are fifths.
  const double grid = 2 * (band.top - band.bottom + 1) + (band.top - band.bottom) / 5 + 1;
  // Two vertices for each bar, and two for each of the two edge lines.
  const double ruler = 2 * RulerRows(band) + 4;
  // Three lines of two vertices and two header texts.
  const double table = 3 * 2 + 2;
  // The scale and the chainage; a single profile has only the scale, so the count is then one too
  // high.
  const double notes = 2;
  return per_sample + grid + ruler + table + notes;
}

Band ElevationBand(const Profile& profile) {
  // The starting values take part in the result: as `high` begins at 0, ground entirely below 0
  // still gets a band that reaches up to 5.
  double low = 99999;
  double high = 0;
  for (const SectionSample& s : profile) {
    low = std::min(low, s.z);
    high = std::max(high, s.z);
  }
  // Whole fifths cut toward 0, which below 0 may put the bottom above the ground: it then goes
  // down to the next multiple of 5.
  const double below = RoundHalfEven(low - 1);
  // Elevations from 98.2 to 103.7 give a band from 95 to 105: 97.2 rounds to 97 and is cut to 95,
  // and 108.7 rounds to 109 and is cut to 105.
  double bottom = 5 * WholeFifths(below);
  // For a lowest elevation of -3 the cut gives 0, which lies above the ground, so the bottom moves
  // to -5.
  if (bottom > low) bottom = 5 * std::floor(below / 5);
  return {bottom, 5 * WholeFifths(RoundHalfEven(high + 5))};
}

std::vector<SheetItem> LayOutSection(const Profile& profile, const SectionSettings& settings) {
  const Band band = DrawableBand(profile);
  const Frame f(profile, settings, band);
  // The grid and the table end at the last sample, so the profile has to be in ascending distance.
  const double right = f.X(profile.back().d);
  std::vector<SheetItem> items;
  AddSamples(profile, settings, f, items);
  AddGrid(band, f, right, items);
  AddRuler(band, f, items);
  AddTable(f, right, items);
  AddNotes(band, settings, f, items);
  return items;
}

}  // namespace geoplanix
