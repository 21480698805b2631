#include <algorithm>

#include "host/application.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "surface/commands.h"
#include "surface/contours.h"
#include "tin/drawn_triangles.h"

namespace geoplanix {
namespace {

constexpr int kIndexColor = 3;
constexpr int kIndexLineweight = 60;

struct ElevationRange {
  double lowest = 0;
  double highest = -1;  ///< Below `lowest` when there is nothing.
};

ElevationRange RangeOf(const TinCollection& network) {
  if (network.empty()) return {};
  ElevationRange range{network[0][0].z, network[0][0].z};
  for (const TriangleCoords& triangle : network) {
    for (const PointCoords& v : triangle) {
      range.lowest = std::min(range.lowest, v.z);
      range.highest = std::max(range.highest, v.z);
    }
  }
  return range;
}

/// The most vertices that lines of `pieces` pieces in all hold once fitted: a line of p pieces has
/// p + 1 in its frame and at most p spans of fitted ones.
double MostFittedVertices(double pieces) { return (acad::Entities::kFittedPerSpan + 2) * pieces; }

void DrawContour(const ContourLine& line, const LevelRange& levels) {
  const double level = levels.Level(line.k);
  acad::Appearance look;
  if (IsIndexLevel(level, levels.interval)) {
    look.color = kIndexColor;
    look.lineweight = kIndexLineweight;
  }
  acad::Document& drawing = ActiveDocument();
  const acad::ObjectId contour = drawing.ModelSpace().Add3DPoly(line.vertices, line.ring, look);
  drawing.FitQuadraticSpline(contour);
}

}  // namespace

void GC_DengGaoXian() {
  CommandPreamble();
  PrepareLayer("等高线", 1, 25);
  const ScopedSelection picked("fanwei");
  PickTriangles(*picked);
  if (picked->Items().empty()) {
    Warn("你没有选取三角网,不能继续生成等高线", "请重新运行");
    return;
  }
  const TinCollection network = ReadTriangles(picked->Items()).triangles;
  const ElevationRange range = RangeOf(network);
  const std::optional<double> interval = AskPositive("请输入等高距(m):");
  if (!interval) return;
  const LevelRange levels = ContourLevels(range.lowest, range.highest, *interval);
  RequireDrawable(MostFittedVertices(ContourPieceCount(network, levels)), "等高线");
  for (const ContourLine& line : TraceContours(network, levels)) DrawContour(line, levels);
}

}  // namespace geoplanix
