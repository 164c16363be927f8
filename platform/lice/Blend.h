// Per-pixel blending shared by the primitives (internal to the library).
#pragma once

#include "platform/lice/Pixel.h"

#include <cmath>

namespace lice_detail {

// Weights are fixed point: 256 stands for 1.0.
constexpr int kFullWeight = 256;

inline int weightFromAlpha(float alpha) {
  if (!(alpha > 0.0f)) return 0;  // also NaN
  if (alpha >= 1.0f) return kFullWeight;
  return static_cast<int>(alpha * kFullWeight + 0.5f);
}

// The weight scaled by an 8-bit alpha.
inline int weightTimesAlpha(int weight, unsigned alpha8) {
  return (weight * static_cast<int>(alpha8) + 127) / 255;
}

inline unsigned mixChannel(unsigned d, unsigned target, int w) {
  return (target * w + d * (kFullWeight - w)) >> 8;
}

inline unsigned blendChannel(unsigned d, unsigned s, int w, int mode) {
  switch (mode) {
    case LICE_BLIT_MODE_ADD: {
      const unsigned sum = d + ((s * w) >> 8);
      return sum > 255 ? 255 : sum;
    }
    case LICE_BLIT_MODE_DODGE: {
      const unsigned dodged = d * 256 / (256 - s);
      return mixChannel(d, dodged > 255 ? 255 : dodged, w);
    }
    default:
      return mixChannel(d, s, w);
  }
}

// Blends src over dst with weight w (0..256) in the given mode (without the
// use-alpha flag: the caller folds the source alpha into w).
inline LICE_pixel blendPixel(LICE_pixel dst, LICE_pixel src, int w, int mode) {
  if (w <= 0) return dst;
  if (mode == LICE_BLIT_MODE_COPY && w >= kFullWeight) return src;
  return LICE_RGBA(blendChannel(LICE_GETR(dst), LICE_GETR(src), w, mode),
                   blendChannel(LICE_GETG(dst), LICE_GETG(src), w, mode),
                   blendChannel(LICE_GETB(dst), LICE_GETB(src), w, mode),
                   blendChannel(LICE_GETA(dst), LICE_GETA(src), w, mode));
}

// A colour painted with one weight and mode: fills, lines, circles, text.
struct Paint {
  LICE_pixel color;
  int weight;  // 0..256, the colour's alpha already folded in when asked
  int mode;    // without flags

  Paint(LICE_pixel c, float alpha, int modeAndFlags)
      : color(c), weight(weightFromAlpha(alpha)), mode(modeAndFlags & LICE_BLIT_MODE_MASK) {
    if (modeAndFlags & LICE_BLIT_USE_ALPHA) weight = weightTimesAlpha(weight, LICE_GETA(c));
  }

  void apply(LICE_pixel& p) const { p = blendPixel(p, color, weight, mode); }
  // Whether applying it replaces a pixel by the colour, whatever it was.
  bool replaces() const { return mode == LICE_BLIT_MODE_COPY && weight >= kFullWeight; }
  // For anti-aliased edges: coverage 0..1 scales the weight.
  void apply(LICE_pixel& p, double coverage) const {
    const int w = static_cast<int>(weight * coverage + 0.5);
    p = blendPixel(p, color, w, mode);
  }
};

}  // namespace lice_detail
