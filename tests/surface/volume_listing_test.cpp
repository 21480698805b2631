#include "surface/volume_listing.h"

#include <gmock/gmock.h>

#include "host/application.h"
#include "host/data_files.h"
#include "host/layers.h"
#include "networks.h"
#include "support/ground.h"
#include "support/job.h"
#include "tin/triangulation.h"

namespace geoplanix {
namespace {

/// What one thread doing one pair after another, as the command always did, draws, lists and sums.
struct Serial {
  std::vector<VolumePiece> pieces;
  VolumeTotals totals;
};

Serial ListPairByPair(std::span<const PeriodTriangle> first, std::span<const PeriodTriangle> second,
                      ItemWriter& listing) {
  Serial serial;
  ItemLines lines;
  for (const PeriodTriangle& t1 : first) {
    for (const PeriodTriangle& t2 : second) {
      for (const VolumePiece& piece : OverlayPair(t1, t2)) {
        (piece.cut ? serial.totals.cut : serial.totals.fill) += piece.volume;
        serial.pieces.push_back(piece);
        ListPiece(lines, ++serial.totals.pieces, piece);
      }
    }
  }
  lines.WriteItems("*********************工程量汇总*************************");
  lines.WriteItems("挖方总量:", serial.totals.cut, "填方总量:", serial.totals.fill);
  listing.WriteEncoded(lines.TakeEncoded(listing.Page(), listing.Name(), 0));
  listing.Commit();
  return serial;
}

/// A survey of its own points over the hills, triangulated by the builder; `lowered` metres taken
/// off the west and added to the east.
std::vector<PeriodTriangle> Survey(unsigned seed, const PointCoords& origin, double lowered) {
  PointList points = test::RandomPoints(2500, 200, seed, origin);
  for (PointCoords& p : points) p.z += lowered * (p.x - origin.x - 100) / 100;
  std::vector<PeriodTriangle> survey;
  for (const TriangleCoords& t : TriangulatePoints(points)) survey.push_back(MakePeriodTriangle(t));
  return survey;
}

/// Runs on the commands' thread, into `listing_path`.
test::Outcome DrawAndList(test::Job& job, std::span<const PeriodTriangle> first,
                          std::span<const PeriodTriangle> second, unsigned threads,
                          VolumeTotals& totals, const char* listing_path = "parallel.dat") {
  return job.Call("", [&] {
    ItemWriter listing = CreateDataFile(listing_path);
    const VolumeOutput output{ModelSpace(), ColoredLayer("挖方", 190), ColoredLayer("填方", 8),
                              listing};
    totals = DrawAndListPieces(first, second, output, threads);
  });
}

/// Says where two long texts part, rather than show them whole.
void ExpectSameBytes(const std::string& actual, const std::string& expected) {
  const auto [at, _] =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto offset = static_cast<std::size_t>(at - actual.begin());
  EXPECT_TRUE(actual == expected) << "from byte " << offset << ": " << actual.substr(offset, 80)
                                  << "\ninstead of: " << expected.substr(offset, 80);
}

/// The pieces drawn from entity `from` on, as their plan corners and their layer.
void ExpectDrawn(test::Job& job, std::uint32_t from, const std::vector<VolumePiece>& pieces) {
  ASSERT_EQ(job.Drawing().IdLimit() - from, pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const workbench::Entity& drawn = job.Drawing().At(acad::ObjectId(from + i));
    ASSERT_EQ(drawn.layer->Name(), pieces[i].cut ? "挖方" : "填方") << i;
    ASSERT_EQ(drawn.vertices.size(), 3) << i;
    for (std::size_t k = 0; k < 3; ++k) {
      const PointCoords expected{pieces[i].corners[k].x, pieces[i].corners[k].y, 0};
      ASSERT_EQ(drawn.vertices[k], expected) << i;
    }
  }
}

TEST(VolumeListing, EveryCountOfThreadsDrawsListsAndSumsAsOneThreadPairByPair) {
  for (const PointCoords& origin : test::kOrigins) {
    // Each code page once, for the text is encoded a part at a time.
    const CodePage code_page = origin.x == 0 ? CodePage::kUtf8 : CodePage::kGbk;
    test::Job job(code_page);
    const std::vector<PeriodTriangle> first = Survey(21, origin, 0);
    const std::vector<PeriodTriangle> second = Survey(22, origin, 0.5);
    Serial serial;
    ASSERT_EQ(job.Call("",
                       [&] {
                         ItemWriter listing = CreateDataFile("serial.dat");
                         serial = ListPairByPair(first, second, listing);
                       })
                  .status,
              0);
    // Many pieces to a triangle, as independent surveys give, over many parts of work.
    ASSERT_GT(first.size(), 4000);
    ASSERT_GT(serial.pieces.size(), 8 * first.size());
    ASSERT_GT(std::min(serial.totals.cut, serial.totals.fill), 1000);

    for (const unsigned threads : {1u, 2u, 3u, 16u}) {
      const std::uint32_t from = job.Drawing().IdLimit();
      VolumeTotals totals;
      const test::Outcome outcome = DrawAndList(job, first, second, threads, totals);
      SCOPED_TRACE(threads);
      ASSERT_EQ(outcome.status, 0) << outcome;
      ExpectSameBytes(job.Read("parallel.dat"), job.Read("serial.dat"));
      // To the bit, as the sums went in the same order.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(totals.cut),
                std::bit_cast<std::uint64_t>(serial.totals.cut));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(totals.fill),
                std::bit_cast<std::uint64_t>(serial.totals.fill));
      EXPECT_EQ(totals.pieces, serial.totals.pieces);
      ExpectDrawn(job, from, serial.pieces);
    }
  }
}

TEST(VolumeListing, APieceThatCannotBeListedIsTheLastDrawnWhateverTheThreadsDidAhead) {
  test::Job job;
  std::vector<PeriodTriangle> first = Survey(21, {}, 0);
  const std::vector<PeriodTriangle> second = Survey(22, {}, 0.5);
  // Flat so high that its mean elevation overflows: its pieces' volumes are no number.
  const std::size_t broken = first.size() / 3;
  TriangleCoords high = first[broken].triangle;
  for (PointCoords& corner : high) corner.z = 1.7e308;
  first[broken] = MakePeriodTriangle(high);
  std::size_t pieces_before = 0;
  for (std::size_t i = 0; i < broken; ++i) {
    for (const PeriodTriangle& t2 : second) pieces_before += OverlayPair(first[i], t2).size();
  }
  ASSERT_GT(pieces_before, 10'000);

  for (const unsigned threads : {1u, 16u}) {
    SCOPED_TRACE(threads);
    const std::uint32_t from = job.Drawing().IdLimit();
    VolumeTotals totals;
    const test::Outcome outcome = DrawAndList(job, first, second, threads, totals);
    EXPECT_NE(outcome.status, 0);
    EXPECT_THAT(outcome.errors, testing::HasSubstr("数值溢出"));
    EXPECT_EQ(job.Drawing().IdLimit() - from, pieces_before + 1);
    EXPECT_FALSE(std::filesystem::exists(job.Path("parallel.dat")));
  }
}

TEST(VolumeListing, AListingThatCannotBeWrittenEndsTheCommandAtOnce) {
  test::Job job;
  const std::vector<PeriodTriangle> first = Survey(21, {}, 0);
  const std::vector<PeriodTriangle> second = Survey(22, {}, 0.5);
  for (const unsigned threads : {1u, 2u, 16u}) {
    SCOPED_TRACE(threads);
    VolumeTotals totals;
    const test::Outcome outcome = DrawAndList(job, first, second, threads, totals, "/dev/full");
    EXPECT_NE(outcome.status, 0);
    EXPECT_THAT(outcome.errors, testing::HasSubstr("磁盘已满"));
  }
}

}  // namespace
}  // namespace geoplanix
