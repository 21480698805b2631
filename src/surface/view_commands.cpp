/*
 * Three commands that show or measure a picked triangle network: section lines at even steps in x,
 * a listing of sloped areas with their total, and coloured 3D faces. Each picks triangles and goes
 * through them with the helpers for single triangles. The section lines also need a spatial index,
 * so that a line is tested only against triangles near it, and their number is checked before any
 * is drawn.
 */
#include <algorithm>

#include "geometry/plane.h"
#include "geometry/spatial_index.h"
#include "host/application.h"
#include "host/data_files.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "surface/commands.h"
#include "surface/network_views.h"
#include "text/numbers.h"
#include "tin/drawn_triangles.h"

namespace geoplanix {
namespace {

/// The plan extent of the first three vertices of every 3D polyline, triangle or not.
Box PolylineExtent(std::span<const acad::ObjectId> entities) {
  const acad::Document& drawing = ActiveDocument();
  Box extent;
  for (const acad::ObjectId entity : entities) {
    if (drawing.Kind(entity) != acad::EntityKind::kPolyline3d) continue;
    const auto vertices = drawing.Coordinates(entity);
    for (std::size_t k = 0; k < std::min<std::size_t>(3, vertices.size()); ++k) {
      extent.Add(vertices[k]);
    }
  }
  return extent;
}

/// The sweep lines run in y at min_x + k * spacing - 0.5, for k from 0 to `last`.
struct Sweeps {
  double min_x = 0;
  double spacing = 1;
  double last = 0;

  // With `min_x` 100 and a spacing of 10 the lines run at 99.5, 109.5, 119.5 and so on.
  double X(double k) const { return min_x + k * spacing - 0.5; }

  /// At least the points that the lines find: two for each line across a triangle's extent.
  double MostPoints(const TinCollection& network) const {
    double points = 0;
    for (const TriangleCoords& t : network) {
      const auto [low, high] = std::minmax({t[0].x, t[1].x, t[2].x});
      // One more line on each side, since the quotients are rounded.
      const double first = std::max(0.0, std::ceil((low - X(0)) / spacing) - 1);
      const double end = std::min(last, std::floor((high - X(0)) / spacing) + 1);
      points += 2 * std::max(0.0, end - first + 1);
    }
    return points;
  }
};

/// The points where one sweep line crosses the triangles, ordered from its start.
PointList SweepLine(const TinCollection& network, const SpatialIndex& index,
                    const PointCoords& from, const PointCoords& to) {
  PointList points;
  for (const std::uint32_t i : index.AlongSegment(from, to)) {
    if (const auto piece = SweepTriangleCrossing(network[i], from, to)) {
      points.push_back((*piece)[0]);
      points.push_back((*piece)[1]);
    }
  }
  // The index yields triangles in no order along the line, so the points are joined up only by
  // this sort. Neighbours that share an edge both give the crossing on it, and the stable sort
  // leaves points at equal distances in the order they were found.
  std::ranges::stable_sort(points, {}, [&](const PointCoords& p) { return PlanDistance(p, from); });
  return points;
}

}  // namespace

void GCSanWei() {
  CommandPreamble();
  PrepareLayer("三维线条", 193, 20);
  const auto picked = NewSelectionSet("fanwei");
  PickTriangles(*picked);
  if (picked->Items().empty()) return;
  const Box extent = PolylineExtent(picked->Items());
  // Only the picked triangles are cut, not every one of the drawing.
  const TinCollection network = ReadTriangles(picked->Items()).triangles;
  // The extent and the triangles have been read by now, so the selection is no longer needed for
  // the drawing.
  picked->Clear();
  const std::optional<double> spacing = AskPositive("请输入线条间距:");
  if (!spacing) return picked->Delete();
  RequireFeasibleCount((extent.max_x - extent.min_x) / *spacing + 1, "线条");
  const Sweeps sweeps{extent.min_x, *spacing, std::floor((extent.max_x - extent.min_x) / *spacing)};
  // Checked before the first polyline is added, so that too large a request leaves no lines
  // behind.
  RequireDrawable(sweeps.MostPoints(network), "线条");

  const SpatialIndex index = SpatialIndex::Of(network);
  acad::Document& drawing = ActiveDocument();
  for (double k = 0; k <= sweeps.last; ++k) {
    const double x = sweeps.X(k);
    // The line starts and ends one unit outside the extent. If an end lay inside a triangle, only
    // one edge would be crossed, and the triangle would yield no piece.
    const PointList line = SweepLine(network, index, {x, extent.min_y - 1}, {x, extent.max_y + 1});
    if (line.empty()) continue;
    drawing.Update(drawing.ModelSpace().Add3DPoly(line, false));
  }
  picked->Delete();
}

void GC_BiaoMianJi() {
  CommandPreamble();
  const ScopedSelection picked("fanwei");
  PickTriangles(*picked);
  const char* path = "C:\\Geoplanix\\BiaoMianJiBiao.dat";
  ItemWriter file = CreateDataFile(path);
  const acad::Document& drawing = ActiveDocument();
  double total = 0;
  std::size_t position = 0;
  for (const acad::ObjectId entity : picked->Items()) {
    // Counted before the test, so entities that are not triangles use up a number as well. If the
    // second of three is skipped, the listing shows 1 and 3, which are places in the selection.
    ++position;
    if (const auto triangle = TinTriangle(drawing, entity)) {
      const double area = SurfaceArea(*triangle);
      file.WriteItems("第" + std::to_string(position) + "个三角形", area);
      total += area;
    }
  }
  file.WriteItems("总表面积:", total);
  file.Commit();
  Tell("表面积：" + PlainText(total) + "平方绘图单位\r\n\r\n详  见：" + path + "\r\n");
}

void TriNetTo3dFace() {
  CommandPreamble();
  PrepareLayer("三维表面", 111);
  const ScopedSelection picked("sanjiaoWang");
  PickTriangles(*picked);
  const TinCollection network = ReadTriangles(picked->Items()).triangles;
  double lowest = 999999;
  double highest = 0;
  for (const TriangleCoords& triangle : network) {
    const double mean = Centroid(triangle).z;
    lowest = std::min(lowest, mean);
    highest = std::max(highest, mean);
  }
  // The range is that of the mean elevations, not of the corners. Means from 20 to 50 give bands
  // of 6 units, and a mean of 33 lies in band 2, colour 112.
  const ElevationBands bands = ElevationBands::Over(lowest, highest, 5, 110);
  acad::Block& space = ModelSpace();
  for (const TriangleCoords& t : network) {
    // A face takes four corners; repeating the first one makes it a triangle.
    space.Add3DFace({t[0], t[1], t[2], t[0]}, {.color = bands.ColorOf(Centroid(t).z)});
  }
  PromptLine(kShadeHint);
  ActiveDocument().Regen();
}

}  // namespace geoplanix
