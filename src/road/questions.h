// The questions that the road commands share.
#pragma once

#include <string_view>

namespace geoplanix {

inline constexpr const char* kOffsetQuestion = "请指定计算点距中心距离（左“-”；右“+”）：";
inline constexpr const char* kGoOnQuestion = "命令：需要继续计算吗?(Y/N):";

/// Only these two answers stop a road command's loop; an empty one goes on.
inline bool IsNo(std::string_view answer) { return answer == "N" || answer == "n"; }

}  // namespace geoplanix
