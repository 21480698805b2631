/*
 * Orders points and boxes along a Hilbert curve and packs the ordered boxes, up to sixteen to a
 * parent, into the levels of a search tree. Each item becomes a 64-bit key, curve distance above
 * and item number below, so that one sort orders them and the numbers are read back from the keys.
 * The constructor fills `items_` and `levels_` together; the queries then run `Search` over them
 * and sort what it finds.
 */
#include "geometry/spatial_index.h"

#include <algorithm>
#include <numeric>

#include "geometry/large_pages.h"
#include "geometry/predicates.h"

namespace geoplanix {
namespace {

// Two axes of 16 bits give a 32-bit distance, which just fills the upper half of a key.
constexpr int kHilbertBits = 16;

/// The distance along the Hilbert curve of a cell in a square of 2^16 cells a side.
std::uint32_t HilbertDistance(std::uint32_t x, std::uint32_t y) {
  std::uint32_t distance = 0;
  for (int bit = kHilbertBits - 1; bit >= 0; --bit) {
    const std::uint32_t right = (x >> bit) & 1;
    const std::uint32_t upper = (y >> bit) & 1;
    distance = (distance << 2) | ((3 * right) ^ upper);
    // The lower quadrants are mirrored about a diagonal. Masks spare the unpredictable branches.
    const std::uint32_t lower = upper - 1;
    // In a lower quadrant this swaps x and y, and on the right inverts both as well; in an upper
    // one it is 0. Bits already used may be spoilt, but later rounds read only lower ones.
    const std::uint32_t turn = ((x ^ y) & lower) ^ ((0 - right) & lower);
    x ^= turn;
    y ^= turn;
  }
  return distance;
}

/// Sorts by the upper 32 bits, keeping the order of equals.
void SortByUpperHalf(std::vector<std::uint64_t>& values) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kDigits = 1 << kDigitBits;
  // Whole keys are compared here, so equals keep their order only because the item numbers come in
  // ascending.
  if (values.size() < kDigits) return std::sort(values.begin(), values.end());
  std::vector<std::uint64_t> sorted;
  ReserveLarge(sorted, values.size());
  sorted.resize(values.size());
  // Three stable passes, at shifts 32, 43 and 54, lowest digit first: each keeps the order that
  // the one before made among equal digits.
  for (int shift = 32; shift < 64; shift += kDigitBits) {
    std::vector<std::size_t> next(kDigits);
    for (const std::uint64_t value : values) ++next[(value >> shift) % kDigits];
    std::exclusive_scan(next.begin(), next.end(), next.begin(), std::size_t{0});
    for (const std::uint64_t value : values) sorted[next[(value >> shift) % kDigits]++] = value;
    values.swap(sorted);
  }
}

template <class PointAt>
std::vector<std::uint32_t> InHilbertOrder(std::vector<std::uint32_t> items, PointAt point_at) {
  constexpr double kLastCell = (1 << kHilbertBits) - 1;
  Box extent;
  for (const std::uint32_t item : items) extent.Add(point_at(item));
  const double scale = kLastCell / std::max(extent.Width(), extent.Height());
  const auto cell = [&](double offset) {
    const double position = offset * scale;
    // When all points coincide the scale is infinite and 0 times it is NaN, which fails this test
    // and gives cell 0.
    return position > 0 ? static_cast<std::uint32_t>(std::min(position, kLastCell)) : 0;
  };
  std::vector<std::uint64_t> keys;
  ReserveLarge(keys, items.size());
  for (const std::uint32_t item : items) {
    const PointCoords p = point_at(item);
    const std::uint64_t key = HilbertDistance(cell(p.x - extent.min_x), cell(p.y - extent.min_y));
    keys.push_back(key << 32 | item);
  }
  SortByUpperHalf(keys);
  std::ranges::transform(keys, items.begin(), [](auto key) { return std::uint32_t(key); });
  return items;
}

template <class Wanted>
std::vector<std::uint32_t> SortedSearch(const SpatialIndex& index, const Wanted& wanted) {
  std::vector<std::uint32_t> found;
  index.Search(wanted, [&](std::uint32_t item) { found.push_back(item); });
  std::ranges::sort(found);
  return found;
}

}  // namespace

std::vector<std::uint32_t> HilbertOrder(std::span<const PointCoords> points) {
  std::vector<std::uint32_t> items(points.size());
  std::iota(items.begin(), items.end(), 0);
  return InHilbertOrder(std::move(items), [&](std::uint32_t item) { return points[item]; });
}

SpatialIndex::SpatialIndex(std::span<const Box> boxes) {
  items_.reserve(boxes.size());
  for (std::uint32_t item = 0; item < boxes.size(); ++item) {
    if (!boxes[item].IsEmpty()) items_.push_back(item);
  }
  if (items_.empty()) return;
  items_ = InHilbertOrder(std::move(items_), [&](auto item) { return boxes[item].Centre(); });

  levels_.emplace_back().reserve(items_.size());
  for (const std::uint32_t item : items_) levels_[0].push_back(boxes[item]);
  // Runs at least once, so that even a single box gets a root above level 0, as `Descend` needs.
  // 20 boxes give levels of 20, 2 and 1.
  do {
    const std::vector<Box>& children = levels_.back();
    std::vector<Box> parents((children.size() + kFanOut - 1) / kFanOut);
    for (std::size_t i = 0; i < children.size(); ++i) parents[i / kFanOut].Add(children[i]);
    // This may move the levels, so `children` must not be used after it.
    levels_.push_back(std::move(parents));
  } while (levels_.back().size() > 1);
}

std::vector<std::uint32_t> SpatialIndex::Meeting(const Box& area) const {
  return SortedSearch(*this, [&](const Box& box) { return box.Meets(area); });
}

std::vector<std::uint32_t> SpatialIndex::AlongSegment(const PointCoords& a, const PointCoords& b,
                                                      double margin) const {
  return SortedSearch(*this,
                      [&](const Box& box) { return SegmentMeetsBox(a, b, box.Grown(margin)); });
}

}  // namespace geoplanix
