/*
 * Fills discs row by row: for each row it works out the span of columns the circle reaches, clamps
 * it to the bitmap and paints the pixels in it. LICE_FillCircle turns away unusable input, then
 * picks the hard-edged or the smooth fill; both rely on its checks for finite numbers.
 */
#include "platform/lice/Blend.h"
#include "platform/lice/Draw.h"
#include "platform/lice/Surface.h"

#include <algorithm>
#include <cmath>

using namespace lice_detail;

namespace {

void fillSolidDisc(const Surface& s, const Paint& paint, double cx, double cy, double r) {
  // The limits differ by one so that a disc wholly off the bitmap gives an empty loop: above it,
  // top is 0 and bottom is -1.
  const int top = clampToInt(std::ceil(cy - r), 0, s.height);
  const int bottom = clampToInt(std::floor(cy + r), -1, s.height - 1);
  for (int y = top; y <= bottom; ++y) {
    const double dy = y - cy;
    // Rounding can push the difference just below 0, where sqrt would give NaN.
    const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
    const int left = clampToInt(std::ceil(cx - half), 0, s.width);
    const int right = clampToInt(std::floor(cx + half), -1, s.width - 1);
    LICE_pixel* row = s.row(y);
    for (int x = left; x <= right; ++x) paint.apply(row[x]);
  }
}

// Coverage of a pixel is approximated by how far its centre lies inside the
// circle's edge: full at half a pixel inside, none at half a pixel outside.
void fillSmoothDisc(const Surface& s, const Paint& paint, double cx, double cy, double r) {
  const double outer = r + 0.5;
  const int top = clampToInt(std::ceil(cy - outer), 0, s.height);
  const int bottom = clampToInt(std::floor(cy + outer), -1, s.height - 1);
  for (int y = top; y <= bottom; ++y) {
    const double dy = y - cy;
    const double half = std::sqrt(std::max(0.0, outer * outer - dy * dy));
    const int left = clampToInt(std::ceil(cx - half), 0, s.width);
    const int right = clampToInt(std::floor(cx + half), -1, s.width - 1);
    LICE_pixel* row = s.row(y);
    for (int x = left; x <= right; ++x) {
      const double dx = x - cx;
      // For r = 3 this is 1 at distance 2.5, 0.5 at 3 and 0 at 3.5.
      const double coverage = std::min(1.0, outer - std::sqrt(dx * dx + dy * dy));
      if (coverage >= 1.0) {
        paint.apply(row[x]);
      } else if (coverage > 0.0) {
        paint.apply(row[x], coverage);
      }
    }
  }
}

}  // namespace

void LICE_FillCircle(LICE_IBitmap* bitmap, float cx, float cy, float r, LICE_pixel color,
                     float alpha, int mode, bool antialias) {
  const Surface s(bitmap);
  // Written as !(r > 0) so that a NaN radius is turned away too.
  if (s.empty() || !(r > 0.0f) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  const Paint paint(color, alpha, mode);
  if (antialias) {
    fillSmoothDisc(s, paint, cx, cy, r);
  } else {
    fillSolidDisc(s, paint, cx, cy, r);
  }
}
