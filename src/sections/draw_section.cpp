/*
 * Puts a profile into model space as a section. The layout is computed first as a list of items,
 * and a visitor then adds one entity per item, chosen by the item's type. Filling and counting
 * come before the first entity is added, and callers ask about the scales beforehand.
 */
#include "sections/draw_section.h"

#include "host/application.h"
#include "host/prompts.h"
#include "sections/section_sheet.h"

namespace geoplanix {
namespace {

constexpr int kGroundColor = 1;
constexpr int kGroundLineweight = 40;
constexpr int kRulerColor = 2;
constexpr double kRulerWidth = 1;

class SheetDrawer {
 public:
  explicit SheetDrawer(acad::Block& space) : space_(space) {}

  void operator()(const SheetLine& line) const {
    space_.AddLine(line.from, line.to, {.color = line.color});
  }
  void operator()(const SheetText& text) const {
    space_.AddText(text.text, text.at, text.height, text.rotation, {.color = text.color});
  }
  void operator()(const GroundLine& ground) const {
    space_.Add3DPoly(ground.vertices, false,
                     {.color = kGroundColor, .lineweight = kGroundLineweight});
  }
  void operator()(const RulerBar& bar) const {
    const PointCoords ends[] = {bar.from, bar.to};
    space_.AddLightWeightPolyline(ends, false, kRulerWidth, {.color = kRulerColor});
  }

 private:
  acad::Block& space_;
};

}  // namespace

void DrawSection(Profile& profile, const SectionSettings& settings) {
  if (profile.empty()) return;
  // With ground above 0, an end sample of elevation 0 would pull the bottom of the band down to 0,
  // so this comes before counting and layout. The caller's profile keeps the filled values.
  FillEnds(profile);
  RequireDrawable(SectionVertexCount(profile), "断面图");
  const SheetDrawer drawer(ModelSpace());
  for (const SheetItem& item : LayOutSection(profile, settings)) std::visit(drawer, item);
}

bool CanDrawSections(const SectionSettings& settings) {
  if (settings.HasScales()) return true;
  Warn("还没有设定断面图的比例，不能绘制断面图。\r\n请在“断面图比例”中输入比例后单击“确  定”。");
  return false;
}

}  // namespace geoplanix
