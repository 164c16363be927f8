// Fonts and ink measurements for the raster library's text tests.
#pragma once

#include "platform/lice/CachedFont.h"
#include "platform/lice/Draw.h"

#include <climits>
#include <cstring>
#include <memory>

// Returns a new GDI font that the caller must delete or hand to an owner.
inline HFONT makeWindowFont(const char* face, int height, int weight = 400, bool italic = false) {
  LOGFONT lf;
  // Zeroing leaves unset fields at their defaults and, as strncpy stops one byte short of the
  // array, ends even an overlong face name with a terminator.
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
  return CreateFontIndirect(&lf);
}

// A cached font that owns its window-system font.
inline std::unique_ptr<LICE_CachedFont> makeFont(const char* face = "Verdana", int height = 12,
                                                 int weight = 400, bool italic = false) {
  auto font = std::make_unique<LICE_CachedFont>();
  font->SetFromHFont(makeWindowFont(face, height, weight, italic), LICE_FONT_FLAG_OWNS_HFONT);
  return font;
}

// Where non-black pixels are, in a bitmap cleared to black.
struct Ink {
  // Inverted at first, so the first ink pixel replaces all four; one pixel at (4, 7) gives left =
  // right = 4 and top = bottom = 7.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  long long count = 0;
  double sumX = 0, sumY = 0;

  bool any() const { return count > 0; }
  // Check any() first: with no ink this divides zero by zero and gives NaN.
  double centreX() const { return sumX / count; }
  double centreY() const { return sumY / count; }

  // r and b are exclusive, unlike right and bottom in the result, and the region is clipped to the
  // bitmap.
  static Ink in(const LICE_IBitmap& bm, int l = 0, int t = 0, int r = INT_MAX, int b = INT_MAX) {
    Ink ink;
    for (int y = std::max(t, 0); y < std::min(b, bm.getHeight()); ++y)
      for (int x = std::max(l, 0); x < std::min(r, bm.getWidth()); ++x) {
        // Alpha is masked off, so opaque black is not ink.
        if ((LICE_GetPixel(&bm, x, y) & 0x00ffffffu) == 0) continue;
        ++ink.count;
        ink.sumX += x;
        ink.sumY += y;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    return ink;
  }
};
