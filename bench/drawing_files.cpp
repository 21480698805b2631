// Saving and opening a terrain network of a million triangles.
#include <filesystem>

#include "measure.h"
#include "support/ground.h"
#include "workbench/drawing/block.h"
#include "workbench/dxf/dxf.h"

namespace geoplanix::bench {
namespace {

constexpr int kSide = 708;  // 2 × 707² = 999,698 triangles.

workbench::dxf::DrawingFile Network() {
  const PointList grid = test::GridPoints(kSide, 1.5, test::kSurveyOrigin);
  workbench::dxf::DrawingFile file;
  workbench::Block& space = file.drawing->ModelSpace();
  // The grid is one list, row after row: row 1, column 0 is index 708, and the last index is 707 ×
  // 708 + 707 = 501,263.
  const auto at = [&](int row, int column) { return grid[row * kSide + column]; };
  for (int row = 0; row + 1 < kSide; ++row) {
    for (int column = 0; column + 1 < kSide; ++column) {
      // Both triangles use the diagonal from (row, column + 1) to (row + 1, column), so they fill
      // the cell without a gap or an overlap.
      space.Add3DPoly(std::array{at(row, column), at(row, column + 1), at(row + 1, column)}, true);
      space.Add3DPoly(std::array{at(row, column + 1), at(row + 1, column + 1), at(row + 1, column)},
                      true);
    }
  }
  return file;
}

// Both benchmarks use this one path, so each removes the file at its end, and two processes must
// not run them at the same time.
std::string FileName() {
  return (std::filesystem::temp_directory_path() / "geoplanix-bench-network.dxf").string();
}

void SaveNetwork(benchmark::State& state) {
  const workbench::dxf::DrawingFile file = Network();
  // A file left by a broken run goes first, so that the save creates its file. Removing a missing
  // file is no error.
  std::filesystem::remove(FileName());
  Measure(state, {.in_t = 5}, [&] { workbench::dxf::Save(file, FileName()); });
  std::filesystem::remove(FileName());
}

void OpenNetwork(benchmark::State& state) {
  // The network is a temporary that ends with this statement, so the peak measured next does not
  // count a second drawing beside the opened one.
  workbench::dxf::Save(Network(), FileName());
  Measure(state, {.in_t = 5, .megabytes = 1500},
          [&] { benchmark::DoNotOptimize(workbench::dxf::Open(FileName()).drawing->IdLimit()); });
  std::filesystem::remove(FileName());
}

GEOPLANIX_BENCHMARK(SaveNetwork, "save 1,000,000 triangles as DXF");
GEOPLANIX_BENCHMARK(OpenNetwork, "open a DXF file of 1,000,000 triangles");

}  // namespace
}  // namespace geoplanix::bench
