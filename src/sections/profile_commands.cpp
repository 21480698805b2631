/*
 * Runs the two commands that draw a single profile, one from contours and one from survey points.
 * Each picks a line, samples it, warns when the result is empty and hands it on to the same
 * drawing step. Giving up at a question ends the command before the view is changed.
 */
#include "host/application.h"
#include "host/prompts.h"
#include "host/survey_points.h"
#include "sections/commands.h"
#include "sections/draw_section.h"
#include "sections/point_sampling.h"
#include "sections/section_inputs.h"
#include "sections/settings_form.h"

namespace geoplanix {
namespace {

constexpr const char* kComputing = "正在计算,请等一会儿......\r\n";

/// Shows the settings in single-profile mode and draws `profile` with them.
void DrawProfile(Profile& profile) {
  ShowSectionSettings(kSingleProfile);
  const SectionSettings& settings = CurrentSectionSettings();
  // An empty profile still brings up the settings form, but nothing is drawn from it.
  if (!profile.empty() && CanDrawSections(settings)) DrawSection(profile, settings);
  UnloadSectionSettings();
}

}  // namespace

void DuanMianByDengGaoXian() {
  CommandPreamble();
  const auto centreline = PickPolyline("请选择中心线<多段线>:");
  if (!centreline) return;
  const PointList line = PolylineVertices(*centreline);
  ZoomApplication().ZoomExtents();
  Prompt(kComputing);
  // The centreline itself is no contour.
  Profile profile = ReadContours(Box::Around(line), {&*centreline, 1}).Sample(line);
  if (profile.empty()) WarnNoContourCrossed();
  DrawProfile(profile);
}

void DuanMianByPoint() {
  CommandPreamble();
  const auto picked = PickPolyline("请选择剖面线<多段线>:");
  if (!picked) return;
  const auto spacing = AskPositive("\r\n命令：请输入剖面上插点间距:");
  if (!spacing) return;
  ZoomApplication().ZoomExtents();
  ChooseSurveyPointKind();
  const PointList all_points = ReadAllSurveyPoints(false);
  if (all_points.empty()) return WarnNoSurveyPoints();
  // The density counts the points of the present kind whether on view or not, while the sampling
  // below uses only those on view.
  const double q = WindowParameter(all_points);
  const PointList line = PolylineVertices(*picked);
  // Estimated from the line and the spacing alone, before the costly sampling starts: a tiny
  // spacing on a long line would give a huge profile.
  RequireFeasibleCount(SampleCount(line, *spacing), "剖面取样点");
  Prompt(kComputing);
  Profile profile =
      SampleLineFromPoints(line, *spacing, q, SurveyPointField(ReadAllSurveyPoints(true)));
  if (profile.empty()) WarnNoStartElevation();
  DrawProfile(profile);
}

}  // namespace geoplanix
