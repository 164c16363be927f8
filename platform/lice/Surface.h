// A bitmap's pixels as the primitives see them (internal to the library).
#pragma once

#include "platform/lice/Bitmap.h"

namespace lice_detail {

struct Surface {
  LICE_pixel* bits = nullptr;
  int width = 0;
  int height = 0;
  int span = 0;

  explicit Surface(LICE_IBitmap* bitmap) {
    if (!bitmap || !bitmap->getBits() || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) return;
    bits = bitmap->getBits();
    width = bitmap->getWidth();
    height = bitmap->getHeight();
    span = bitmap->getRowSpan();
  }

  bool empty() const { return bits == nullptr; }
  bool contains(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  LICE_pixel* row(int y) const { return bits + static_cast<long long>(y) * span; }
  LICE_pixel& at(int x, int y) const { return row(y)[x]; }
};

// Clamps a coordinate computed in double precision into [lo, hi] as an int;
// NaN goes to lo.
inline int clampToInt(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return static_cast<int>(v);
}

}  // namespace lice_detail
