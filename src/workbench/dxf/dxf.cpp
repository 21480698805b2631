#include "workbench/dxf/dxf.h"

namespace geoplanix::workbench::dxf {

DrawingFile Open(const FilePath& /*path*/) { throw Error("open 尚未提供"); }

void Save(const DrawingFile& /*file*/, const FilePath& /*path*/) { throw Error("save 尚未提供"); }

}  // namespace geoplanix::workbench::dxf
