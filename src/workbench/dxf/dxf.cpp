/*
 * Opens a drawing by reading the whole file into memory and parsing it, and saves one through an
 * output that is committed as the last step.
 */
#include "workbench/dxf/dxf.h"

#include <filesystem>

#include "workbench/dxf/document_reader.h"
#include "workbench/dxf/document_writer.h"
#include "workbench/dxf/source.h"

namespace geoplanix::workbench::dxf {
namespace {

// With an error code, `equivalent` returns false instead of throwing when a path does not exist;
// comparing the paths themselves then still catches an identical name.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) || a == b;
}

}  // namespace

DrawingFile Open(const FilePath& path) {
  const std::string bytes = ReadFile(path);
  return ReadDrawing(bytes, path);
}

void Save(const DrawingFile& file, const FilePath& path) {
  const Source* source = file.source.get();
  if (source != nullptr && !file.losses.empty() && IsSameFile(source->path, path.real)) {
    throw Error(ErrorNumber::kFileAccess, "不能覆盖 " + path.name + "：打开时有内容无法保留（" +
                                              file.losses.front() + "），请另存为其他文件");
  }
  OutputFile output(path);
  Output out(output, source != nullptr ? source->format : FileFormat{});
  WriteDrawing(*file.drawing, source, out);
  // Buffered tags must reach the file before the commit; an exception earlier skips `Commit`.
  out.Flush();
  output.Commit();
}

}  // namespace geoplanix::workbench::dxf
