// Survey points in the drawing: point entities, or the references of one block.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "acad/selection.h"

namespace geoplanix {

/// The kind that stands for point entities. Any other is the name of a block.
inline constexpr const char* kPointEntityKind = "Point";

/// The system's own marker block.
inline constexpr const char* kMarkerBlockName = "Blpoint";

/// The first of the likely causes when a selection holds too few survey points.
inline const std::string kWrongPointKindHint =
    "程序不能继续执行,可能有以下原因：\r\n"
    "1、可能你在选取需处理的点类型时选错图形中表示“点”元素的图元；";

/// How the user last said that survey points are drawn. Empty until then.
std::string& SurveyPointKind();

/// Shows the form `KuaCuangTi`, whose OK button sets `SurveyPointKind`.
void ChooseSurveyPointKind();

/// Takes the entities of the present `SurveyPointKind`.
acad::Filter SurveyPointFilter();

/// Where each of these points or block references lies.
PointList ReadSurveyPoints(std::span<const acad::ObjectId> entities);

/// The names of all blocks of the active drawing, for a form to offer.
std::vector<std::string> BlockNames();

}  // namespace geoplanix
