#include <gmock/gmock.h>

#include "host/application.h"
#include "host/drawing_edit.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using acad::ObjectId;

/// Replaces two triangles by two others, as an edit of a network does.
class DrawingEditTest : public testing::Test {
 protected:
  DrawingEditTest() {
    job.Run("layer TIN\n");
    job.Draw({{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}}, {{{10, 0, 2}, {10, 10, 4}, {0, 10, 3}}}});
    old_ = job.Drawing().ModelSpace().Items();
  }

  /// Hides the old pair unless it is locked, draws the new one on `layer`, and commits unless
  /// `fail`.
  test::Outcome Edit(const char* layer, bool fail) {
    return job.Call("", [&] {
      DrawingEdit edit;
      for (const ObjectId entity : old_) {
        if (!ActiveDocument().LayerOf(entity).IsLocked()) edit.Hide(entity);
      }
      const acad::Appearance look{&ActiveDocument().AddLayer(layer)};
      edit.Drawn(ModelSpace().Add3DPoly(kNew[0], true, look));
      edit.Drawn(ModelSpace().Add3DPoly(kNew[1], true, look));
      if (fail) throw Error("计算失败");
      edit.Replace(old_);
      edit.Commit();
    });
  }

  static constexpr std::array<TriangleCoords, 2> kNew = {
      {{{{0, 0, 1}, {10, 0, 2}, {10, 10, 4}}}, {{{0, 0, 1}, {10, 10, 4}, {0, 10, 3}}}}};

  test::Job job;
  std::vector<ObjectId> old_;
};

TEST_F(DrawingEditTest, ReplacesTheOldEntitiesOnlyWhenItCommits) {
  EXPECT_EQ(Edit("TIN", false).status, 0);
  EXPECT_THAT(job.Triangles(), testing::ElementsAre(kNew[0], kNew[1]));
  for (const auto* entity : job.Entities(acad::EntityKind::kPolyline3d)) {
    EXPECT_FALSE(entity->hidden);
  }
}

TEST_F(DrawingEditTest, LeavesTheDrawingAsItWasWhenItFails) {
  const TinCollection before = job.Triangles();
  for (const bool fail : {true, false}) {
    // Either the computation fails, or the old triangles lie on a locked layer, where the new
    // ones are drawn too.
    job.Drawing().AddLayer("TIN").SetLocked(!fail);
    const test::Outcome outcome = Edit("TIN", fail);
    EXPECT_EQ(outcome.status, 1) << outcome;
    EXPECT_THAT(outcome.errors, testing::HasSubstr(fail ? "计算失败" : "锁定的图层"));
    EXPECT_EQ(job.Triangles(), before);
    for (const auto* entity : job.Entities(acad::EntityKind::kPolyline3d)) {
      EXPECT_FALSE(entity->hidden);
    }
    EXPECT_EQ(job.Drawing().LayerTable().Find("TIN")->IsLocked(), !fail);
  }
}

}  // namespace
}  // namespace geoplanix
