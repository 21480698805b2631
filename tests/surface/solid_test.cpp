#include <gmock/gmock.h>

#include <map>

#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "workbench/drawing/solid.h"

namespace geoplanix {
namespace {

/// Every edge of a closed body lies between exactly two faces, once each way.
bool IsClosed(const workbench::Faces& faces) {
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  for (const auto& f : faces.corners) {
    const int count = f[3] == f[2] ? 3 : 4;
    for (int k = 0; k < count; ++k) {
      const std::uint32_t a = f[k];
      const std::uint32_t b = f[(k + 1) % count];
      if (a != b) ++edges[{a, b}];
    }
  }
  return std::ranges::all_of(edges, [&](const auto& edge) {
    const auto back = edges.find({edge.first.second, edge.first.first});
    return edge.second == 1 && back != edges.end() && back->second == 1;
  });
}

/// The ground between the lowest vertex and the network.
double GroundVolume(const TinCollection& network) {
  double base = network[0][0].z;
  for (const auto& t : network) {
    for (const auto& v : t) base = std::min(base, v.z);
  }
  double volume = 0;
  for (const auto& t : network) {
    volume += std::abs(PlanCross(t[0], t[1], t[2])) / 2 * (Centroid(t).z - base);
  }
  return volume;
}

TEST(SolidCommand, BuildsOneClosedBodyOfTheGroundAboveTheBase) {
  for (const PointCoords& origin : test::kOrigins) {
    for (const bool reversed : {false, true}) {
      test::Job job;
      TinCollection network = test::GridNetwork(6, 10, origin, test::HillElevation, 13);
      if (reversed) {
        for (TriangleCoords& t : network) std::swap(t[1], t[2]);
      }
      job.Run("layer TIN\n");
      job.Draw(network);
      job.Run("ExtruedTriToSolid\nall\n\n");
      const auto solids = job.Entities(workbench::kSolidKind, "三维实体");
      ASSERT_EQ(solids.size(), 1);
      const auto& faces = *solids[0]->As<workbench::Faces>();
      EXPECT_TRUE(IsClosed(faces));
      const double volume = workbench::EnclosedVolume(solids[0]->vertices, faces);
      EXPECT_NEAR(volume, GroundVolume(network), 1e-9 * volume) << origin.x;
      // The top, the bottom and the walls of the outline; none inside.
      EXPECT_EQ(faces.corners.size(), 2 * network.size() + 4 * 6);
      EXPECT_EQ(job.Entities(acad::EntityKind::kOther).size(), 0);
      EXPECT_EQ(job.Entities(acad::EntityKind::kLine).size(), 0);
      EXPECT_EQ(job.Triangles("三维实体").size(), 0);
      EXPECT_EQ(job.Drawing().CurrentView().direction, (PointCoords{-1, -1, 1}));
    }
  }
}

TEST(SolidCommand, SkipsTrianglesWithoutGroundAndTakesTheFirstPrismsColour) {
  test::Job job;
  job.Draw({{{{0, 0, 100}, {10, 0, 104}, {0, 10, 102}}},
            {{{0, 0, 100}, {5, 5, 120}, {10, 10, 100}}},  // degenerate in plan
            {{{0, 0, 100}, {0, 10, 102}, {-10, 0, 100}}}});
  job.Run("ExtruedTriToSolid\nall\n\n");
  const auto solids = job.Entities(workbench::kSolidKind, "三维实体");
  ASSERT_EQ(solids.size(), 1);
  EXPECT_EQ(solids[0]->color, 63 + 1);  // Step 2 over 100 to 120, mean 102.
  EXPECT_NEAR(workbench::EnclosedVolume(solids[0]->vertices, *solids[0]->As<workbench::Faces>()),
              50 * 2 + 50 * 2.0 / 3, 1e-9);
}

TEST(SolidFile, IsCutIntoPartsThatSixteenBitsCanCount) {
  test::Job job;
  job.Draw(test::GridNetwork(12, 5, {}, test::HillElevation, 14));
  job.Run("ExtruedTriToSolid\nall\n\n");
  const auto* solid = job.Entities(workbench::kSolidKind, "三维实体")[0];
  const auto& faces = *solid->As<workbench::Faces>();
  using Corners = std::array<PointCoords, 4>;
  const auto corners = [](const PointList& v, const workbench::Faces& f) {
    std::vector<Corners> all;
    for (const auto& [a, b, c, d] : f.corners) all.push_back({v[a], v[b], v[c], v[d]});
    return all;
  };
  EXPECT_EQ(workbench::PartsForFile(solid->vertices, faces).size(), 1);
  for (const std::size_t most : {100, 37}) {
    const auto parts = workbench::PartsForFile(solid->vertices, faces, most);
    EXPECT_GT(parts.size(), 2);
    std::vector<Corners> joined;
    for (const auto& part : parts) {
      EXPECT_LE(part.vertices.size(), most);
      EXPECT_LE(part.faces.corners.size(), most);
      for (const Corners& face : corners(part.vertices, part.faces)) joined.push_back(face);
    }
    EXPECT_EQ(joined, corners(solid->vertices, faces));
  }
}

}  // namespace
}  // namespace geoplanix
