#include "workbench/window/colors.h"

#include <array>

namespace geoplanix::workbench {
namespace {

constexpr std::array<QRgb, 10> kFirstColors = {
    0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
    0x0000FF, 0xFF00FF, 0xFFFFFF, 0x414141, 0x808080,
};

// Indices 10 to 249 run round the colour wheel in steps of 15 degrees, ten shades a step: five
// brightnesses, each in full colour and then paler.
constexpr std::array<double, 5> kBrightness = {1.0, 0.8, 0.6, 0.5, 0.3};

// Indices 250 to 255 are greys.
constexpr std::array<int, 6> kGreys = {51, 91, 132, 173, 214, 255};

constexpr double kScreenDotsPerMillimetre = 96 / 25.4;
constexpr int kThinnest = 25;

}  // namespace

QColor IndexColor(int index) {
  if (index < 1 || index > 255) index = 7;
  if (index < 10) return QColor::fromRgb(kFirstColors[index]);
  if (index >= 250) return QColor(kGreys[index - 250], kGreys[index - 250], kGreys[index - 250]);
  const int hue = (index / 10 - 1) * 15;
  const int shade = index % 10;
  const double saturation = shade % 2 == 0 ? 1.0 : 0.5;
  return QColor::fromHsvF(hue / 360.0F, static_cast<float>(saturation),
                          static_cast<float>(kBrightness[shade / 2]))
      .toRgb();
}

double PenWidth(int lineweight) {
  if (lineweight <= kThinnest) return 0;
  return lineweight / 100.0 * kScreenDotsPerMillimetre;
}

}  // namespace geoplanix::workbench
