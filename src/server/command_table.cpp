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
    {"Add3dMesh", Add3dMesh},
    {"AddTrianle", AddTrianle},
    {"ChangeDiagonal", ChangeDiagonal},
    {"CheckElevation", CheckElevation},
    {"CloseLayer", CloseLayer},
    {"CloseObjectLayer", CloseObjectLayer},
    {"CoalitionTriangleNet", CoalitionTriangleNet},
    {"DelActiveLayer", DelActiveLayer},
    {"DelPointInTrangleNet", DelPointInTrangleNet},
    {"DivisionTriangleNet", DivisionTriangleNet},
    {"ExtruedTriToSolid", ExtruedTriToSolid},
    {"FileCompare", FileCompare},
    {"GC_BiaoMianJi", GC_BiaoMianJi},
    {"GC_DelPoint", GC_DelPoint},
    {"GC_DengGaoXian", GC_DengGaoXian},
    {"GC_DengGaoXianJianCha", GC_DengGaoXianJianCha},
    {"GC_DTM_TiJi", GC_DTM_TiJi},
    {"GC_PianCa", GC_PianCa},
    {"GC_Read3Dpoly", GC_Read3Dpoly},
    {"GC_Save3Dpoly", GC_Save3Dpoly},
    {"GC_SavePoly", GC_SavePoly},
    {"GC_SecltPoint", GC_SecltPoint},
    {"GC_SuZiHuaDengGaoXian", GC_SuZiHuaDengGaoXian},
    {"GCSanWei", GCSanWei},
    {"GCSaveGaoDian", GCSaveGaoDian},
    {"GCTuMianGaoCeng", GCTuMianGaoCeng},
    {"GCYiWaiDian", GCYiWaiDian},
    {"GCZanGaoCeng", GCZanGaoCeng},
    {"GCDianWei", GCDianWei},
    {"InsPointExtend", InsPointExtend},
    {"LoadToolBar", LoadToolBar},
    {"GoZorvel", GoZorvel},
    {"OpenLayer", OpenLayer},
    {"QueryPoint", QueryPoint},
    {"SetLayer", SetLayer},
    {"SetTextStyle", SetTextStyle},
    {"TriNetBoundary", TriNetBoundary},
    {"TriNetTo3dFace", TriNetTo3dFace},
    {"YuSuTriangle", YuSuTriangle},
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
