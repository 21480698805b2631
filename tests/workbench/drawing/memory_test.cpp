/*
 * Measures the heap that a large drawing of triangles takes, first as built in memory and then as
 * reopened from a DXF file. Both figures are taken after a search, so that they include the index,
 * and are divided by the number of triangles.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>

#include "support/ground.h"
#include "workbench/drawing/block.h"
#include "workbench/drawing/drawing.h"
#include "workbench/drawing/selection.h"
#include "workbench/dxf/dxf.h"

namespace geoplanix {
namespace {

// Adds the blocks that malloc maps separately to those in its arenas; large arrays are often
// mapped and would otherwise be missed.
std::size_t BytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST(Triangle, CostsAtMost200BytesWithItsShareOfTheIndex) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "The sanitizer's allocator keeps books of its own.";
#endif
  constexpr int kSide = 300;  // Twice as many triangles as squares: 178,802.
  const PointList grid = test::GridPoints(kSide, 1, test::kSurveyOrigin);
  // Taken after the grid is made, so that its points are not counted.
  const std::size_t before = BytesInUse();
  workbench::dxf::DrawingFile file;
  // Refers to the member of file, so it names the new drawing once file is assigned again below.
  std::unique_ptr<workbench::Drawing>& drawing = file.drawing;
  std::size_t count = 0;
  for (int row = 0; row + 1 < kSide; ++row) {
    for (int column = 0; column + 1 < kSide; ++column) {
      const auto at = [&](int r, int c) { return grid[r * kSide + c]; };
      workbench::Block& space = drawing->ModelSpace();
      space.Add3DPoly(std::array{at(row, column), at(row, column + 1), at(row + 1, column)}, true);
      space.Add3DPoly(std::array{at(row, column + 1), at(row + 1, column + 1), at(row + 1, column)},
                      true);
      count += 2;
    }
  }
  // The index is built by the first search.
  EXPECT_EQ(workbench::SelectCrossing(*drawing, Box::Around(grid[kSide + 1]), {}).size(), 6);
  const auto each = [&] {
    return static_cast<double>(BytesInUse() - before) / static_cast<double>(count);
  };
  RecordProperty("bytes_per_triangle", std::to_string(each()));
  EXPECT_LE(each(), 200);

  // Opened from a file, with what is kept of that file.
  const std::string path =
      (std::filesystem::temp_directory_path() / "geoplanix-memory.dxf").string();
  workbench::dxf::Save(file, path);
  // Frees the first drawing before the second is read, so that the two are never counted together.
  file = {};
  file = workbench::dxf::Open(path);
  std::filesystem::remove(path);
  // Builds the index of the reopened drawing before it is measured. Six triangles meet at this
  // inner grid point.
  EXPECT_EQ(workbench::SelectCrossing(*drawing, Box::Around(grid[kSide + 1]), {}).size(), 6);
  RecordProperty("bytes_per_opened_triangle", std::to_string(each()));
  EXPECT_LE(each(), 200);
}

}  // namespace
}  // namespace geoplanix
