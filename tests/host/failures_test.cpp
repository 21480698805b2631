/*
 * Checks how host code gives up: an unfeasible count raises an overflow error, and an esc typed at
 * a prompt is told apart from an ordinary failure. The second test feeds typed answers to one job,
 * and the number of steps that ran shows where the command stopped.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "host/application.h"
#include "host/failures.h"
#include "host/prompts.h"
#include "support/job.h"
#include "text/files.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

TEST(RequireFeasibleCount, RefusesMoreThanTenMillionAndWhatIsNoNumber) {
  EXPECT_NO_THROW(RequireFeasibleCount(10'000'000, "等高线"));
  EXPECT_NO_THROW(RequireFeasibleCount(0, "等高线"));
  // 10'000'000.5 shows that the limit is applied before any rounding to a whole number. NaN
  // compares false with every bound, so it has to be refused expressly.
  for (const double count : {10'000'000.5, 1e300, double(INFINITY), double(NAN)}) {
    try {
      RequireFeasibleCount(count, "等高线");
      ADD_FAILURE() << count;
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), ErrorNumber::kOverflow);
      EXPECT_THAT(error.what(), HasSubstr("等高线的数量将超过 10000000"));
    }
  }
}

TEST(Escape, EndsTheCommandWhicheverWayItIsAsked) {
  test::Job job;
  std::vector<std::optional<double>> heights;
  int steps = 0;
  const test::Outcome outcome = job.Call("2.5\nesc\n3\nesc\n", [&] {
    heights.push_back(AskPositive("高度:"));
    heights.push_back(AskPositive("高度:"));
    heights.push_back(UnlessCancelled([] { return CommandLine().GetReal("间距:", 0); }));
    SkipOnFailure([&] { throw Error("这一步失败"); });
    ++steps;
    // A file that cannot be read is no step to pass over.
    EXPECT_THROW(SkipOnFailure([] { ReadFile(std::string("/nonexistent/a.dat")); }), Error);
    // The last esc must pass through SkipOnFailure, which swallowed the plain Error above; the
    // next increment is never reached and steps stays 1.
    SkipOnFailure([&] { CommandLine().GetReal("高度:", 0); });
    ++steps;
  });
  EXPECT_EQ(outcome.status, 0) << outcome;
  EXPECT_THAT(heights, testing::ElementsAre(2.5, std::nullopt, 3));
  EXPECT_EQ(steps, 1);
  EXPECT_THAT(outcome.output, testing::EndsWith("高度:esc\n*取消*\n"));
  EXPECT_EQ(job.Call("0\n", [] { AskPositive("高度:"); }).status, 2);
}

}  // namespace
}  // namespace geoplanix
