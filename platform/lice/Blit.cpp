#include "platform/lice/Blit.h"

#include "platform/lice/Blend.h"
#include "platform/lice/Surface.h"

#include <algorithm>
#include <vector>

using namespace lice_detail;

namespace {

struct BlitRect {
  long long dx, dy, sx, sy, w, h;
};

// Trims the rectangle so that both its source and destination sides lie
// within their bitmaps. Works in 64 bits so that no edge overflows.
bool clipBlit(BlitRect& r, const Surface& dst, const Surface& src) {
  auto trimStart = [](long long& a, long long& b, long long& len) {
    // a is the side that must not start below 0; b moves with it.
    if (a < 0) {
      len += a;
      b -= a;
      a = 0;
    }
  };
  trimStart(r.sx, r.dx, r.w);
  trimStart(r.dx, r.sx, r.w);
  trimStart(r.sy, r.dy, r.h);
  trimStart(r.dy, r.sy, r.h);
  r.w = std::min({r.w, src.width - r.sx, dst.width - r.dx});
  r.h = std::min({r.h, src.height - r.sy, dst.height - r.dy});
  return r.w > 0 && r.h > 0;
}

void blendRow(LICE_pixel* out, const LICE_pixel* in, long long count, int weight, int mode,
              bool useSourceAlpha) {
  if (mode == LICE_BLIT_MODE_COPY && weight >= kFullWeight && !useSourceAlpha) {
    std::copy_n(in, count, out);
    return;
  }
  for (long long i = 0; i < count; ++i) {
    const int w = useSourceAlpha ? weightTimesAlpha(weight, LICE_GETA(in[i])) : weight;
    out[i] = blendPixel(out[i], in[i], w, mode);
  }
}

}  // namespace

void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy,
               int srcw, int srch, float alpha, int mode) {
  const Surface dst(dest);
  const Surface from(const_cast<LICE_IBitmap*>(src));
  if (dst.empty() || from.empty()) return;
  BlitRect r{dstx, dsty, srcx, srcy, srcw, srch};
  if (!clipBlit(r, dst, from)) return;

  const int weight = weightFromAlpha(alpha);
  const int blendMode = mode & LICE_BLIT_MODE_MASK;
  const bool useSourceAlpha = (mode & LICE_BLIT_USE_ALPHA) != 0;

  // Onto itself, the source is copied aside first so that no row or pixel
  // is read after it has been written.
  std::vector<LICE_pixel> aside;
  const LICE_pixel* srcBase = from.row(0);
  long long srcSpan = from.span;
  long long sx = r.sx, sy = r.sy;
  if (dst.bits == from.bits) {
    aside.resize(static_cast<size_t>(r.w * r.h));
    for (long long y = 0; y < r.h; ++y)
      std::copy_n(from.row(static_cast<int>(r.sy + y)) + r.sx, r.w, aside.data() + y * r.w);
    srcBase = aside.data();
    srcSpan = r.w;
    sx = sy = 0;
  }
  for (long long y = 0; y < r.h; ++y) {
    blendRow(dst.row(static_cast<int>(r.dy + y)) + r.dx, srcBase + (sy + y) * srcSpan + sx, r.w,
             weight, blendMode, useSourceAlpha);
  }
}

void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstx, int dsty, float alpha, int mode) {
  if (!src) return;
  LICE_Blit(dest, src, dstx, dsty, 0, 0, src->getWidth(), src->getHeight(), alpha, mode);
}
