/*
 * Checks how a ground profile becomes a drawn section sheet. Chainage labels and the elevation
 * band are tested alone first, since the layout rests on both: the band's bottom is the elevation
 * drawn at the origin's height, and its range decides how many grid lines and ruler bars there
 * are. The layout is then taken apart by kind of item. Last, SectionVertexCount is held against a
 * count over the real layout, so a change in what LayOutSection emits must be matched there.
 */
#include "sections/section_sheet.h"
#include "text/error.h"

#include <gmock/gmock.h>

namespace geoplanix {
namespace {

using testing::ElementsAre;

// The sign takes the place of the plus and the kilometres go without it: -1500.25 gives K1-500.25.
// The row 12345.678 asks for three decimals and still ends in 345.67; rounding to two would give
// 345.68, so the last digit is cut off.
TEST(ChainageLabel, SplitsKilometresAndRoundsTheMetresBeforeTheCut) {
  struct Case {
    double value;
    int decimals;
    const char* label;
  };
  const Case cases[] = {
      {1234.56, 2, "K1+234.56"},
      {999.6, 1, "K0+999.6"},
      {2000, 2, "K2+0"},
      {0, 2, "K0+0"},
      {-15, 2, "K0-15"},
      {-12.88, 2, "K0-12.88"},
      {1001.3, 1, "K1+1.3"},
      {10234.56, 2, "K10+234.56"},
      {12345.678, 3, "K12+345.67"},
      {1999.5, 1, "K1+999.5"},
      {-1500.25, 2, "K1-500.25"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChainageLabel(c.value, c.decimals), c.label) << c.value;
}

TEST(ElevationBand, CoversTheGroundInWholeFivesAlsoBelowZero) {
  // The elevation is the third field of a profile point; both ends come back as one pair so that a
  // failure shows them together.
  const auto band = [](std::initializer_list<double> elevations) {
    Profile profile;
    for (const double z : elevations) profile.push_back({0, 0, z, 0});
    const Band b = ElevationBand(profile);
    return std::pair(b.bottom, b.top);
  };
  // A lowest elevation of 100.2 starts the band at 95 although 100 lies beneath it too, while
  // 100.6 starts it at 100: ground just above a multiple of five gets a whole step of room.
  EXPECT_EQ(band({100.2, 123.4}), std::pair(95.0, 125.0));
  EXPECT_EQ(band({100.6, 101}), std::pair(100.0, 105.0));
  // Without elevations, and with a lowest elevation in [0, 0.5), the band starts at 0.
  EXPECT_EQ(band({0, 0}), std::pair(0.0, 5.0));
  EXPECT_EQ(band({0.3, 2}), std::pair(0.0, 5.0));
  EXPECT_EQ(band({0.5}), std::pair(0.0, 5.0));
  // Below 0 the bottom never lies above the ground.
  EXPECT_EQ(band({-7.3, -2}), std::pair(-10.0, 5.0));
  // The top stays at 5 even when all the ground is below 0, so these bands still contain 0.
  EXPECT_EQ(band({-0.2}), std::pair(-5.0, 5.0));
  EXPECT_EQ(band({-4.5}), std::pair(-5.0, 5.0));
  EXPECT_EQ(band({-3}), std::pair(-5.0, 5.0));
}

TEST(LayOutSection, PlacesTableBandRulerAndNotesByTheScales) {
  Profile profile;
  // Eleven samples rise evenly from 100.2 at distance 0 to 123.4 at distance 100, which makes the
  // band 95 to 125.
  for (int d = 0; d <= 100; d += 10) profile.push_back({0, 0, 100.2 + 0.232 * d, double(d)});
  SectionSettings settings{.HorizontalFactor = 1,
                           .VerticalFactor = 10,
                           .DrawingOrigin = {500, 700},
                           .SectionStartOffset = -15,
                           .LabelAsChainage = true,
                           .LabelDecimals = 2,
                           .SectionMode = kBatchFromContours,
                           .CurrentChainage = 1001.3};
  int grid_lines = 0;
  int bars = 0;
  std::vector<std::string> grid_labels;
  // These point into `items`, which therefore has to stay unchanged until the last check on a
  // text.
  std::vector<const SheetText*> texts;
  const auto items = LayOutSection(profile, settings);
  for (const SheetItem& item : items) {
    if (const auto* line = std::get_if<SheetLine>(&item)) {
      // Grid lines run the full width from x = 380 to 600. The bound on y leaves out horizontal
      // lines of the table, which lies below the origin.
      if (line->from.y == line->to.y && line->from.x == 380 && line->to.x == 600 &&
          line->from.y >= 700) {
        ++grid_lines;
      }
    } else if (const auto* text = std::get_if<SheetText>(&item)) {
      texts.push_back(text);
      if (text->at.x == 381 && text->rotation == 0) grid_labels.push_back(text->text);
    } else if (const auto* bar = std::get_if<RulerBar>(&item)) {
      // At a vertical factor of 10 a bar is one metre tall and the next starts two metres higher.
      // The running count also fixes their order, from the bottom up.
      EXPECT_EQ(bar->to.y - bar->from.y, 10);
      EXPECT_EQ(bar->from.y, 700 + 20 * bars++);
    } else {
      // std::get throws on any other alternative, so a new kind of item cannot slip through
      // unnoticed.
      const PointList& ground = std::get<GroundLine>(item).vertices;
      EXPECT_EQ(ground.front(), (PointCoords{500, 700 + 10 * (100.2 - 95)}));
      EXPECT_EQ(ground.back().x, 600);
    }
  }
  // The band is 30 metres high: a line at each metre, both ends included, makes 31, and a bar on
  // every second metre makes 15.
  EXPECT_EQ(grid_lines, 31);
  EXPECT_EQ(bars, 15);
  EXPECT_THAT(grid_labels, ElementsAre("95", "100", "105", "110", "115", "120", "125"));
  EXPECT_EQ(texts[0]->text, "K0-15");
  EXPECT_EQ(texts[0]->at, (PointCoords{500, 700 - 160}));
  EXPECT_EQ(texts[1]->text, "100.2");
  EXPECT_EQ(texts[1]->at, (PointCoords{500, 700 - 70}));
  // The second sample lies at distance 10, and the start offset of -15 is added to it.
  EXPECT_EQ(texts[2]->text, "K0-5");
  EXPECT_EQ(texts.back()->text, "K1+1.3");
  // The title stands four metres above the band's top: (30 + 4) times the vertical factor.
  EXPECT_EQ(texts.back()->at, (PointCoords{380, 700 + 34 * 10}));
  EXPECT_EQ(texts[texts.size() - 2]->text, "Scale: Horizontal  1 :1000 Vertical  1: 100");

  // Without batch mode the closing chainage title is gone, hence one item fewer.
  settings.SectionMode = kSingleProfile;
  settings.LabelAsChainage = false;
  const auto single = LayOutSection(profile, settings);
  EXPECT_EQ(single.size(), items.size() - 1);
  EXPECT_EQ(std::get<SheetText>(single[1]).text, "-15");
}

// A text counts as one vertex, a line or a bar as two, and the ground line as many as it has.
double Vertices(const std::vector<SheetItem>& items) {
  double vertices = 0;
  for (const SheetItem& item : items) {
    if (const auto* ground = std::get_if<GroundLine>(&item)) {
      vertices += static_cast<double>(ground->vertices.size());
    } else {
      vertices += std::holds_alternative<SheetText>(item) ? 1 : 2;
    }
  }
  return vertices;
}

TEST(SectionVertexCount, IsWhatTheLayoutHoldsWithoutLayingItOut) {
  SectionSettings settings{.HorizontalFactor = 1, .VerticalFactor = 10};
  const std::vector<std::pair<double, double>> ends = {
      {100.2, 123.4}, {0.3, 0.3}, {-7.3, 12}, {3, 8}, {1, 99990}};
  for (const auto& [low, high] : ends) {
    // One sample uses the low elevation alone; more of them alternate between low and high.
    for (const int samples : {1, 2, 17}) {
      Profile profile;
      for (int k = 0; k < samples; ++k) {
        profile.push_back({0, 0, k % 2 == 0 ? low : high, 2.5 * k});
      }
      settings.SectionMode = kBatchFromContours;
      EXPECT_EQ(SectionVertexCount(profile), Vertices(LayOutSection(profile, settings)))
          << low << " " << high << " " << samples;
      settings.SectionMode = kSingleProfile;
      // The count is not told the section mode and includes the batch title, so for a single
      // profile it is one more than the layout holds.
      EXPECT_EQ(SectionVertexCount(profile), Vertices(LayOutSection(profile, settings)) + 1);
    }
  }
  // Heights up to 99990 were still counted above; a rise to 200000 is refused with an exception.
  EXPECT_THROW(SectionVertexCount({{0, 0, 1, 0}, {0, 0, 200000, 1}}), Error);
}

}  // namespace
}  // namespace geoplanix
