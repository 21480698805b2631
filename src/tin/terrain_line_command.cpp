#include <algorithm>

#include "geometry/intersections.h"
#include "geometry/network.h"
#include "geometry/plane.h"
#include "geometry/predicates.h"
#include "host/application.h"
#include "host/polyline_picker.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "tin/commands.h"
#include "tin/drawn_triangles.h"
#include "tin/network_edits.h"

namespace geoplanix {
namespace {

/// The vertex of `network` at `p` within the point tolerance, or `p` itself.
PointCoords SnapToVertex(const TinCollection& network, const PointCoords& p) {
  for (const TriangleCoords& t : network) {
    for (const PointCoords& v : t) {
      if (SamePoint(v, p)) return v;
    }
  }
  return p;
}

/// Makes the segment from `p` to `q` an edge of the drawn network, through the vertices that
/// lie on it. False when it cannot be.
bool ConstrainSegment(PointCoords p, PointCoords q) {
  acad::Document& drawing = ActiveDocument();
  ScopedSelection set("TriangleColl");
  set->SelectByPolygon(acad::PolygonMode::kFence, std::array{p, q}, TriangleFilter());
  const DrawnNetwork along = ReadTriangles(set->Items());
  p = SnapToVertex(along.triangles, p);
  q = SnapToVertex(along.triangles, q);
  // The network's vertices on the segment split it into pieces, each forced apart.
  PointList stops{p};
  for (const TriangleCoords& t : along.triangles) {
    for (const PointCoords& v : t) {
      if (!EqualInPlan(v, p) && !EqualInPlan(v, q) && Orientation(p, q, v) == 0 &&
          SegmentsMeet(p, q, v, v) && std::ranges::find_if(stops, [&](const PointCoords& s) {
                                        return EqualInPlan(s, v);
                                      }) == stops.end()) {
        stops.push_back(v);
      }
    }
  }
  std::sort(stops.begin() + 1, stops.end(), [&](const PointCoords& a, const PointCoords& b) {
    return SquaredPlanDistance(a, p) < SquaredPlanDistance(b, p);
  });
  stops.push_back(q);
  for (std::size_t k = 1; k < stops.size(); ++k) {
    const PointCoords& from = stops[k - 1];
    const PointCoords& to = stops[k];
    set->Clear();
    set->SelectByPolygon(acad::PolygonMode::kFence, std::array{from, to}, TriangleFilter());
    const DrawnNetwork touched = ReadTriangles(set->Items());
    DrawnNetwork crossed;
    for (std::size_t n = 0; n < touched.triangles.size(); ++n) {
      if (SegmentTriangleCrossings(from, to, touched.triangles[n]).size() == 2) {
        crossed.triangles.push_back(touched.triangles[n]);
        crossed.entities.push_back(touched.entities[n]);
      }
    }
    const bool is_edge = std::ranges::any_of(touched.triangles, [&](const TriangleCoords& t) {
      return std::ranges::count_if(t, [&](const PointCoords& v) {
               return EqualInPlan(v, from) || EqualInPlan(v, to);
             }) == 2;
    });
    if (crossed.triangles.empty()) {
      if (!is_edge) return false;
      continue;
    }
    const auto rebuilt = ForceEdge(crossed.triangles, from, to);
    if (!rebuilt) return false;
    drawing.Erase(crossed.entities);
    for (std::size_t n = rebuilt->size(); n-- > 0;) {
      drawing.Update(DrawTriangle(ModelSpace(), (*rebuilt)[n], {.color = kEditedColor}));
    }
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
