#include "platform/lice/Blend.h"
#include "platform/lice/Draw.h"
#include "platform/lice/Surface.h"

#include <algorithm>
#include <cmath>

using namespace lice_detail;

namespace {

struct Point {
  double x, y;
};

// Widens [lo, hi] by where the edge p-q crosses the row y (the whole edge
// when it lies along the row).
void spanEdge(const Point& p, const Point& q, double y, double& lo, double& hi) {
  if (y < std::min(p.y, q.y) || y > std::max(p.y, q.y)) return;
  if (p.y == q.y) {
    lo = std::min({lo, p.x, q.x});
    hi = std::max({hi, p.x, q.x});
    return;
  }
  const double x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
  lo = std::min(lo, x);
  hi = std::max(hi, x);
}

}  // namespace

void LICE_FillTriangle(LICE_IBitmap* bitmap, int x1, int y1, int x2, int y2, int x3, int y3,
                       LICE_pixel color, float alpha, int mode) {
  const Surface s(bitmap);
  if (s.empty()) return;
  const Point a{double(x1), double(y1)}, b{double(x2), double(y2)}, c{double(x3), double(y3)};
  const int top = std::max(std::min({y1, y2, y3}), 0);
  const int bottom = std::min(std::max({y1, y2, y3}), s.height - 1);
  const Paint paint(color, alpha, mode);
  // Edge crossings are computed in double precision; a tiny tolerance keeps
  // pixels that lie exactly on a slanted edge.
  constexpr double kOnEdge = 1e-9;
  for (int y = top; y <= bottom; ++y) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    spanEdge(a, b, y, lo, hi);
    spanEdge(b, c, y, lo, hi);
    spanEdge(c, a, y, lo, hi);
    if (lo > hi) continue;
    const int left = clampToInt(std::ceil(lo - kOnEdge), 0, s.width);
    const int right = clampToInt(std::floor(hi + kOnEdge), -1, s.width - 1);
    LICE_pixel* row = s.row(y);
    for (int x = left; x <= right; ++x) paint.apply(row[x]);
  }
}
