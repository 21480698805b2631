/*
 * Runs the contour command on generated networks and compares what it draws with counts made
 * independently, then tests level ranges, piece counts and tracing by direct calls. Crossings
 * found triangle by triangle with TriangleLevelCrossing are the yardstick, and a slow rescan joins
 * them to give the lines that TraceContours must return. The table at the end pins that crossing
 * itself, so the other comparisons rest on it. Fixture tests share one job across their loops and
 * must clear the drawing between cases.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "surface/contours.h"
#include "workbench/drawing/shapes.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

// Plan side of the hill network, 12 cells of 10. OnOutline finds the two far edges from the same
// number.
constexpr double kSide = 120;

class ContourCommand : public testing::Test {
 protected:
  /// The contours that the command draws on the hills at `interval`.
  std::vector<const workbench::Entity*> Contours(const PointCoords& origin, const char* interval) {
    // Kept in the fixture so that a test can count crossings on the very triangles the command was
    // given.
    network = test::GridNetwork(12, kSide / 12, origin, test::HillElevation, 3);
    job.Run("layer TIN\n");
    job.Draw(network);
    job.Run(std::string("GC_DengGaoXian\nall\n\n") + interval + "\n");
    return job.Entities(acad::EntityKind::kPolyline3d, "等高线");
  }

  // Compares without a tolerance: a point interpolated along an outline edge must keep that edge's
  // fixed x or y to the last bit, also at the far origins.
  bool OnOutline(const PointCoords& p, const PointCoords& origin) const {
    return p.x == origin.x || p.y == origin.y || p.x == origin.x + kSide || p.y == origin.y + kSide;
  }

  test::Job job;
  TinCollection network;
};

TEST_F(ContourCommand, LinesCloseOrEndOnTheOutlineAndMissNoTriangle) {
  for (const PointCoords& origin : test::kOrigins) {
    const auto contours = Contours(origin, "1");
    // Keeps the loop below from passing on a handful of contours or none.
    ASSERT_GT(contours.size(), 20);
    std::map<double, std::size_t> segments;
    std::size_t pieces = 0;
    std::size_t held = 0;  // Frames and fitted curves.
    for (const workbench::Entity* contour : contours) {
      const PointList& v = contour->vertices;
      pieces += v.size() - 1;
      held += v.size() + workbench::FittedVertices(*contour).size();
      const double level = v[0].z;
      EXPECT_EQ(level, std::round(level));
      EXPECT_TRUE(contour->spline);
      if (contour->closed) {
        EXPECT_TRUE(EqualInPlan(v.front(), v.back())) << level;
      } else {
        EXPECT_TRUE(OnOutline(v.front(), origin) && OnOutline(v.back(), origin)) << level;
      }
      // A line has one piece fewer than vertices. That holds for closed ones as well, since they
      // repeat their first vertex at the end: a ring through 6 triangles has 7 vertices and 6
      // pieces.
      segments[level] += v.size() - 1;
    }
    for (const auto& [segment_level, count] : segments) {
      // A plain local for the lambda, because not every compiler accepts the capture of a
      // structured binding.
      const double level = segment_level;
      const auto crossed = std::ranges::count_if(network, [&](const TriangleCoords& t) {
        return TriangleLevelCrossing(t, level).has_value();
      });
      // A level makes at most one piece in a triangle, so the pieces of all its lines must equal
      // the triangles it crosses. Fewer would mean a gap, more a piece drawn twice.
      EXPECT_EQ(count, crossed) << level;
    }
    // What the command counts before it draws: the fitted curve holds most of it.
    EXPECT_LE(held, (acad::Entities::kFittedPerSpan + 2) * pieces);
    EXPECT_GT(held, acad::Entities::kFittedPerSpan * pieces);
    // The job lives on into the next round. Without this, `all` would pick the old network again
    // and Entities would return the old contours with the new.
    job.Drawing().Erase(job.Drawing().ModelSpace().Items());
  }
}

TEST_F(ContourCommand, IndexContoursAreEveryFifthMultipleOfTheInterval) {
  const struct {
    const char* interval;
    double step;
  } cases[] = {{"1", 1}, {"0.5", 0.5}, {"5", 5}, {"0.1", 0.1}};
  for (const auto& c : cases) {
    const auto contours = Contours({}, c.interval);
    ASSERT_FALSE(contours.empty()) << c.interval;
    for (const workbench::Entity* contour : contours) {
      // Rounded because steps such as 0.1 are not exact in binary and the quotient can fall just
      // beside a whole number. At 0.5, a contour at 102.5 gives k = 205, an index contour; 101
      // gives 202, a plain one.
      const double k = std::round(contour->vertices[0].z / c.step);
      EXPECT_NEAR(contour->vertices[0].z, k * c.step, 1e-9);
      const bool index = std::fmod(k, 5) == 0;
      EXPECT_EQ(contour->color, index ? 3 : acad::kByLayer) << c.interval << " " << k;
      EXPECT_EQ(contour->lineweight, index ? 60 : acad::kLineweightByLayer);
    }
    job.Drawing().Erase(job.Drawing().ModelSpace().Items());
  }
  // The layer outlasts the erased contours, so its settings can be read after the loop.
  const auto& layer = job.Drawing().LayerTable().Find("等高线")->Current();
  EXPECT_EQ(layer.color, 1);
  EXPECT_EQ(layer.lineweight, 25);
}

TEST_F(ContourCommand, LevelsLieAboveTheLowestAndUpToTheHighestVertex) {
  const TriangleCoords low{{{0, 0, 100.6}, {10, 0, 103}, {0, 10, 101.2}}};
  job.Run("layer TIN\n");
  job.Draw({low});
  job.Run("GC_DengGaoXian\nall\n\n1\n");
  std::vector<double> levels;
  for (const auto* contour : job.Entities(acad::EntityKind::kPolyline3d, "等高线")) {
    levels.push_back(contour->vertices[0].z);
  }
  // 100.6 rounds up to 101 as the first level. 103 touches the triangle only at its highest corner
  // and still gives a line, the one-point piece of the table at the end.
  EXPECT_THAT(levels, testing::ElementsAre(101, 102, 103));
  EXPECT_EQ(ContourLevels(100, 110, 5).Count(), 2);  // 105 and 110
  // 1000 / 1e-5 asks for 100 million levels, which is refused when the range is made, before any
  // tracing.
  EXPECT_THROW(ContourLevels(0, 1000, 1e-5), Error);
}

TEST_F(ContourCommand, EndsQuietlyWithoutANetworkOrAnInterval) {
  EXPECT_THAT(job.Run("GC_DengGaoXian\n\n"),
              HasSubstr("[请重新运行] 你没有选取三角网,不能继续生成等高线"));
  job.Run("layer TIN\n");
  job.Draw({{{{0, 0, 1}, {10, 0, 5}, {0, 10, 3}}}});
  // Here a network is chosen but the interval prompt is cancelled, which must leave nothing drawn.
  job.Run("GC_DengGaoXian\nall\n\nesc\n");
  EXPECT_EQ(job.Entities(acad::EntityKind::kPolyline3d, "等高线").size(), 0);
}

TEST_F(ContourCommand, RefusesWhatTheDrawingCannotHoldBeforeDrawingAnything) {
  // A strip of 20 triangles rising from 0 to 1, which every level crosses end to end.
  job.Run("layer TIN\n");
  TinCollection strip;
  for (double x = 0; x < 100; x += 10) {
    // Each square of 10 by 10 is cut into two triangles with z = 0 along y = 0 and z = 1 along y =
    // 10, so a level in between runs the full length in 20 pieces and 21 vertices.
    strip.push_back({{{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 1}}});
    strip.push_back({{{x, 0, 0}, {x + 10, 10, 1}, {x, 10, 1}}});
  }
  job.Draw(strip);
  // 300,000 levels, far under the cap, make 6 million pieces: 6.3 million vertices in the
  // frames and 46 million more in the fitted curves.
  const test::Outcome outcome = job.Try("GC_DengGaoXian\nall\n\n0.0000033333333\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.errors, HasSubstr("等高线的顶点将超过 50000000 个，图形容纳不下"));
  EXPECT_THAT(job.Entities(acad::EntityKind::kPolyline3d, "等高线"), testing::IsEmpty());
  // The refusal leaves the job usable, and a wider interval goes through: 1 / 0.00006 = 16666.7,
  // so 16,666 levels with one line each.
  job.Run("GC_DengGaoXian\nall\n\n0.00006\n");
  EXPECT_EQ(job.Entities(acad::EntityKind::kPolyline3d, "等高线").size(), 16666);
}

TEST(ContourPieceCount, IsWhatTracingMakesAlsoWhereVerticesLieOnLevels) {
  const struct {
    double interval;
    double step;  ///< Elevations are whole multiples of this, where it is not 0.
  } cases[] = {{1, 0}, {0.37, 0}, {1, 1}, {0.5, 0.25}, {0.1, 0.1}, {2.5, 0.5}};
  for (const PointCoords& origin : test::kOrigins) {
    for (const auto& c : cases) {
      const TinCollection network = test::GridNetwork(
          12, 10, origin,
          [&](double e, double n) {
            const double z = test::HillElevation(e, n);
            // Rounding puts vertices on levels on purpose. With step 0.25 and interval 0.5 a
            // vertex lies either on a level or halfway between two; with both at 1 each vertex has
            // a whole elevation, and flat triangles and edges along a level become likely.
            return c.step == 0 ? z : std::round(z / c.step) * c.step;
          },
          5);
      double lowest = network[0][0].z, highest = lowest;
      for (const TriangleCoords& t : network) {
        for (const PointCoords& v : t) {
          lowest = std::min(lowest, v.z);
          highest = std::max(highest, v.z);
        }
      }
      const LevelRange levels = ContourLevels(lowest, highest, c.interval);
      double pieces = 0;
      double vertices = 0;
      for (const ContourLine& line : TraceContours(network, levels)) {
        pieces += static_cast<double>(line.vertices.size() - 1);
        vertices += static_cast<double>(line.vertices.size());
      }
      ASSERT_GT(pieces, 100);
      // Compared exactly although both are floating point: whole numbers of this size have no
      // rounding in a double.
      EXPECT_EQ(ContourPieceCount(network, levels), pieces) << c.interval << " " << c.step;
      // A line of n pieces has n + 1 vertices, which reaches 2n only when n is 1. Piece counts
      // therefore bound vertex counts.
      EXPECT_LE(vertices, 2 * pieces);
    }
  }
}

/// The lines of one level as the plain rescan finds them: each pass takes the first piece left
/// that meets the tail end, else the head end.
std::vector<PointList> RescannedLines(const TinCollection& network, double level) {
  // Pieces stay in the order of the triangles, which decides where each line starts and which
  // branch it takes.
  std::vector<LevelPiece> left;
  for (const TriangleCoords& t : network) {
    if (const auto piece = TriangleLevelCrossing(t, level)) left.push_back(*piece);
  }
  std::vector<PointList> lines;
  while (!left.empty()) {
    PointList head{left.front().from};
    PointList tail{left.front().to};
    left.erase(left.begin());
    // Ends at once for a piece whose two ends coincide, and otherwise when the line closes on
    // itself.
    while (!EqualInPlan(head.back(), tail.back())) {
      const auto next = std::ranges::find_if(left, [&](const LevelPiece& p) {
        return EqualInPlan(tail.back(), p.from) || EqualInPlan(tail.back(), p.to) ||
               EqualInPlan(head.back(), p.from) || EqualInPlan(head.back(), p.to);
      });
      if (next == left.end()) break;
      // The tail is tried before the head, so a piece that meets both ends goes on the tail and
      // closes the ring. A changed order of these tests would give other vertex lists.
      if (EqualInPlan(tail.back(), next->from)) {
        tail.push_back(next->to);
      } else if (EqualInPlan(tail.back(), next->to)) {
        tail.push_back(next->from);
      } else if (EqualInPlan(head.back(), next->from)) {
        head.push_back(next->to);
      } else {
        head.push_back(next->from);
      }
      // Comes after the last use of `next`, which erasing makes invalid. The pieces left keep
      // their order for the next pass.
      left.erase(next);
    }
    // The head grew away from the first piece and is turned round to join the tail. From pieces
    // BC, CD, AB: tail C D, head B A, line A B C D.
    PointList line(head.rbegin(), head.rend());
    line.insert(line.end(), tail.begin(), tail.end());
    lines.push_back(line);
  }
  return lines;
}

TEST(TraceContours, JoinsPiecesAsARescanWouldAlsoWhereVerticesLieOnLevels) {
  // Whole elevations put vertices and edges on the levels, where pieces branch.
  const TinCollection network = test::GridNetwork(
      10, 10, {}, [](double e, double n) { return std::round(test::HillElevation(e, n) / 2); }, 16);
  const LevelRange levels = ContourLevels(40, 60, 1);
  std::size_t next = 0;
  const std::vector<ContourLine> traced = TraceContours(network, levels);
  for (std::int64_t k = levels.first; k <= levels.last; ++k) {
    // Lines are expected by rising level and, within a level, by the first piece left over, so a
    // correct set of lines in another order fails too.
    for (const PointList& expected : RescannedLines(network, levels.Level(k))) {
      ASSERT_LT(next, traced.size());
      EXPECT_EQ(traced[next].k, k);
      EXPECT_EQ(traced[next].vertices, expected) << k;
      ++next;
    }
  }
  EXPECT_EQ(next, traced.size());
}

TEST(TriangleLevelCrossing, FollowsTheVerticesOnTheLevel) {
  const struct {
    const char* what;
    TriangleCoords triangle;
    std::optional<std::array<PointCoords, 2>> piece;
  } cases[] = {
      {"all three", {{{0, 0, 5}, {4, 0, 5}, {0, 4, 5}}}, std::nullopt},
      {"two", {{{0, 0, 5}, {4, 0, 9}, {0, 4, 5}}}, {{{{0, 0, 5}, {0, 4, 5}}}}},
      {"one, the others on both sides",
       {{{0, 0, 5}, {4, 0, 3}, {0, 4, 7}}},
       {{{{0, 0, 5}, {2, 2, 5}}}}},
      {"one, the others above", {{{0, 0, 5}, {4, 0, 6}, {0, 4, 7}}}, std::nullopt},
      {"one, the others below", {{{0, 0, 5}, {4, 0, 3}, {0, 4, 4}}}, {{{{0, 0, 5}, {0, 0, 5}}}}},
      {"none, both sides", {{{0, 0, 4}, {4, 0, 6}, {0, 4, 6}}}, {{{{2, 0, 5}, {0, 2, 5}}}}},
      {"none, one side", {{{0, 0, 6}, {4, 0, 6}, {0, 4, 7}}}, std::nullopt},
  };
  // The cases treat peaks and pits differently: a lone corner on the level gives a one-point piece
  // when the others are below, and nothing when they are above. Crossings between corners are
  // interpolated: from (4,0,3) to (0,4,7), level 5 is halfway, at (2,2).
  for (const auto& c : cases) {
    const auto piece = TriangleLevelCrossing(c.triangle, 5);
    ASSERT_EQ(piece.has_value(), c.piece.has_value()) << c.what;
    if (piece) {
      EXPECT_EQ(piece->from, (*c.piece)[0]) << c.what;
      EXPECT_EQ(piece->to, (*c.piece)[1]) << c.what;
    }
  }
  // Both triangles of an edge find the same crossing on it, to the last bit.
  const PointCoords a{0.1, 0.3, 0.7};
  const PointCoords b{0.9, 0.2, 3.1};
  // (1.9 - 0.7) / (3.1 - 0.7) = 0.5, so the edge is crossed near (0.5, 0.25). The two triangles
  // name its ends in opposite order, and interpolating from the other end can round differently;
  // the result must not depend on that order.
  const auto one = TriangleLevelCrossing({a, b, {0, 1, 3.3}}, 1.9);
  const auto other = TriangleLevelCrossing({b, a, {1, 1, 0.2}}, 1.9);
  ASSERT_TRUE(one && other);
  EXPECT_TRUE(one->from == other->from || one->from == other->to);
}

}  // namespace
}  // namespace geoplanix
