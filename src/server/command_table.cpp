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
    {"ExtendTriangleByFile", ExtendTriangleByFile},
    {"ExtendTriangleOnScreen", ExtendTriangleOnScreen},
    {"Add3dMesh", nullptr},
    {"AddTrianle", AddTrianle},
    {"ChangeDiagonal", ChangeDiagonal},
    {"CheckElevation", nullptr},
    {"CloseLayer", CloseLayer},
    {"CloseObjectLayer", CloseObjectLayer},
    {"CoalitionTriangleNet", CoalitionTriangleNet},
    {"DelActiveLayer", DelActiveLayer},
    {"DelPointInTrangleNet", DelPointInTrangleNet},
    {"DivisionTriangleNet", DivisionTriangleNet},
    {"ExtruedTriToSolid", nullptr},
    {"FileCompare", nullptr},
    {"GC_BiaoMianJi", nullptr},
    {"GC_DelPoint", nullptr},
    {"GC_DengGaoXian", nullptr},
    {"GC_DengGaoXianJianCha", nullptr},
    {"GC_DTM_TiJi", nullptr},
    {"GC_PianCa", nullptr},
    {"GC_Read3Dpoly", GC_Read3Dpoly},
    {"GC_Save3Dpoly", GC_Save3Dpoly},
    {"GC_SavePoly", nullptr},
    {"GC_SecltPoint", nullptr},
    {"GC_SuZiHuaDengGaoXian", nullptr},
    {"GCSanWei", nullptr},
    {"GCSaveGaoDian", nullptr},
    {"GCTuMianGaoCeng", nullptr},
    {"GCYiWaiDian", nullptr},
    {"GCZanGaoCeng", nullptr},
    {"GCDianWei", nullptr},
    {"InsPointExtend", InsPointExtend},
    {"LoadToolBar", LoadToolBar},
    {"GoZorvel", GoZorvel},
    {"OpenLayer", OpenLayer},
    {"QueryPoint", nullptr},
    {"SetLayer", SetLayer},
    {"SetTextStyle", SetTextStyle},
    {"TriNetBoundary", TriNetBoundary},
    {"TriNetTo3dFace", nullptr},
    {"YuSuTriangle", YuSuTriangle},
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
