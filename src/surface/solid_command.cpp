/*
 * Builds one solid from picked triangles, with a flat bottom at their lowest corner and the
 * triangles as its upper surface. Each triangle becomes a prism raised to the highest corner of
 * all and sliced along its own plane, and the prisms are then united into the first. One edit
 * record spans all the drawing and is committed only after the union.
 */
#include <algorithm>

#include "geometry/predicates.h"
#include "host/application.h"
#include "host/drawing_edit.h"
#include "host/layers.h"
#include "host/prompts.h"
#include "host/selection_sets.h"
#include "surface/commands.h"
#include "surface/network_views.h"
#include "tin/drawn_triangles.h"

namespace geoplanix {
namespace {

/// The prism under one triangle, from `base` up to its plane. What it draws on the way is noted
/// in `edit`, so that a failure takes it all away again.
acad::ObjectId Prism(const TriangleCoords& t, double base, double top, int color,
                     DrawingEdit& edit) {
  acad::Document& drawing = ActiveDocument();
  acad::Block& space = drawing.ModelSpace();
  const TriangleCoords flat{
      {{t[0].x, t[0].y, base}, {t[1].x, t[1].y, base}, {t[2].x, t[2].y, base}}};
  const acad::ObjectId outline = edit.Drawn(space.Add3DPoly(flat, true));
  const acad::ObjectId region = edit.Drawn(space.AddRegion(outline));
  // The extrusion follows this vertical line, whose upper end is level with the highest corner of
  // the whole network. The prism therefore reaches at least to its triangle's plane everywhere,
  // and the slice has only to cut away what is above.
  const acad::ObjectId path = edit.Drawn(space.AddLine(flat[0], {t[0].x, t[0].y, top}));
  const acad::ObjectId prism =
      edit.Drawn(space.AddExtrudedSolidAlongPath(region, path, {.color = color}));
  // Counter-clockwise in plan, so that what lies under the plane stays.
  const bool counter_clockwise = PlanCross(t[0], t[1], t[2]) > 0;
  drawing.SliceSolid(prism, t[0], counter_clockwise ? t[1] : t[2], counter_clockwise ? t[2] : t[1],
                     false);
  // The helpers can go only now: the region is made from the outline, and the solid from the
  // region and the path.
  drawing.Erase(std::array{outline, region, path});
  return prism;
}

}  // namespace

void ExtruedTriToSolid() {
  CommandPreamble();
  PrepareLayer("三维实体", 111);
  const auto picked = NewSelectionSet("sanjiaoWang");
  PickTriangles(*picked);
  if (picked->Items().empty()) return;
  const TinCollection network = ReadTriangles(picked->Items()).triangles;
  if (network.empty()) return;
  double base = 999999;
  double top = 0;
  for (const TriangleCoords& t : network) {
    for (const PointCoords& v : t) base = std::min(base, v.z);
    for (const PointCoords& v : t) top = std::max(top, v.z);
  }
  // With base 100 and top 150 a band is 5 units high, so a triangle of mean elevation 123 falls in
  // band 4 and gets colour 67.
  const ElevationBands bands = ElevationBands::Over(base, top, 10, 63);

  DrawingEdit edit;
  std::vector<acad::ObjectId> prisms;
  for (const TriangleCoords& t : network) {
    // Such a triangle has no height above the base, so its prism would have no volume. The
    // comparison can be exact because `base` is a copy of one of these elevations.
    const bool flat_on_base = t[0].z == base && t[1].z == base && t[2].z == base;
    if (Orientation(t[0], t[1], t[2]) == 0 || flat_on_base) continue;
    prisms.push_back(Prism(t, base, top, bands.ColorOf(Centroid(t).z), edit));
  }
  acad::Document& drawing = ActiveDocument();
  if (!prisms.empty()) {
    drawing.UniteSolids(prisms[0], std::span(prisms).subspan(1));
    drawing.SetVisible(prisms[0], true);
  }
  edit.Commit();
  picked->Delete();
  drawing.SetViewDirection({-1, -1, 1});
  ZoomApplication().ZoomAll();
  PromptLine(kShadeHint);
}

}  // namespace geoplanix
