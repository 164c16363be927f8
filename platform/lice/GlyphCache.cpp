/*
 * Turns code points into 8-bit coverage maps with FreeType, for one face at one pixel size, and
 * keeps each result. The constructor fixes the size and the vertical metrics; glyph() then looks
 * in the map and calls render() only on a miss. Without a face the metrics stay 0 and glyphs come
 * back empty.
 */
#include "platform/lice/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lice_detail {

namespace {

// The em size that gives a cell (ascent plus descent) of the wanted height.
int emForCellHeight(FT_Face face, int cellHeight) {
  const int designCell = face->ascender - face->descender;
  if (!FT_IS_SCALABLE(face) || designCell <= 0) return cellHeight;
  // The descender is negative below the baseline. With ascender 1900, descender -500 and 2048
  // units per em, a 24-pixel cell gives 24 * 2048 / 2400 = 20.48, so an em of 20.
  const double em = double(cellHeight) * face->units_per_EM / designCell;
  return std::max(1, static_cast<int>(std::lround(em)));
}

int fromFixed26_6(FT_Pos v) {
  return static_cast<int>((v + 32) >> 6);
}

}  // namespace

GlyphCache::GlyphCache(const FontRequest& request, int cellHeight, bool monochrome)
    : m_face(request), m_monochrome(monochrome) {
  FT_Face face = m_face.get();
  if (!face) return;
  // Sizes are capped far above any window's needs (and away from overflow).
  constexpr int kLargest = 4096;
  if (cellHeight == 0) cellHeight = 13;
  cellHeight = std::clamp(cellHeight, -kLargest, kLargest);
  const int em = cellHeight > 0 ? emForCellHeight(face, cellHeight) : -cellHeight;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
  // Both metrics round up, so a partly covered pixel row still counts.
  m_ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  m_descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
}

const Glyph& GlyphCache::glyph(char32_t code) {
  auto found = m_glyphs.find(code);
  if (found != m_glyphs.end()) return found->second;
  // Failed glyphs are stored too and not retried. References into an unordered_map survive later
  // insertions.
  return m_glyphs.emplace(code, render(code)).first->second;
}

Glyph GlyphCache::render(char32_t code) const {
  Glyph g;
  FT_Face face = m_face.get();
  if (!face) return g;
  const FT_Int32 load = FT_LOAD_DEFAULT | (m_monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  if (FT_Load_Char(face, code, load) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  g.advance = fromFixed26_6(slot->advance.x);
  if (FT_Render_Glyph(slot, m_monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;

  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.rows = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
  for (int y = 0; y < g.rows; ++y) {
    const unsigned char* src = bm.buffer + static_cast<long>(y) * bm.pitch;
    uint8_t* dst = g.coverage.data() + static_cast<size_t>(y) * g.width;
    for (int x = 0; x < g.width; ++x) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Mono bitmaps pack eight pixels per byte, highest bit first: x = 10 tests mask 0x20 of
        // byte 1.
        dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else {
        dst[x] = src[x];
      }
    }
  }
  return g;
}

}  // namespace lice_detail
