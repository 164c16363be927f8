// Pixels and blend modes of the raster library.
//
// A pixel is one 32-bit value holding A, R, G and B in this order from the
// top byte down: A << 24 | R << 16 | G << 8 | B. Colour channels are straight
// (not premultiplied by alpha), in bitmaps, in colours and in decoded images
// alike, so that a colour read back from a bitmap is the colour written there.
#pragma once

#include <cstdint>

typedef uint32_t LICE_pixel;

constexpr LICE_pixel LICE_RGBA(unsigned r, unsigned g, unsigned b, unsigned a) {
  return (LICE_pixel)((a & 0xffu) << 24 | (r & 0xffu) << 16 | (g & 0xffu) << 8 | (b & 0xffu));
}
constexpr unsigned LICE_GETA(LICE_pixel p) { return (p >> 24) & 0xffu; }
constexpr unsigned LICE_GETR(LICE_pixel p) { return (p >> 16) & 0xffu; }
constexpr unsigned LICE_GETG(LICE_pixel p) { return (p >> 8) & 0xffu; }
constexpr unsigned LICE_GETB(LICE_pixel p) { return p & 0xffu; }

// Blend modes. Every primitive takes a weight `alpha` (0..1) and one of these
// modes, optionally combined with LICE_BLIT_USE_ALPHA. Per channel, with the
// source s, the destination d and the effective weight w:
//   copy:         d + (s - d) * w
//   add:          min(255, d + s * w)
//   colour dodge: d + (min(255, d * 256 / (256 - s)) - d) * w
// The alpha channel is treated like the colour channels. With
// LICE_BLIT_USE_ALPHA the weight is further multiplied by the source's own
// alpha (the colour's for fills and text, each source pixel's for blits).
// Unknown mode values blend as copy.
constexpr int LICE_BLIT_MODE_COPY = 0x0;
constexpr int LICE_BLIT_MODE_ADD = 0x1;
constexpr int LICE_BLIT_MODE_DODGE = 0x2;
constexpr int LICE_BLIT_MODE_MASK = 0xff;
constexpr int LICE_BLIT_USE_ALPHA = 0x10000;
