/*
 * Runs the commands that close, open, choose and delete layers, on a small drawing whose layers
 * are told apart by where their lines lie. Most checks look at the frozen, on and locked flags
 * afterwards; picks at known points show which layer a command took.
 */
#include <gmock/gmock.h>

#include "support/job.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

class LayerCommands : public testing::Test {
 protected:
  // Leaves B current, with two lines on 道路 at y = 0 and y = 1 and one on B at y = 5.
  LayerCommands() {
    job.Run("layer 道路\npline 0,0 10,0\npline 0,1 10,1\nlayer B\npline 0,5 10,5\n");
  }

  // The layer must exist, since the result of Find is dereferenced at once.
  const workbench::Layer::Settings& Layer(const char* name) {
    return job.Drawing().LayerTable().Find(name)->Current();
  }
  std::string Active() { return job.Drawing().ActiveLayer().Name(); }

  test::Job job;
};

TEST_F(LayerCommands, CloseAllButTheCurrentAndOpenThemAgain) {
  job.Drawing().AddLayer("道路").SetLocked(true);
  job.Run("CloseLayer\n");
  for (const char* name : {"0", "道路"}) EXPECT_TRUE(Layer(name).frozen && !Layer(name).on) << name;
  EXPECT_TRUE(!Layer("B").frozen && Layer("B").on);
  // The point lies on a line of 道路, but an entity on a frozen layer cannot be picked.
  EXPECT_THAT(job.Run("SetLayer\n5,0\n"), HasSubstr("命令：没有选定对象"));

  job.Run("openlayer\n");
  EXPECT_TRUE(!Layer("道路").frozen && Layer("道路").on && Layer("道路").locked);
}

TEST_F(LayerCommands, SetLayerTakesThePickedEntitysOrSaysThatNothingWasPicked) {
  // The line is at y = 0: a pick 0.0011 away misses it and one 0.0009 away, below, hits it, which
  // brackets the reach of a pick.
  for (const std::string answer : {"", "esc", "5,0.0011"}) {
    EXPECT_THAT(job.Run("SetLayer\n" + answer + "\n"), HasSubstr("\n命令：没有选定对象\n"));
    EXPECT_EQ(Active(), "B");
  }
  job.Run("SetLayer\n5,0.0009\n");
  EXPECT_EQ(Active(), "道路");
}

TEST_F(LayerCommands, CloseObjectLayerFreezesAnyButTheCurrent) {
  EXPECT_THAT(job.Run("CloseObjectLayer\n5,0\n"), HasSubstr("图层：'道路'被关闭并冻结\n"));
  EXPECT_TRUE(Layer("道路").frozen && !Layer("道路").on);

  // "last" takes the line on B, the current layer, which can be turned off but not frozen.
  EXPECT_THAT(
      job.Run("CloseObjectLayer\nlast\n"),
      HasSubstr("[Geoplanix] 所选对象的图层是当前活动图层，不能被冻结\n\n图层：'B'被关闭\n"));
  EXPECT_TRUE(!Layer("B").frozen && !Layer("B").on);
}

TEST_F(LayerCommands, DelActiveLayerDeletesEvenALockedLayerButNotOneInUse) {
  workbench::Drawing& drawing = job.Drawing();
  // Drawn while B is current, the point inside the block keeps B in use after its line is deleted.
  // That is why two layers, 0 and B, remain at the end.
  drawing.AddBlock("mark").AddPoint({});
  drawing.AddLayer("道路").SetLocked(true);

  EXPECT_THAT(job.Run("layer 道路\nDelActiveLayer\n"), HasSubstr("\n共有2对象被删除\n"));
  EXPECT_EQ(drawing.LayerTable().Find("道路"), nullptr);
  EXPECT_EQ(Active(), "0");

  job.Run("layer B\nDelActiveLayer\nDelActiveLayer\n");
  EXPECT_TRUE(drawing.ModelSpace().Items().empty());
  EXPECT_EQ(drawing.Layers().size(), 2);
}

}  // namespace
}  // namespace geoplanix
