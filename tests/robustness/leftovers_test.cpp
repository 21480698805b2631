/*
 * Checks, on traces written by hand, how the state after a command is judged against two others:
 * the state before it and the one a working run leaves. The first test takes copies of the two
 * constant fixtures and alters them, so no case can affect the next. A state equal to either
 * fixture must give an empty list, and each single departure exactly one message. The second test
 * uses no fixture and sorts process outcomes by status and wording.
 */
#include <gmock/gmock.h>

#include <functional>

#include "robustness/bad_answers.h"

namespace geoplanix {
namespace {

using acad::ObjectId;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto kKept = ObjectId{1};
constexpr auto kErased = ObjectId{2};
constexpr auto kHidden = ObjectId{3};

// Before the command: three entities, one of them hidden, and two old files.
const test::Traces kBefore = {{{kKept, true}, {kErased, true}, {kHidden, false}},
                              {{"PDMODE", 3}, {"PDSIZE", 0.2}, {"OSMODE", 0}},
                              {},
                              {{"a.dat", "old\r\n"}, {"b.dat", "old\r\n"}}};

// A working run erases one entity, leaves PDMODE set and a selection set behind, rewrites one
// file and writes another.
const test::Traces kWorked = {{{kKept, true}, {kHidden, false}},
                              {{"PDMODE", 35}, {"PDSIZE", 0.2}, {"OSMODE", 0}},
                              {"kept"},
                              {{"a.dat", "new\r\n"}, {"b.dat", "old\r\n"}, {"c.dat", "c\r\n"}}};

TEST(Leftovers, AreWhatNeitherTheDrawingBeforeNorAWorkingRunShows) {
  EXPECT_THAT(test::Leftovers(kBefore, kWorked, kBefore), IsEmpty());
  EXPECT_THAT(test::Leftovers(kBefore, kWorked, kWorked), IsEmpty());

  struct Case {
    std::function<void(test::Traces&)> change;
    std::string leftover;
  };
  // Each change matches neither fixture. Entity 2, for example, is visible before and gone after a
  // working run, so finding it hidden fits neither; OSMODE is 0 in both, so 13 is reported.
  const std::vector<Case> cases = {
      {[](auto& t) { t.visible[kKept] = false; }, "entity 1 is left hidden"},
      {[](auto& t) { t.visible[kErased] = false; }, "entity 2 is left hidden"},
      {[](auto& t) { t.visible.erase(kKept); }, "entity 1 is erased"},
      {[](auto& t) { t.variables["OSMODE"] = 13; }, "OSMODE is 13"},
      {[](auto& t) { t.selection_sets.insert("temp"); }, "selection set temp is left"},
      {[](auto& t) { t.files["a.dat"] = "ne"; }, "file a.dat is neither"},
      {[](auto& t) { t.files["a.dat"] = ""; }, "file a.dat is neither"},
      {[](auto& t) { t.files["d.dat"] = "d\r\n"; }, "file d.dat is neither"},
      {[](auto& t) { t.files.erase("b.dat"); }, "file b.dat is gone"},
  };
  for (const Case& c : cases) {
    test::Traces after = kWorked;
    // Dropping the set that a working run leaves must not count as a leftover, so the list holds
    // the message of the one change alone.
    after.selection_sets.clear();
    c.change(after);
    EXPECT_THAT(test::Leftovers(kBefore, kWorked, after), ElementsAre(HasSubstr(c.leftover)))
        << c.leftover;
  }

  // A variable that the command leaves set may hold any value; a rewritten file, any whole text.
  test::Traces after = kBefore;
  after.variables["PDMODE"] = 0;
  after.files["a.dat"] = "";
  after.files["c.dat"] = "other\r\n";
  // The last argument lists the files whose text may differ from both fixtures. Empty text passes
  // for a.dat here, while the cases above, without that list, report it.
  EXPECT_THAT(test::Leftovers(kBefore, kWorked, after, {{"a.dat", "c.dat"}}), IsEmpty());
  // Being listed does not excuse a text that breaks off before its line end.
  after.files["c.dat"] = "oth";
  EXPECT_THAT(test::Leftovers(kBefore, kWorked, after, {{"a.dat", "c.dat"}}),
              ElementsAre(HasSubstr("file c.dat is neither")));
}

// Status 1 is needed but not enough: the same status with a Chinese message is a failure the
// program words itself, even when a path in Latin letters precedes it.
TEST(FailedUnawares, IsAFailureInTheLibrarysWordsNotTheSystems) {
  EXPECT_TRUE(test::FailedUnawares({1, "", "script:3: bad optional access\n"}));
  EXPECT_TRUE(test::FailedUnawares({1, "", "script:12: vector::_M_range_check: __n\n"}));
  EXPECT_FALSE(test::FailedUnawares({1, "", "script:3: road.dat:1: 每个点应有五项\n"}));
  EXPECT_FALSE(test::FailedUnawares({2, "", "script:3: unknown\n"}));
  EXPECT_FALSE(test::FailedUnawares({0, "", ""}));
}

}  // namespace
}  // namespace geoplanix
