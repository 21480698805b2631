/*
 * Each triangle is nine numbers in a row, x, y and height for each corner; reading goes on until
 * no triangle is left, and writing commits only after the last number.
 */
#include "tin/tin_file.h"

#include "host/data_files.h"

namespace geoplanix {

std::optional<TriangleCoords> ReadTinTriangle(ItemReader& file) {
  // Skipped first, so that blank lines at the end don't read as a triangle cut short.
  file.SkipBlankLines();
  if (file.AtEnd()) return std::nullopt;
  TriangleCoords triangle;
  for (PointCoords& vertex : triangle) {
    vertex = {NextCoordinate(file, "顶点的X坐标"), NextCoordinate(file, "顶点的Y坐标"),
              NextCoordinate(file, "顶点的高程")};
  }
  return triangle;
}

TinCollection ReadTinFile(ItemReader file) {
  TinCollection network;
  while (const auto triangle = ReadTinTriangle(file)) network.push_back(*triangle);
  return network;
}

void WriteTinFile(ItemWriter file, std::span<const TriangleCoords> triangles) {
  for (const TriangleCoords& triangle : triangles) {
    for (const PointCoords& vertex : triangle) {
      for (const double number : {vertex.x, vertex.y, vertex.z}) file.WriteItems(number);
    }
  }
  file.Commit();
}

}  // namespace geoplanix
