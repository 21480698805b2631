/*
 * Covers the ways a command gets its input: the form that chooses how survey points are drawn,
 * named selection sets, and polylines picked on the screen. Each test scripts the user's answers
 * as text and passes a callback to the job, which runs it with a drawing active. Values that must
 * outlast a callback are read in a later one or copied to a local outside it.
 */
#include <gmock/gmock.h>

#include "host/application.h"
#include "host/polyline_picker.h"
#include "host/selection_sets.h"
#include "host/survey_points.h"
#include "support/ground.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(KuaCuangTi, StoresThePointKindOnlyOnOk) {
  test::Job job;
  job.Drawing().AddBlock("高程点");
  const struct {
    const char* answers;
    const char* kind;
  } kCases[] = {
      {"close\n", ""},  // Nothing has been stored yet.
      {"click CommandButton1\n", "Blpoint"},
      {"click OptionButton2\nclick commandbutton1\n", "Point"},
      {"click OptionButton2\nclick OptionButton1\nclick CommandButton1\n", "BLpoint"},
      {"CblKuaMing=高程点\nclick CommandButton1\n", "高程点"},
      {"CblKuaMing=没有的块\nesc\n", "高程点"},
      // Cancel asks whether the user means it; Cancel there goes back to the form.
      {"click CommandButton2\ncancel\nclick OptionButton2\nclick CommandButton2\nok\n", "高程点"},
  };
  // The cases share one drawing, so their order matters: the last two end without OK and expect
  // the 高程点 that the fifth one stored.
  for (const auto& [answers, kind] : kCases) {
    const test::Outcome outcome = job.Call(answers, [] { ChooseSurveyPointKind(); });
    EXPECT_EQ(outcome.status, 0) << outcome;
    std::string stored;
    // Read in a call of its own, so that the value must have outlived the showing of the form.
    job.Call("", [&] { stored = SurveyPointKind(); });
    EXPECT_EQ(stored, kind) << answers;
  }
  // Every showing starts afresh, with the drawing's blocks to choose from.
  const std::string output =
      job.Call("click CommandButton2\nok\n", [] { ChooseSurveyPointKind(); }).output;
  EXPECT_THAT(output, HasSubstr("窗体 KuaCuangTi\n  Frame1 需处理的点在图中的表示\n"));
  EXPECT_THAT(output, HasSubstr("CblKuaMing=Blpoint  {*Model_Space, *Paper_Space, 高程点}\n"));
  EXPECT_THAT(output, HasSubstr("[类型错误] 您真的需要退出吗？\n退出单击 确定\n返回单击 取消\n"));
  // Points need no block name.
  EXPECT_EQ(job.Call("click OptionButton2\nCblKuaMing=x\n", [] { ChooseSurveyPointKind(); }).status,
            2);
}

TEST(NewSelectionSet, ReplacesTheSetOfExactlyThatName) {
  test::Job job;
  // Gives the first set something to select; otherwise its being empty later would prove nothing.
  job.Run("pline 0,0 1,0\n");
  const test::Outcome outcome = job.Call("", [] {
    const auto first = NewSelectionSet("fanwei");
    first->SelectAll({});
    // Differs from "fanwei" only in letter case and must survive the replacement, so names are
    // compared exactly.
    const auto other = NewSelectionSet("FanWei");
    const auto second = NewSelectionSet("fanwei");
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->Items().empty());
    // The old set is gone from the drawing, and can no longer select.
    EXPECT_TRUE(first->Items().empty());
    EXPECT_THROW(first->SelectAll({}), Error);
    std::vector<std::string> names;
    for (const auto& set : ActiveDocument().SelectionSets()) names.push_back(set->Name());
    EXPECT_THAT(names, testing::UnorderedElementsAre("FanWei", "fanwei"));
  });
  EXPECT_EQ(outcome.status, 0) << outcome;
}

TEST(ClsSelectPoly, GivesThePlanVerticesOfEachPickedPolyline) {
  test::Job job;
  for (const PointCoords& origin : test::kOrigins) {
    const PointCoords o = origin;
    const auto at = [&](double x, double y, double z = 0) {
      return PointCoords{o.x + x, o.y + y, z};
    };
    job.Run(test::Pline({at(0, 0), at(4, 0), at(4, 3), at(0, 3)}, true));
    // The heights 5, 6 and 7 must not come back: the vertices expected below have z = 0.
    job.Drawing().ModelSpace().Add3DPoly(PointList{at(10, 0, 5), at(14, 0, 6), at(14, 3, 7)},
                                         false);
    job.Drawing().ModelSpace().Add3DMesh(2, 2,
                                         PointList{at(20, 0), at(21, 0), at(20, 1), at(21, 1)});
    // Each pick falls on the first edge of one entity, in the order they were drawn, and the empty
    // line ends the picking. The order of the picks gives the numbers 1 to 3 used below.
    const std::string picks = test::Typed(at(2, 0)) + "\n" + test::Typed(at(12, 0)) + "\n" +
                              test::Typed(at(20.5, 0)) + "\n\n";
    const test::Outcome outcome = job.Call(picks, [&] {
      const ClsSelectPoly picked;
      // Leaves the callback when the count is wrong, as the checks below rely on three picked
      // entities.
      ASSERT_EQ(picked.PolyNum(), 3);
      // A closed polyline repeats its first vertex at the end, so four corners give 5 vertices and
      // 5 × 3 = 15 numbers, and the length 4 + 3 + 4 + 3 = 14 includes the closing edge.
      EXPECT_THAT(picked.PolyVertex(1),
                  ElementsAre(at(0, 0), at(4, 0), at(4, 3), at(0, 3), at(0, 0)));
      EXPECT_EQ(picked.PolyPointList(1)->size(), 15);
      EXPECT_DOUBLE_EQ(picked.LenthOfPoly(1), 14);
      // This one is open, so its first vertex is not repeated.
      EXPECT_THAT(picked.PolyVertex(2), ElementsAre(at(10, 0), at(14, 0), at(14, 3)));
      EXPECT_THAT(*picked.PolyPointList(2),
                  ElementsAre(o.x + 10, o.y, 0, o.x + 14, o.y, 0, o.x + 14, o.y + 3, 0));
      // A mesh counts, but has no vertices to give.
      EXPECT_TRUE(picked.PolyVertex(3).empty());
      EXPECT_TRUE(picked.PolyPointList(3)->empty());
      EXPECT_EQ(picked.LenthOfPoly(3), 0);
      EXPECT_NE(picked.PolyObjID(3), acad::ObjectId::kNone);
      // Numbers start at 1, so 0 and 4 lie just outside three picks. They give no point list at
      // all, whereas the mesh gives one that is there but empty.
      for (const int outside : {0, 4}) {
        EXPECT_EQ(picked.PolyObjID(outside), acad::ObjectId::kNone);
        EXPECT_TRUE(picked.PolyVertex(outside).empty());
        EXPECT_FALSE(picked.PolyPointList(outside));
      }
      EXPECT_THROW(picked.LenthOfPoly(4), Error);
    });
    EXPECT_EQ(outcome.status, 0) << outcome;
    // Clears this round's entities, which lie on the current layer, before the next origin is
    // tried.
    job.Run("DelActiveLayer\n");
  }
  const test::Outcome nothing = job.Call("\n", [] {
    const ClsSelectPoly picked;
    EXPECT_EQ(picked.PolyNum(), 0);
    EXPECT_FALSE(picked.WasCancelled());
    // With nothing picked a length is 0, unlike number 4 above, which throws.
    EXPECT_EQ(picked.LenthOfPoly(1), 0);
    EXPECT_FALSE(picked.PolyPointList(1));
  });
  EXPECT_EQ(nothing.status, 0) << nothing;
  // An esc and an empty answer both end the picking; WasCancelled tells them apart.
  EXPECT_TRUE(job.Call("esc\n", [] { EXPECT_TRUE(ClsSelectPoly().WasCancelled()); }).status == 0);
}

}  // namespace
}  // namespace geoplanix
