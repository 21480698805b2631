#include "server/command_table.h"

#include "host/commands.h"
#include "points/commands.h"
#include "road/commands.h"
#include "sections/commands.h"
#include "surface/commands.h"
#include "tin/commands.h"

namespace geoplanix {

// clang-format off
constexpr std::array<Command, kCommandCount> kCommands = {{
    {"ExtendTriangleByFile", nullptr},
    {"ExtendTriangleOnScreen", nullptr},
    {"Add3dMesh", nullptr},
    {"AddTrianle", nullptr},
    {"ChangeDiagonal", nullptr},
    {"CheckElevation", nullptr},
    {"CloseLayer", CloseLayer},
    {"CloseObjectLayer", CloseObjectLayer},
    {"CoalitionTriangleNet", nullptr},
    {"DelActiveLayer", DelActiveLayer},
    {"DelPointInTrangleNet", nullptr},
    {"DivisionTriangleNet", nullptr},
    {"ExtruedTriToSolid", nullptr},
    {"FileCompare", FileCompare},
    {"GC_BiaoMianJi", nullptr},
    {"GC_DelPoint", GC_DelPoint},
    {"GC_DengGaoXian", nullptr},
    {"GC_DengGaoXianJianCha", nullptr},
    {"GC_DTM_TiJi", nullptr},
    {"GC_PianCa", GC_PianCa},
    {"GC_Read3Dpoly", nullptr},
    {"GC_Save3Dpoly", nullptr},
    {"GC_SavePoly", nullptr},
    {"GC_SecltPoint", GC_SecltPoint},
    {"GC_SuZiHuaDengGaoXian", nullptr},
    {"GCSanWei", nullptr},
    {"GCSaveGaoDian", GCSaveGaoDian},
    {"GCTuMianGaoCeng", GCTuMianGaoCeng},
    {"GCYiWaiDian", GCYiWaiDian},
    {"GCZanGaoCeng", GCZanGaoCeng},
    {"GCDianWei", GCDianWei},
    {"InsPointExtend", nullptr},
    {"LoadToolBar", LoadToolBar},
    {"GoZorvel", GoZorvel},
    {"OpenLayer", OpenLayer},
    {"QueryPoint", QueryPoint},
    {"SetLayer", SetLayer},
    {"SetTextStyle", SetTextStyle},
    {"TriNetBoundary", nullptr},
    {"TriNetTo3dFace", nullptr},
    {"YuSuTriangle", nullptr},
    {"DuanMianByDengGaoXian", DuanMianByDengGaoXian},
    {"DuanMianByFile", DuanMianByFile},
    {"DuanMianByPoint", DuanMianByPoint},
    {"PiLiangSectionByContour", PiLiangSectionByContour},
    {"PiLiangSectionByPoint", PiLiangSectionByPoint},
    {"ZhenSuan", nullptr},
    {"Fansuan", nullptr},
    {"LianXu", nullptr},
}};
// clang-format on

}  // namespace geoplanix
