#include <algorithm>

#include "geometry/edge_forcing.h"
#include "geometry/network.h"
#include "host/application.h"
#include "host/polyline_picker.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "tin/commands.h"
#include "tin/drawn_triangles.h"
#include "tin/network_edits.h"

namespace geoplanix {
namespace {

/// Makes the segment from `p` to `q` a chain of edges of the drawn network, through the
/// vertices that lie on it, and makes the triangles that it passed through Delaunay again on each
/// side of it; they are drawn again from the last to the first. False, and the drawing as it
/// was, when it cannot be.
bool ConstrainSegment(const PointCoords& p, const PointCoords& q) {
  ScopedSelection set("TriangleColl");
  set->SelectByPolygon(acad::PolygonMode::kFence, std::array{p, q}, TriangleFilter());
  const DrawnNetwork along = ReadTriangles(set->Items());
  TinCollection network = along.triangles;
  const std::vector<std::size_t> crossed = CrossedTriangles(p, q, network);
  const auto changed = ForceEdgeBySwaps(p, q, network);
  if (!changed) return false;
  TinCollection left;
  TinCollection right;
  std::vector<acad::ObjectId> erased;
  for (const std::size_t k : WithChanged(crossed, changed)) {
    const PointCoords c = Centroid(network[k]);
    const double side = (c.y - p.y) * (q.x - p.x) - (q.y - p.y) * (c.x - p.x);
    (side >= 0 ? left : right).push_back(network[k]);
    erased.push_back(along.entities[k]);
  }
  if (erased.empty()) return true;
  LegalizeAllEdges(right);
  LegalizeAllEdges(left);
  acad::Document& drawing = ActiveDocument();
  drawing.Erase(erased);
  TinCollection rebuilt = std::move(right);
  rebuilt.insert(rebuilt.end(), left.begin(), left.end());
  std::reverse(rebuilt.begin(), rebuilt.end());
  for (const TriangleCoords& t : rebuilt) {
    drawing.Update(DrawTriangle(ModelSpace(), t, {.color = kEditedColor}));
  }
  return true;
}

}  // namespace

void YuSuTriangle() {
  CommandPreamble();
  Prompt("请选取地形线(多段线表示)!\r\n");
  const ClsSelectPoly lines;
  if (lines.PolyNum() == 0) return Prompt("\r\n命令：\r");
  std::vector<acad::ObjectId> done;
  for (int n = 1; n <= lines.PolyNum(); ++n) {
    const PointList vertices = lines.PolyVertex(n);
    PointCoords low{99999999999, 99999999999};
    PointCoords high{0, 0};
    for (const PointCoords& v : vertices) {
      low = {std::min(low.x, v.x), std::min(low.y, v.y)};
      high = {std::max(high.x, v.x), std::max(high.y, v.y)};
    }
    if (!vertices.empty()) HostApplication().ZoomWindow(low, high);
    bool forced = vertices.size() >= 2;
    for (std::size_t k = 1; k < vertices.size(); ++k) {
      forced = ConstrainSegment(vertices[k - 1], vertices[k]) && forced;
    }
    if (forced) {
      done.push_back(lines.PolyObjID(n));
    } else {
      PromptLine("命令：第" + std::to_string(n) + "条地形线未能全部成为三角网的边，已保留在图中。");
    }
  }
  ActiveDocument().Erase(done);
}

}  // namespace geoplanix
