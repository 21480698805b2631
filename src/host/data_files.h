// Choosing, reading and writing the data files.
#pragma once

#include <string>
#include <string_view>

#include "text/items.h"

namespace geoplanix {

inline constexpr std::string_view DataFileFilter =
    "数据文件  (*.Dat)|*.Dat|文本文件  (*.txt)|*.TXT|三角网文件  (*.sjw)|*.sjw|"
    "所有文件  (*.* )|*.*";

// Both give the full path of the chosen file, which need not exist, or the empty text for Cancel.
std::string ShowOpenFileDialog(std::string_view title = "打开文件");
std::string ShowSaveFileDialog(std::string_view title = "存储文件");

// Both throw, with path and reason, when the file cannot be had, and for the empty path.
ItemReader OpenDataFile(std::string_view path);
ItemWriter CreateDataFile(std::string_view path);

/// A coordinate of a data file: in `item`, or the next number. Both throw, with path and line, for
/// one that is no number or lies beyond what the kernel computes exactly; `what` names it.
double CoordinateIn(const ItemReader& file, const Item& item, std::string_view what);
double NextCoordinate(ItemReader& file, std::string_view what);

}  // namespace geoplanix
