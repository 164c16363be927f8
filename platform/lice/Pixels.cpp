/*
 * Clears, reads, writes and fills pixels through a Surface view of the bitmap. The single-pixel
 * calls check their coordinates and the fill clips its rectangle. A null or empty bitmap gives a
 * zero-sized Surface, on which writes do nothing and reads give 0.
 */
#include "platform/lice/Blend.h"
#include "platform/lice/Draw.h"
#include "platform/lice/Surface.h"

#include <algorithm>

using namespace lice_detail;

void LICE_Clear(LICE_IBitmap* bitmap, LICE_pixel color) {
  const Surface s(bitmap);
  for (int y = 0; y < s.height; ++y) std::fill_n(s.row(y), s.width, color);
}

LICE_pixel LICE_GetPixel(const LICE_IBitmap* bitmap, int x, int y) {
  // Surface takes a non-const bitmap; nothing is written through it here.
  const Surface s(const_cast<LICE_IBitmap*>(bitmap));
  return s.contains(x, y) ? s.at(x, y) : 0;
}

void LICE_PutPixel(LICE_IBitmap* bitmap, int x, int y, LICE_pixel color, float alpha, int mode) {
  const Surface s(bitmap);
  if (s.contains(x, y)) Paint(color, alpha, mode).apply(s.at(x, y));
}

void LICE_FillRect(LICE_IBitmap* bitmap, int x, int y, int w, int h, LICE_pixel color, float alpha,
                   int mode) {
  const Surface s(bitmap);
  if (s.empty() || w <= 0 || h <= 0) return;
  // 64-bit edges: x + w may not fit an int.
  const long long left = std::max<long long>(x, 0);
  const long long top = std::max<long long>(y, 0);
  // With x = -5 and w = 20 on a width of 10, left is 0 and right is min(15, 10) = 10.
  const long long right = std::min<long long>(static_cast<long long>(x) + w, s.width);
  const long long bottom = std::min<long long>(static_cast<long long>(y) + h, s.height);
  if (left >= right || top >= bottom) return;
  const Paint paint(color, alpha, mode);
  // An opaque fill, as most of a window's are, is a plain fill of each row.
  if (paint.replaces()) {
    for (int row = static_cast<int>(top); row < bottom; ++row) {
      LICE_pixel* p = s.row(row);
      std::fill(p + left, p + right, color);
    }
    return;
  }
  // Other paints depend on the pixel already there, so each one is blended in turn.
  for (int row = static_cast<int>(top); row < bottom; ++row) {
    LICE_pixel* p = s.row(row);
    for (int col = static_cast<int>(left); col < right; ++col) paint.apply(p[col]);
  }
}
