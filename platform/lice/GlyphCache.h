// Rendered glyphs of one face at one size (internal to the library).
#pragma once

#include "platform/lice/FontFile.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lice_detail {

struct Glyph {
  int left = 0;     // from the pen to the first column
  int top = 0;      // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  int advance = 0;  // pen movement in whole pixels
  std::vector<uint8_t> coverage;  // width x rows, 0..255
};

class GlyphCache {
public:
  // cellHeight > 0: ascent plus descent in pixels; < 0: the em size.
  GlyphCache(const FontRequest& request, int cellHeight, bool monochrome);

  bool valid() const { return m_face.get() != nullptr; }
  int ascent() const { return m_ascent; }
  int lineHeight() const { return m_ascent + m_descent; }
  // The glyph of a code point, rendered on first use.
  const Glyph& glyph(char32_t code);

private:
  Glyph render(char32_t code) const;

  FontFace m_face;
  bool m_monochrome;
  int m_ascent = 0;
  int m_descent = 0;
  std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace lice_detail
