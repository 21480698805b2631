#include <gmock/gmock.h>

#include <map>
#include <random>

#include "geometry/intersections.h"
#include "geometry/predicates.h"
#include "support/ground.h"
#include "support/job.h"
#include "support/network_check.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// No triangle has a segment of the boundary through its inside.
bool Crosses(const TinCollection& network, const PointList& boundary) {
  for (const TriangleCoords& t : network) {
    for (std::size_t k = 1; k < boundary.size(); ++k) {
      if (SegmentTriangleCrossings(boundary[k - 1], boundary[k], t).size() == 2) {
        const int sides = Orientation(boundary[k - 1], boundary[k], t[0]) +
                          Orientation(boundary[k - 1], boundary[k], t[1]) +
                          Orientation(boundary[k - 1], boundary[k], t[2]);
        if (std::abs(sides) < 2) return true;
      }
    }
  }
  return false;
}

TEST(DivisionTriangleNet, CutsAlongTheBoundaryKeepingTheSurfaceAndExportsWhatIsInside) {
  for (const PointCoords& origin : test::kOrigins) {
    test::Job job;
    const TinCollection network = TriangulatePoints(test::RandomPoints(120, 100, 21, origin));
    job.Draw(network);
    const auto at = [&](double east, double north) {
      return PointCoords{origin.x + east, origin.y + north};
    };
    // Counter-clockwise, with corners inside triangles.
    const PointList outline{at(23.3, 21.7), at(77.1, 28.9), at(70.7, 81.3), at(31.9, 66.1),
                            at(23.3, 21.7)};
    job.Run("layer 分界\n" + test::Pline(outline) + "layer 0\n");
    job.Run("DivisionTriangleNet\nlayer 分界\n\ncancel\n");
    const TinCollection whole = job.Triangles();
    const test::NetworkShape shape = test::Inspect(whole);
    EXPECT_THAT(shape.faults, IsEmpty());
    EXPECT_EQ(shape.outlines, 1);
    EXPECT_NEAR(shape.area, test::Inspect(network).area, 1e-6);
    EXPECT_TRUE(test::KeepsSurface(network, whole, 1e-6));
    EXPECT_FALSE(Crosses(whole, outline));

    // Once cut, the same outline exports exactly its inside and erases it on request.
    const std::string output = job.Run("DivisionTriangleNet\nlayer 分界\n\nok\nin.sjw\nok\n");
    const auto written = static_cast<std::size_t>(std::ranges::count(job.Read("in.sjw"), '\n') / 9);
    EXPECT_EQ(job.Triangles().size(), whole.size() - written);
    EXPECT_THAT(output, HasSubstr("个三角形写入文件中."));
    test::Job reader;
    reader.Write("in.sjw", job.Read("in.sjw"));
    reader.Run("GC_Read3Dpoly\nin.sjw\n");
    double twice = 0;
    for (std::size_t k = 1; k < outline.size(); ++k) {
      twice += PlanCross(outline[0], outline[k - 1], outline[k]);
    }
    // The file holds 15 digits, a tenth of a micrometre at survey coordinates.
    EXPECT_NEAR(test::Inspect(reader.Triangles()).area, twice / 2, 1e-5);
    EXPECT_EQ(job.Entities(acad::EntityKind::kLightweightPolyline).size(), 1u);
  }
}

TEST(DivisionTriangleNet, AnOpenBoundaryAsksNothingAndShowsItselfAgain) {
  test::Job job;
  job.Draw(TriangulatePoints(test::RandomPoints(40, 50, 2)));
  const std::string output = job.Run("pline -5,20 55,24\nDivisionTriangleNet\nlast\n\n");
  EXPECT_THAT(output, testing::Not(HasSubstr("AutoCAD 提醒")));
  EXPECT_FALSE(Crosses(job.Triangles(), {{-5, 20}, {55, 24}}));
  EXPECT_THAT(test::Inspect(job.Triangles()).faults, IsEmpty());
  const auto lines = job.Entities(acad::EntityKind::kLightweightPolyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(job.Run("DivisionTriangleNet\n\n"), HasSubstr("命令："));
}

/// A small survey on which a boundary that ends at the vertex (72.945, 28.794) once left a near
/// copy of it, a few units in the last place away.
constexpr std::string_view kSurvey =
    "1,,43.365,6.986,54.915\n2,,57.71,39.668,64.657\n3,,81.613,18.073,61.939\n"
    "4,,63.891,37.24,63.933\n5,,68.04,42.759,64.984\n6,,58.556,45.318,64.519\n"
    "7,,57.442,52.52,66.998\n8,,72.945,28.794,64.014\n9,,87.548,31.375,65.42\n"
    "10,,59.437,57.99,67.454\n11,,66.415,6.067,58.258\n12,,87.142,8.058,60.224\n"
    "13,,86.398,27.842,64.039\n14,,69.049,51.549,67.45\n15,,67.62,5.399,58.641\n"
    "16,,39.238,39.898,61.11\n17,,63.429,6.225,56.723\n18,,87.433,61.407,70.322\n"
    "19,,46.599,48.383,63.508\n20,,82.886,16.144,60.564\n21,,95.099,52.826,69.368\n"
    "22,,54.317,2.704,56.029\n23,,77.194,53.259,68.929\n24,,51.764,35.556,61.346\n";

/// The network is one, as before the cut: no near copy of a corner, no overlap, no T-junction
/// (which would show as a second outline), the same ground.
void ExpectSoundCut(const TinCollection& before, const TinCollection& after,
                    const PointList& boundary) {
  const test::NetworkShape shape = test::Inspect(after);
  EXPECT_THAT(shape.faults, IsEmpty());
  EXPECT_EQ(shape.outlines, 1);
  EXPECT_NEAR(shape.area, test::Inspect(before).area, 1e-9 * shape.area);
  EXPECT_TRUE(test::KeepsSurface(before, after, 1e-6));
  EXPECT_FALSE(Crosses(after, boundary));
}

/// The number of edges that have a triangle on one side only.
std::size_t OneSidedEdges(const TinCollection& network) {
  std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, int> users;
  for (const TriangleCoords& t : network) {
    for (int e = 0; e < 3; ++e) {
      const std::pair p{t[e].x, t[e].y};
      const std::pair q{t[(e + 1) % 3].x, t[(e + 1) % 3].y};
      ++users[std::minmax(p, q)];
    }
  }
  return static_cast<std::size_t>(
      std::ranges::count_if(users, [](auto& u) { return u.second == 1; }));
}

TEST(DivisionTriangleNet, ABoundaryEndingAtAVertexCrossesAtThatVertex) {
  test::Job job;
  job.Write("survey.dat", std::string(kSurvey));
  job.Run("ExtendTriangleByFile\nsurvey.dat\n2\n");
  const TinCollection before = job.Triangles();
  const PointList boundary{{23.099, 34.439}, {72.945, 28.794}};
  job.Run(test::Pline(boundary) + "DivisionTriangleNet\nlast\n\nsave cut.dxf\n");
  // In the drawing's own precision, as saved and opened again.
  test::Job reopened;
  reopened.Write("cut.dxf", job.Read("cut.dxf"));
  reopened.Run("open cut.dxf\n");
  const TinCollection after = reopened.Triangles();
  EXPECT_EQ(after, job.Triangles());
  ExpectSoundCut(before, after, boundary);
  EXPECT_EQ(OneSidedEdges(after), OneSidedEdges(before) + 1);  // the outline edge it enters by

  // Deleting that vertex leaves no hole.
  job.Run("DelPointInTrangleNet\n2\n72.945,28.794\n");
  const TinCollection deleted = job.Triangles();
  const test::NetworkShape shape = test::Inspect(deleted);
  EXPECT_THAT(shape.faults, IsEmpty());
  EXPECT_EQ(shape.outlines, 1);
  EXPECT_NEAR(shape.area, test::Inspect(before).area, 1e-9 * shape.area);
  EXPECT_EQ(test::MissingVertices(deleted, {boundary[1]}).size(), 1u);
}

/// Boundaries from outside the network through some of its inner vertices, and on through points
/// inside triangles: wherever the boundary meets a vertex, that vertex is the crossing.
TEST(DivisionTriangleNet, BoundariesThroughVerticesMakeNoNearCopies) {
  for (const PointCoords& origin : test::kOrigins) {
    for (unsigned seed = 1; seed <= 15; ++seed) {
      const PointList points = test::RandomPoints(40, 100, seed, origin);
      const TinCollection before = TriangulatePoints(points);
      std::mt19937 random(seed);
      std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
      std::uniform_real_distribution<double> offset(20, 80);
      PointList boundary{{origin.x - 10, origin.y + offset(random)}};
      for (int k = 0; k < 4; ++k) {
        boundary.push_back(points[pick(random)]);
        if (k % 2 == 1) boundary.push_back({origin.x + offset(random), origin.y + offset(random)});
      }
      boundary.push_back({origin.x + 110, origin.y + offset(random)});
      test::Job job;
      job.Draw(before);
      job.Run(test::Pline(boundary) + "DivisionTriangleNet\nlast\n\n");
      SCOPED_TRACE(testing::Message() << "seed " << seed << " at " << origin.x);
      ExpectSoundCut(before, job.Triangles(), boundary);
    }
  }
}

/// West to east across three triangles without meeting a vertex, then through a vertex.
TEST(DivisionTriangleNet, ColoursPiecesLeftOfTheBoundary241AndRight140) {
  const TinCollection strip{{{{0, 0, 1}, {10, 10, 1}, {0, 10, 1}}},
                            {{{0, 0, 1}, {10, 0, 1}, {10, 10, 1}}},
                            {{{10, 0, 1}, {20, 10, 1}, {10, 10, 1}}}};
  const auto colours = [](test::Job& job) {
    std::map<std::string, int> found;  // by side of y = 4 (or x = 10), and colour
    for (const auto* entity : job.Entities(acad::EntityKind::kPolyline3d)) {
      const PointCoords centre =
          Centroid({entity->vertices[0], entity->vertices[1], entity->vertices[2]});
      ++found[(centre.y > 4 ? "north " : "south ") + std::to_string(entity->color)];
    }
    return found;
  };
  test::Job across;
  across.Draw(strip);
  across.Run("pline -1,4 21,4\nDivisionTriangleNet\nlast\n\n");
  EXPECT_EQ(colours(across), (std::map<std::string, int>{{"north 241", 5}, {"south 140", 4}}));
  EXPECT_EQ(across.Triangles().size(), 9u);

  // Through the vertex (10, 10): the one triangle that it crosses there is cut in two, 241 both.
  test::Job through;
  through.Draw(strip);
  through.Run("pline 5,15 16,4\nDivisionTriangleNet\nlast\n\n");
  std::map<int, int> by_colour;
  for (const auto* entity : through.Entities(acad::EntityKind::kPolyline3d))
    ++by_colour[entity->color];
  EXPECT_EQ(by_colour, (std::map<int, int>{{241, 2}, {acad::kByLayer, 2}}));
  EXPECT_THAT(test::Inspect(through.Triangles()).faults, IsEmpty());
}

}  // namespace
}  // namespace geoplanix
