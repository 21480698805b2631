#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "support/python.h"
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

using Corners = std::array<PointCoords, 4>;

/// The corners of each face, in order.
std::vector<Corners> FaceCorners(const workbench::Entity& solid) {
  std::vector<Corners> all;
  const PointList& v = solid.vertices;
  for (const auto& [a, b, c, d] : solid.As<workbench::Faces>()->corners)
    all.push_back({v[a], v[b], v[c], v[d]});
  return all;
}

double VolumeOf(const workbench::Entity& solid) {
  return workbench::EnclosedVolume(solid.vertices, *solid.As<workbench::Faces>());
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
  EXPECT_EQ(workbench::PartsForFile(solid->vertices, faces).size(), 1);
  for (const std::size_t most : {100, 37}) {
    const auto parts = workbench::PartsForFile(solid->vertices, faces, most);
    EXPECT_GT(parts.size(), 2);
    std::vector<Corners> joined;
    for (const auto& part : parts) {
      EXPECT_LE(part.vertices.size(), most);
      EXPECT_LE(part.faces.corners.size(), most);
      workbench::Entity piece;
      piece.vertices = part.vertices;
      piece.details = std::make_unique<workbench::Details>(part.faces);
      for (const Corners& face : FaceCorners(piece)) joined.push_back(face);
    }
    EXPECT_EQ(joined, FaceCorners(*solid));
  }
}

/// A drawing that the solid of a network is saved in, and opened again from.
struct SolidFileCase {
  int cells = 6;
  PointCoords origin;
  /// Of a drawing that another program made, which the network is drawn into; empty for a new
  /// drawing.
  std::string version;
  std::string acadver = "AC1021";
};

/// Saves the solid, has another reader show and audit it, and opens it again as one body.
void SaveAndOpen(const SolidFileCase& with) {
  SCOPED_TRACE(std::to_string(with.cells) + " " + with.version);
  test::Job job;
  if (!with.version.empty()) {
    const std::string original = job.Path("原图.dxf").string();
    ASSERT_TRUE(
        test::Python("workbench/dxf/other_program.py", "make " + original + " " + with.version).ok);
    job.Run("open 原图.dxf\n");
  }
  // The body stands on the lowest of all the triangles, those of the other program too.
  TinCollection picked = job.Triangles();
  job.Run("layer TIN\n");
  const TinCollection network =
      test::GridNetwork(with.cells, 5, with.origin, test::HillElevation, 15);
  job.Draw(network);
  picked.insert(picked.end(), network.begin(), network.end());
  job.Run("ExtruedTriToSolid\nall\n\n");
  // The network is left out of the file, which another reader then takes far sooner.
  std::vector<acad::ObjectId> triangles;
  job.Drawing().ModelSpace().ForEach([&](acad::ObjectId id, const workbench::Entity& entity) {
    if (entity.layer->Name() == "TIN") triangles.push_back(id);
  });
  job.Drawing().Erase(triangles);
  job.Run("save 实体.dxf\n");
  const workbench::Entity& made = *job.Entities(workbench::kSolidKind, "三维实体").at(0);
  const std::vector<Corners> faces = FaceCorners(made);
  const double volume = VolumeOf(made);
  const std::int16_t color = made.color;
  EXPECT_EQ(made.vertices.size() > workbench::kMostInFile, with.cells > 100);

  const std::string file = job.Path("实体.dxf").string();
  const test::Verdict sound =
      test::Python("workbench/dxf/check_structure.py", file + " " + with.acadver);
  EXPECT_TRUE(sound.ok) << sound.output;
  const test::Verdict shown = test::Python("surface/solid_faces.py", file + " 三维实体");
  ASSERT_TRUE(shown.ok) << shown.output;
  std::istringstream words(shown.output);
  std::string word;
  std::size_t shown_faces = 0;
  double shown_volume = 0;
  words >> word >> shown_faces >> word >> shown_volume;
  EXPECT_EQ(shown_faces, faces.size());
  EXPECT_NEAR(shown_volume, volume, 1e-9 * volume);

  const std::size_t blocks = job.Drawing().BlockTable().Records().size();
  for (const std::string name : {"实体.dxf", "又一次.dxf"}) {
    job.Run("open " + name + "\n");
    const auto solids = job.Entities(workbench::kSolidKind, "三维实体");
    ASSERT_EQ(solids.size(), 1);
    EXPECT_EQ(FaceCorners(*solids[0]), faces);
    EXPECT_EQ(solids[0]->color, color);
    EXPECT_NEAR(VolumeOf(*solids[0]), GroundVolume(picked), 1e-9 * volume);
    // Nothing of the parts is left, and saving again makes them anew.
    EXPECT_EQ(job.Drawing().BlockTable().Records().size(), blocks);
    job.Run("save 又一次.dxf\n");
  }
}

/// Clear of what the other program drew.
constexpr PointCoords kBesideTheirs{test::kSurveyOrigin.x + 100, test::kSurveyOrigin.y + 100, 0};

TEST(SolidFile, ASmallSolidIsOneMeshInANewFileAndInAnOldOne) {
  SaveAndOpen({});
  SaveAndOpen({.origin = kBesideTheirs, .version = "R12", .acadver = "AC1009"});
}

// 40,328 triangles, whose solid has more vertices than 16 bits can count.
TEST(SolidFile, ALargeSolidIsSavedAsPartsInANewFile) {
  SaveAndOpen({.cells = 142, .origin = test::kSurveyOrigin});
}

TEST(SolidFile, ALargeSolidIsSavedAsPartsInAFileThatAnotherProgramMade) {
  SaveAndOpen({.cells = 142, .origin = kBesideTheirs, .version = "R2000", .acadver = "AC1015"});
}

}  // namespace
}  // namespace geoplanix
