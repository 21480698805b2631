/*
 * Cuts cross-sections at regular stations along a picked centreline, taking the ground from
 * contours or from survey points. Batch::Run gathers all input first, then plans the stations,
 * samples them all and finally draws and files them one by one. The planned sections and their
 * sampled profiles are separate lists matched by index, so both must keep the same order and
 * length. The current SectionSettings are shared with the forms and the drawing code, and the run
 * changes them as it goes.
 */
#include <memory>
#include <variant>

#include "host/application.h"
#include "host/data_files.h"
#include "host/polyline_picker.h"
#include "host/prompts.h"
#include "sections/batch_forms.h"
#include "sections/commands.h"
#include "sections/draw_section.h"
#include "sections/point_sampling.h"
#include "sections/section_file.h"
#include "sections/section_inputs.h"
#include "sections/section_sheet.h"
#include "sections/settings_form.h"
#include "sections/stations.h"

namespace geoplanix {
namespace {

struct Boundary {
  PointList outline;  ///< Without its first vertex repeated.
  // Passed to BoundaryWidths with the outline. For contours it is the length of the boundary
  // polyline; for survey points it is the height of their extent.
  double reach = 0;
  // Stays kNone for a boundary picked on screen. Just the contour path needs it, to leave the
  // boundary out of the ground.
  acad::ObjectId id = acad::ObjectId::kNone;
};

struct PlannedSection {
  double chainage = 0;
  Widths widths;
  SectionLine line;
};

/// The contour command's boundary: a lightweight polyline.
std::optional<Boundary> PickBoundaryPolyline() {
  const auto picked = PickPolyline("请选择闭合的边界线<多段线>:");
  if (!picked) return std::nullopt;
  return Boundary{PolylineVertices(*picked), ActiveDocument().Length(*picked), *picked};
}

/// The point command's boundary: the first of the polylines picked on screen.
std::optional<PointList> PickBoundaryOnScreen() {
  // Repeats until a polyline is found, the pick is cancelled or the user declines to retry.
  while (true) {
    PromptLine("请选择闭合的边界线<多段线>:！");
    const ClsSelectPoly picker;
    if (picker.WasCancelled()) return std::nullopt;
    if (picker.PolyNum() > 0) {
      PointList outline = picker.PolyVertex(1);
      // An outline of one vertex equals itself at both ends, so without the size test it would be
      // emptied.
      if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
      return outline;
    }
    if (!OfferRetry("你没有选取到对象")) return std::nullopt;
  }
}

/// Where the ground comes from.
using Ground = std::variant<ContourMap, SurveyPointField>;

class Batch {
 public:
  explicit Batch(bool from_points)
      : from_points_(from_points), mode_(from_points ? kBatchFromPoints : kBatchFromContours) {}

  void Run();

 private:
  // Fetches the shared form on each call, so showing, reading and unloading act on the same one.
  BatchOptionsForm& Options() const { return from_points_ ? PointBatchForm() : ContourBatchForm(); }
  bool AskRange();
  std::vector<PlannedSection> Plan() const;
  Ground ReadGround(const std::vector<PlannedSection>& plan) const;
  Profile Sample(const Ground& ground, const SectionLine& line) const;
  /// Throws when the sections, `counted` as drawn, would pass what the drawing holds.
  std::vector<FileSection> SampleAll(const std::vector<PlannedSection>& plan, const Ground& ground,
                                     bool counted) const;
  void CutAll(const std::vector<PlannedSection>& plan, const Ground& ground, ItemWriter* file);

  bool from_points_;
  int mode_;
  acad::ObjectId centreline_ = acad::ObjectId::kNone;
  BatchRun run_;
  std::optional<Boundary> boundary_;
  PointList survey_points_;
  double q_ = 0;
};

void Batch::Run() {
  CommandPreamble();
  const auto centreline = PickPolyline("请选择中心线<多段线>:");
  if (!centreline) return;
  centreline_ = *centreline;
  SectionSettings& settings = CurrentSectionSettings();
  // Must be stored before the form is shown, because the form works out the end chainage from this
  // length.
  settings.CentrelineLength = ActiveDocument().Length(centreline_);
  settings.SectionMode = mode_;
  if (!Options().Show(Desktop())) return;
  run_ = Options().ReadRun(settings.CentrelineLength);
  if (!AskRange()) return;
  if (from_points_) {
    survey_points_ = ReadAllSurveyPoints(false);
    if (survey_points_.empty()) return WarnNoSurveyPoints();
    q_ = WindowParameter(survey_points_);
    // AskRange left the reach at 0 for this kind of boundary, since the survey points had not been
    // read then.
    if (boundary_) boundary_->reach = SurveyExtent(survey_points_).Height();
  }
  // Planning comes before the data file is created, so a batch refused for its number of stations
  // or samples does not touch it.
  const std::vector<PlannedSection> plan = Plan();
  std::unique_ptr<ItemWriter> file;
  // A file that cannot be created does not stop the drawing. The error is kept, CutAll gets a null
  // file, and the error is thrown once the sections are drawn and the forms unloaded.
  std::optional<Error> file_failure;
  try {
    // A writer does not move, so only `new` can take the one that CreateDataFile returns.
    file.reset(new ItemWriter(CreateDataFile(kSectionDataFile)));  // NOLINT(modernize-make-unique)
  } catch (const Error& failure) {
    file_failure = failure;
  }
  ShowSectionSettings(mode_);
  ZoomApplication().ZoomExtents();
  CutAll(plan, ReadGround(plan), file.get());
  // Reached after CutAll has written every section; an exception on the way skips the commit.
  if (file) file->Commit();
  ZoomApplication().ZoomExtents();
  Options().Unload();
  UnloadSectionSettings();
  if (file_failure) throw *file_failure;
}

// Returns false when a boundary was wanted but none was picked, which ends the run. With fixed
// widths there is nothing to ask, and boundary_ stays empty; later steps test that to choose
// between the two ranges.
bool Batch::AskRange() {
  if (!run_.by_boundary) return true;
  FixStartOffset();
  if (!from_points_) {
    boundary_ = PickBoundaryPolyline();
  } else if (auto outline = PickBoundaryOnScreen()) {
    boundary_ = Boundary{std::move(*outline)};
  }
  return boundary_.has_value();
}

std::vector<PlannedSection> Batch::Plan() const {
  const auto segments = CentrelineSegments(PolylineVertices(centreline_), run_.start);
  // Counted before the walk, so that a tiny interval is refused before the list grows: 1000 units
  // at 0.001 would mean about a million stations.
  RequireFeasibleCount(StationCount(run_.start, run_.interval, run_.end), "断面");
  std::vector<PlannedSection> plan;
  double samples = 0;
  for (const Station& station : StationWalk(segments, run_.start, run_.interval, run_.end)) {
    const StationPoint at = StationOnCentreline(segments[station.segment], station.chainage);
    // With a boundary each station gets its own widths; otherwise all share the two typed ones.
    const Widths widths = boundary_ ? BoundaryWidths(at, boundary_->outline, boundary_->reach)
                                    : Widths{run_.left_width, run_.right_width};
    plan.push_back({station.chainage, widths, SectionLineAt(at, widths.left, widths.right)});
    if (from_points_) samples += SampleCount(plan.back().line, run_.sampling);
  }
  RequireFeasibleCount(samples, "断面取样点");
  return plan;
}

Ground Batch::ReadGround(const std::vector<PlannedSection>& plan) const {
  if (from_points_) return SurveyPointField(ReadAllSurveyPoints(true));
  Box area;
  // The area is the box around all planned lines, so contours are asked for just where sections
  // will run.
  for (const PlannedSection& section : plan) area.Add(Box::Around(section.line));
  // Neither the centreline nor the boundary is ground.
  std::vector<acad::ObjectId> left_out{centreline_};
  if (boundary_) left_out.push_back(boundary_->id);
  return ReadContours(area, left_out);
}

// An empty profile brings a warning but is still returned, so the batch goes on and the lists stay
// matched by index.
Profile Batch::Sample(const Ground& ground, const SectionLine& line) const {
  if (const auto* contours = std::get_if<ContourMap>(&ground)) {
    Profile profile = contours->Sample(line);
    if (profile.empty()) WarnNoContourCrossed();
    return profile;
  }
  Profile profile =
      SampleLineFromPoints(line, run_.sampling, q_, std::get<SurveyPointField>(ground));
  if (profile.empty()) WarnNoStartElevation();
  return profile;
}

/// The section as the file keeps it, so that drawing it again from there changes nothing.
FileSection AsFiled(double chainage, Profile profile, double start_offset) {
  FillEnds(profile);
  for (SectionSample& s : profile) {
    // The start offset goes into the distances here: with a left width of 20 inside a boundary, a
    // sample at 5 is filed at -15. Whoever draws these samples must not add it again.
    s = {s.x, s.y, AsWritten(s.z), AsWritten(s.d + start_offset)};
  }
  return {AsWritten(chainage), std::move(profile)};
}

std::vector<FileSection> Batch::SampleAll(const std::vector<PlannedSection>& plan,
                                          const Ground& ground, bool counted) const {
  const SectionSettings& settings = CurrentSectionSettings();
  std::vector<FileSection> filed;
  filed.reserve(plan.size());
  double vertices = 0;
  for (const PlannedSection& section : plan) {
    // Inside a boundary the distances start at minus the left width, which puts 0 on the
    // centreline.
    const double start_offset = boundary_ ? -section.widths.left : settings.SectionStartOffset;
    filed.push_back(AsFiled(section.chainage, Sample(ground, section.line), start_offset));
    // A section line in plan costs two vertices, even when the section itself is not drawn.
    if (run_.draw_lines) vertices += 2;
    if (counted && !filed.back().samples.empty()) {
      vertices += SectionVertexCount(filed.back().samples);
    }
    // Tested after each section, so an oversized batch stops at the first one too many and not
    // after all have been sampled.
    RequireDrawable(vertices, "断面图");
  }
  return filed;
}

void Batch::CutAll(const std::vector<PlannedSection>& plan, const Ground& ground,
                   ItemWriter* file) {
  SectionSettings& settings = CurrentSectionSettings();
  const bool can_draw = CanDrawSections(settings);
  // All are sampled first, so that what the drawing cannot hold is refused before anything is
  // drawn: their grids are known only then.
  const std::vector<FileSection> filed = SampleAll(plan, ground, can_draw);
  SheetGrid grid(settings.DrawingOrigin);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const PlannedSection& section = plan[i];
    if (boundary_) settings.SectionStartOffset = -section.widths.left;
    if (run_.draw_lines) {
      const acad::ObjectId line = ModelSpace().AddLine(section.line[0], section.line[2]);
      ActiveDocument().Update(line);
    }
    settings.CurrentChainage = filed[i].chainage;
    if (can_draw) {
      // AsFiled has already added the offset to the distances, so the drawing gets settings with a
      // zero offset; otherwise it would count twice.
      SectionSettings as_filed = settings;
      as_filed.SectionStartOffset = 0;
      // DrawSection works on a copy, so WriteSection below files the samples unaltered.
      Profile drawn = filed[i].samples;
      DrawSection(drawn, as_filed);
    }
    // The origin moves on after every station, drawn or not, and the next section starts from it.
    settings.DrawingOrigin = grid.Advance(settings);
    if (file != nullptr) WriteSection(*file, filed[i]);
  }
}

}  // namespace

void PiLiangSectionByContour() { Batch(false).Run(); }

void PiLiangSectionByPoint() { Batch(true).Run(); }

}  // namespace geoplanix
