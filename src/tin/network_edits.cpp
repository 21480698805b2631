#include "tin/network_edits.h"

#include "geometry/network.h"
#include "geometry/predicates.h"

namespace geoplanix {

std::optional<std::size_t> ContainingTriangle(const TinCollection& network, const PointCoords& p) {
  std::optional<std::size_t> found;
  for (std::size_t k = 0; k < network.size(); ++k) {
    const auto& [a, b, c] = network[k];
    const int s1 = Orientation(b, c, p);
    if (s1 == Orientation(c, a, p) && s1 == Orientation(a, b, p)) found = k;
  }
  return found;
}

void InsertVertex(TinCollection& network, std::size_t position, const PointCoords& p) {
  const auto [a, b, c] = network[position];
  network.erase(network.begin() + static_cast<std::ptrdiff_t>(position));
  network.push_back({p, a, b});
  network.push_back({p, b, c});
  network.push_back({p, c, a});
  LegalizeEdges(network, a, b);
  LegalizeEdges(network, c, b);
  LegalizeEdges(network, a, c);
}

}  // namespace geoplanix
