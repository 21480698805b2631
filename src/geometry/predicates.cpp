#include "geometry/predicates.h"

#include <cmath>
#include <cstddef>

namespace geoplanix {
namespace {

/// A number held exactly, as a sum of at most N doubles that grow in size and share no bits.
template <std::size_t N>
class Exact {
 public:
  void Add(double value) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const double sum = value + terms_[i];
      const double taken = sum - value;
      const double lost = (value - (sum - taken)) + (terms_[i] - taken);
      if (lost != 0) terms_[kept++] = lost;
      value = sum;
    }
    if (value != 0) terms_[kept++] = value;
    size_ = kept;
  }

  template <std::size_t A, std::size_t B>
  void AddProduct(const Exact<A>& a, const Exact<B>& b, double sign = 1) {
    for (const double x : a.Terms()) {
      for (const double y : b.Terms()) {
        const double product = x * y;
        const double lost = std::fma(x, y, -product);
        if (lost != 0) Add(sign * lost);
        Add(sign * product);
      }
    }
  }

  std::span<const double> Terms() const { return {terms_.data(), size_}; }
  int Sign() const { return size_ == 0 ? 0 : terms_[size_ - 1] > 0 ? 1 : -1; }

 private:
  std::array<double, N> terms_;
  std::size_t size_ = 0;
};

/// The exact plan vector between two points.
struct ExactVector {
  ExactVector(const PointCoords& from, const PointCoords& to) {
    x.Add(to.x);
    x.Add(-from.x);
    y.Add(to.y);
    y.Add(-from.y);
  }

  Exact<16> Cross(const ExactVector& other) const {
    Exact<16> cross;
    cross.AddProduct(x, other.y);
    cross.AddProduct(y, other.x, -1);
    return cross;
  }

  Exact<16> SquaredLength() const {
    Exact<16> square;
    square.AddProduct(x, x);
    square.AddProduct(y, y);
    return square;
  }

  Exact<2> x;
  Exact<2> y;
};

int InCircleOf(const ExactVector& a, const ExactVector& b, const ExactVector& c) {
  Exact<1536> determinant;
  determinant.AddProduct(a.SquaredLength(), b.Cross(c));
  determinant.AddProduct(b.SquaredLength(), c.Cross(a));
  determinant.AddProduct(c.SquaredLength(), a.Cross(b));
  return determinant.Sign();
}

/// Plain arithmetic that notes whether any step was rounded. Points on a grid, or measured to
/// the millimetre near the origin, often come through unrounded: then the plain sign is exact.
class Unrounded {
 public:
  double Minus(double x, double y) { return Checked(x - y, x, -y); }
  double Plus(double x, double y) { return Checked(x + y, x, y); }
  double Times(double x, double y) {
    const double product = x * y;
    // A product lost below the smallest number also leaves no error behind.
    if (std::fma(x, y, -product) != 0 || (product == 0 && x != 0 && y != 0)) rounded_ = true;
    return product;
  }
  bool Rounded() const { return rounded_; }

 private:
  double Checked(double sum, double x, double y) {
    // What the sum lost, by the rule of two sums.
    const double y_part = sum - x;
    if ((x - (sum - y_part)) + (y - y_part) != 0) rounded_ = true;
    return sum;
  }

  bool rounded_ = false;
};

int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

// Where the processor has a fused multiply-add, the test for rounding takes one instruction.
#define GEOPLANIX_WITH_FMA __attribute__((target_clones("fma", "default")))

GEOPLANIX_WITH_FMA int ExactOrientation(const PointCoords& a, const PointCoords& b,
                                        const PointCoords& c) {
  Unrounded u;
  const double cross = u.Minus(u.Times(u.Minus(b.x, a.x), u.Minus(c.y, a.y)),
                               u.Times(u.Minus(b.y, a.y), u.Minus(c.x, a.x)));
  if (!u.Rounded()) return Sign(cross);
  return ExactVector(a, b).Cross(ExactVector(a, c)).Sign();
}

GEOPLANIX_WITH_FMA int ExactInCircle(const PointCoords& a, const PointCoords& b,
                                     const PointCoords& c, const PointCoords& d) {
  Unrounded u;
  const auto term = [&](const PointCoords& p, const PointCoords& q, const PointCoords& r)
      __attribute__((always_inline)) {
    const double px = u.Minus(p.x, d.x), py = u.Minus(p.y, d.y);
    const double qx = u.Minus(q.x, d.x), qy = u.Minus(q.y, d.y);
    const double rx = u.Minus(r.x, d.x), ry = u.Minus(r.y, d.y);
    const double lift = u.Plus(u.Times(px, px), u.Times(py, py));
    return u.Times(lift, u.Minus(u.Times(qx, ry), u.Times(qy, rx)));
  };
  const double determinant = u.Plus(u.Plus(term(a, b, c), term(b, c, a)), term(c, a, b));
  if (!u.Rounded()) return Sign(determinant);
  return InCircleOf({d, a}, {d, b}, {d, c});
}

bool SegmentsMeet(const PointCoords& a1, const PointCoords& a2, const PointCoords& b1,
                  const PointCoords& b2) {
  return Box::Around(a1, a2).Meets(Box::Around(b1, b2)) &&
         Orientation(a1, a2, b1) * Orientation(a1, a2, b2) <= 0 &&
         Orientation(b1, b2, a1) * Orientation(b1, b2, a2) <= 0;
}

bool SegmentMeetsBox(const PointCoords& a, const PointCoords& b, const Box& box) {
  if (!box.Meets(Box::Around(a, b))) return false;
  // The line misses the box only if the diagonal that runs across it lies on one side.
  const auto corners = box.Corners();
  const std::size_t first = (b.x >= a.x) == (b.y >= a.y) ? 1 : 0;
  return Orientation(a, b, corners[first]) * Orientation(a, b, corners[first + 2]) <= 0;
}

}  // namespace geoplanix
