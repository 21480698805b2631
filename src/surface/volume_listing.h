// The pieces of two surveys laid over each other: drawn, listed and summed in their order.
#pragma once

#include <cstdint>
#include <span>

#include "acad/tables.h"
#include "surface/overlay.h"
#include "text/items.h"

namespace geoplanix {

struct VolumeTotals {
  double cut = 0;
  double fill = 0;
  std::uint64_t pieces = 0;
};

/// Where the pieces go: flat into `space`, on the layer of their kind, and into `listing`.
struct VolumeOutput {
  acad::Block& space;
  acad::Layer& cut;
  acad::Layer& fill;
  ItemWriter& listing;
};

/// The five lines of a piece in the listing.
void ListPiece(ItemLines& lines, std::uint64_t number, const VolumePiece& piece);

/// Lays each triangle of `first` over each of `second`, and draws, lists and sums every piece in
/// the order of `first`, then of `second`, then of the fan, numbered from 1; then lists the totals
/// and puts the listing in place. `threads` share the overlay and the listing's text, while the
/// drawing, the numbers, the sums and the writing keep that order, so that any count of threads
/// gives the same bytes, the same entities and the same totals to the bit. When a piece cannot be
/// listed, it and those before it are drawn and summed, and the failure is thrown; when the
/// listing cannot be written, the failure is thrown once the drawing meets it.
VolumeTotals DrawAndListPieces(std::span<const PeriodTriangle> first,
                               std::span<const PeriodTriangle> second, const VolumeOutput& output,
                               unsigned threads);

}  // namespace geoplanix
