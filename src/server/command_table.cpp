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
    {"FileCompare", FileCompare},
    {"GC_BiaoMianJi", GC_BiaoMianJi},
    {"GC_DelPoint", GC_DelPoint},
    {"GC_DengGaoXian", GC_DengGaoXian},
    {"GC_DengGaoXianJianCha", GC_DengGaoXianJianCha},
    {"GC_DTM_TiJi", GC_DTM_TiJi},
    {"GC_PianCa", GC_PianCa},
    {"GC_Read3Dpoly", nullptr},
    {"GC_Save3Dpoly", nullptr},
    {"GC_SavePoly", GC_SavePoly},
    {"GC_SecltPoint", GC_SecltPoint},
    {"GC_SuZiHuaDengGaoXian", GC_SuZiHuaDengGaoXian},
    {"GCSanWei", GCSanWei},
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
    {"TriNetTo3dFace", TriNetTo3dFace},
    {"YuSuTriangle", nullptr},
    {"DuanMianByDengGaoXian", DuanMianByDengGaoXian},
    {"DuanMianByFile", DuanMianByFile},
    {"DuanMianByPoint", DuanMianByPoint},
    {"PiLiangSectionByContour", PiLiangSectionByContour},
    {"PiLiangSectionByPoint", PiLiangSectionByPoint},
    {"ZhenSuan", ZhenSuan},
    {"Fansuan", Fansuan},
    {"LianXu", LianXu},
}};
// clang-format on

}  // namespace geoplanix
