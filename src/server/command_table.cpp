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
    {"Add3dMesh", Add3dMesh},
    {"AddTrianle", nullptr},
    {"ChangeDiagonal", nullptr},
    {"CheckElevation", CheckElevation},
    {"CloseLayer", CloseLayer},
    {"CloseObjectLayer", CloseObjectLayer},
    {"CoalitionTriangleNet", nullptr},
    {"DelActiveLayer", DelActiveLayer},
    {"DelPointInTrangleNet", nullptr},
    {"DivisionTriangleNet", nullptr},
    {"ExtruedTriToSolid", ExtruedTriToSolid},
    {"FileCompare", nullptr},
    {"GC_BiaoMianJi", GC_BiaoMianJi},
    {"GC_DelPoint", nullptr},
    {"GC_DengGaoXian", GC_DengGaoXian},
    {"GC_DengGaoXianJianCha", GC_DengGaoXianJianCha},
    {"GC_DTM_TiJi", GC_DTM_TiJi},
    {"GC_PianCa", nullptr},
    {"GC_Read3Dpoly", nullptr},
    {"GC_Save3Dpoly", nullptr},
    {"GC_SavePoly", GC_SavePoly},
    {"GC_SecltPoint", nullptr},
    {"GC_SuZiHuaDengGaoXian", GC_SuZiHuaDengGaoXian},
    {"GCSanWei", GCSanWei},
    {"GCSaveGaoDian", nullptr},
    {"GCTuMianGaoCeng", nullptr},
    {"GCYiWaiDian", nullptr},
    {"GCZanGaoCeng", nullptr},
    {"GCDianWei", nullptr},
    {"InsPointExtend", nullptr},
    {"LoadToolBar", LoadToolBar},
    {"GoZorvel", GoZorvel},
    {"OpenLayer", OpenLayer},
    {"QueryPoint", nullptr},
    {"SetLayer", SetLayer},
    {"SetTextStyle", SetTextStyle},
    {"TriNetBoundary", nullptr},
    {"TriNetTo3dFace", TriNetTo3dFace},
    {"YuSuTriangle", nullptr},
    {"DuanMianByDengGaoXian", nullptr},
    {"DuanMianByFile", nullptr},
    {"DuanMianByPoint", nullptr},
    {"PiLiangSectionByContour", nullptr},
    {"PiLiangSectionByPoint", nullptr},
    {"ZhenSuan", nullptr},
    {"Fansuan", nullptr},
    {"LianXu", nullptr},
}};
// clang-format on

}  // namespace geoplanix
