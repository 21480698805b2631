/*
 * Checks that the kind chosen in the form decides which entities are selected and read as survey
 * points. The drawing mixes a point, two different blocks and a line, and each case must find just
 * the ones of its kind.
 */
#include <gmock/gmock.h>

#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "support/job.h"

namespace geoplanix {
namespace {

TEST(SurveyPoints, AreTakenAsTheChosenKindSays) {
  test::Job job;
  workbench::Drawing& drawing = job.Drawing();
  workbench::Block& marker = drawing.AddBlock("Blpoint");
  marker.AddPoint({});
  acad::Block& space = drawing.ModelSpace();
  space.AddPoint({1, 2, 3});
  // These coordinates are large but exact in binary, so the lists can be compared with plain
  // equality.
  space.InsertBlock(marker, {38500000.5, 3400000.25, 101.5});
  space.InsertBlock(drawing.AddBlock("other"), {7, 8, 9});
  space.AddLine({0, 0, 0}, {1, 1, 1});

  const struct {
    const char* answers;
    PointList points;
  } kCases[] = {
      {"click OptionButton2\nclick CommandButton1\n", {{1, 2, 3}}},
      {"click CommandButton1\n", {{38500000.5, 3400000.25, 101.5}}},
      {"CblKuaMing=BLPOINT\nclick CommandButton1\n", {{38500000.5, 3400000.25, 101.5}}},
      {"CblKuaMing=missing\nclick CommandButton1\n", {}},
  };
  for (const auto& [answers, points] : kCases) {
    PointList found;
    const test::Outcome outcome = job.Call(answers, [&] {
      // Must come first: SurveyPointFilter takes no argument and goes by the kind chosen here.
      ChooseSurveyPointKind();
      const ScopedSelection set("Xzwd");
      set->SelectAll(SurveyPointFilter());
      found = ReadSurveyPoints(set->Items());
    });
    EXPECT_EQ(outcome.status, 0) << outcome;
    EXPECT_EQ(found, points) << answers;
  }
}

}  // namespace
}  // namespace geoplanix
