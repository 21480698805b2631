#include <gmock/gmock.h>

#include "host/selection_sets.h"
#include "support/job.h"

namespace geoplanix {
namespace {

using acad::ObjectId;
using testing::ElementsAre;

/// Two triangles that share the edge from (10,0) to (0,10), on layer TIN, and a line on ROAD.
class Selection : public testing::Test {
 protected:
  Selection() {
    job.Run("layer TIN\n");
    job.Draw({{{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}}, {{{10, 0, 2}, {10, 10, 4}, {0, 10, 3}}}});
    job.Run("layer ROAD\npline -5,5 15,5\n");
    const std::vector<ObjectId> items = job.Drawing().ModelSpace().Items();
    first = items[0];
    second = items[1];
    road = items[2];
  }

  /// What these terms select with `filter`, or the exit status when the script stops.
  std::vector<ObjectId> Pick(const std::string& terms, const acad::Filter& filter = {}) {
    std::vector<ObjectId> picked;
    const test::Outcome outcome = job.Call(terms, [&] {
      const ScopedSelection set("test");
      set->SelectOnScreen(filter);
      picked.assign(set->Items().begin(), set->Items().end());
    });
    EXPECT_EQ(outcome.status, 0) << terms << outcome;
    return picked;
  }

  test::Job job;
  ObjectId first{}, second{}, road{};
};

TEST_F(Selection, APointOnASharedEdgeTakesTheNewestThenTheOther) {
  EXPECT_THAT(Pick("5,5\n5,5\n5,5\n\n", {.type = "polyline"}), ElementsAre(second, first));
  EXPECT_THAT(Pick("5,5\nlast\nlast\n\n"), ElementsAre(road, second, first));
}

TEST_F(Selection, TermsAddWhatTheyTakeEachOnce) {
  EXPECT_THAT(Pick("layer tin\nall\n\n"), ElementsAre(first, second, road));
  EXPECT_THAT(Pick("window -1,-1 11,11\n\n"), ElementsAre(first, second));
  // A triangle is its outline: a crossing within it takes nothing of it.
  EXPECT_THAT(Pick("crossing 1,4 2,6\n\n"), ElementsAre(road));
  EXPECT_THAT(Pick("crossing -1,1 1,2\n\n"), ElementsAre(first));
  // A fence gives them in the order in which it crosses them, oldest first where it crosses
  // several at once.
  EXPECT_THAT(Pick("fence 9,9 9,2 1,2\n\n"), ElementsAre(road, first, second));
  EXPECT_THAT(Pick("20,20\n\n"), ElementsAre());
}

TEST_F(Selection, TakesOnlyWhatIsOnView) {
  job.Drawing().AddLayer("TIN").SetOn(false);
  EXPECT_THAT(Pick("all\n5,5\n\n"), ElementsAre(road));
}

TEST_F(Selection, EscapeTakesNothingAndAWrongTermIsRefused) {
  EXPECT_THAT(Pick("all\nesc\n"), ElementsAre());
  for (const char* wrong : {"around 1,1\n", "window 1,1\n", "fence 1,1\n", "5;5\n"}) {
    EXPECT_EQ(job.Call(wrong, [] { NewSelectionSet("x")->SelectOnScreen({}); }).status, 2) << wrong;
  }
}

}  // namespace
}  // namespace geoplanix
