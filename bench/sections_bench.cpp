// Batch cross-sections over a survey of 100,000 points: 500 sections, 60 m wide.
#include <cmath>

#include "measure.h"
#include "support/ground.h"
#include "support/job.h"
#include "workbench/drawing/drawing.h"

namespace geoplanix::bench {
namespace {

constexpr std::size_t kPoints = 100'000;
constexpr double kSide = 1000;
constexpr double kCell = 2;  ///< Of the grid from which the contours are traced.

/// The contours of the hills at every metre, as the pieces that cross each grid cell.
void DrawHillContours(workbench::Drawing& drawing) {
  // 1,000 m at 2 m a cell gives 500 cells each way.
  const auto cells = static_cast<int>(kSide / kCell);
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      // The corners go round the cell, so corner k and corner (k + 1) % 4 are always the two ends
      // of one side.
      const PointCoords corners[] = {{i * kCell, j * kCell},
                                     {(i + 1) * kCell, j * kCell},
                                     {(i + 1) * kCell, (j + 1) * kCell},
                                     {i * kCell, (j + 1) * kCell}};
      double z[4];
      for (int k = 0; k < 4; ++k) z[k] = test::HillElevation(corners[k].x, corners[k].y);
      // The levels are whole metres from here up to, but not including, the highest corner:
      // corners between 99.4 and 101.2 give 100 and 101, and a flat cell gives none.
      const double low = std::ceil(*std::min_element(z, z + 4));
      const double high = *std::max_element(z, z + 4);
      for (double level = low; level < high; ++level) {
        PointList piece;
        for (int k = 0; k < 4 && piece.size() < 2; ++k) {
          const int n = (k + 1) % 4;
          // A corner exactly at the level counts as not below it. A side that passes this test has
          // ends of different heights, so the division that follows never has a zero divisor.
          if ((z[k] < level) == (z[n] < level)) continue;
          // From 99.5 to 101.5, the level 100 gives t = 0.25, a quarter of the way along the side.
          const double t = (level - z[k]) / (z[n] - z[k]);
          piece.push_back(Interpolate(corners[k], corners[n], t));
        }
        // When the level equals the lowest corner, no corner is below it and no side is crossed,
        // so there is nothing to draw.
        if (piece.size() < 2) continue;
        drawing.SetElevation(drawing.ModelSpace().AddLightWeightPolyline(piece, false), level);
      }
    }
  }
}

// `own_options` is pasted in just before the click on `CmbOK`, so it must be empty or end in a
// newline. The line "25,500" picks the centreline at its first vertex, and the widths of 30 on
// either side make the 60 m.
std::string BatchScript(const std::string& command, const std::string& own_options) {
  // 500 stations 1.9 m apart on a centreline of 950 m, the last just before its end.
  return test::Pline({{25, 500}, {500, 520}, {975, 480}}) + command + "\n25,500\n" +
         "Txbqilicheng=0\nTxbLichengjianju=1.9\nDuanmianleftkuan=30\nDuanmianrightkuan=30\n" +
         own_options + "click CmbOK\nfmHuiDuanMian_HenBiLi=500\nfmHuiDuanMian_ZongBiLi=100\n" +
         "TextBox8=10\nclick CommandButton2\n";
}

void SectionsFromPoints(benchmark::State& state) {
  test::Job job;
  // No origin is given, unlike in the benchmarks at survey coordinates, because the script's
  // centreline is written in small local coordinates.
  for (const PointCoords& p : test::RandomPoints(kPoints, kSide, 11)) {
    job.Drawing().ModelSpace().AddPoint(p);
  }
  const std::string script =
      BatchScript("PiLiangSectionByPoint", "TbxCadianjianju=1\nclick Optionpoint\n");
  Measure(state, {2}, [&] { job.Run(script); });
}

void SectionsFromContours(benchmark::State& state) {
  test::Job job;
  // The contours are traced from the hill formula itself, so this benchmark needs no survey points
  // and does not time the tracing.
  DrawHillContours(job.Drawing());
  const std::string script = BatchScript("PiLiangSectionByContour", "");
  Measure(state, {2}, [&] { job.Run(script); });
}

}  // namespace

GEOPLANIX_BENCHMARK(SectionsFromPoints, "500 sections 60 m wide from 100,000 survey points");
GEOPLANIX_BENCHMARK(SectionsFromContours, "500 sections 60 m wide from the contours of 1 km2");

}  // namespace geoplanix::bench
