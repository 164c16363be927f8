/*
 * Lays out and paints UTF-8 text using glyph bitmaps and advances taken from a GlyphCache.
 * SetFromHFont has to succeed first, as it builds the cache that measuring and drawing depend on.
 * DrawText then decodes the text, splits it into lines, measures them, shortens them if asked, and
 * blends each glyph's coverage into the bitmap. Pixel positions are kept in 64 bits and narrowed
 * to int only once the clip box has confined them to the bitmap.
 */
#include "platform/lice/CachedFont.h"

#include "platform/lice/Blend.h"
#include "platform/lice/DrawnTextNote.h"
#include "platform/lice/GlyphCache.h"
#include "platform/lice/Surface.h"
#include "platform/lice/Utf8.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace lice_detail;

namespace {

struct TextLine {
  std::u32string chars;
  // DrawText fills this in after splitting, and endInEllipsis must keep it in step with chars,
  // because alignment and the background box rely on it.
  long long width = 0;
};

// Starts with one line, so empty text still counts as one line high and a trailing '\n' adds an
// empty one. With singleLine a '\n' is dropped, not replaced by a space: "a\nb" becomes "ab".
std::vector<TextLine> splitLines(const std::u32string& text, bool singleLine) {
  std::vector<TextLine> lines(1);
  for (char32_t c : text) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      if (!singleLine) lines.emplace_back();
      continue;
    }
    lines.back().chars.push_back(c);
  }
  return lines;
}

long long measure(GlyphCache& glyphs, const std::u32string& chars) {
  long long width = 0;
  for (char32_t c : chars) width += glyphs.glyph(c).advance;
  return width;
}

// Keeps the longest start of the line that fits with "..." after it.
void endInEllipsis(GlyphCache& glyphs, TextLine& line, long long available) {
  static const std::u32string kEllipsis = U"...";
  const long long ellipsisWidth = measure(glyphs, kEllipsis);
  size_t keep = 0;
  long long width = 0;
  // With 50 available, a 12-wide ellipsis and advances of 10, three characters stay: 30 + 12 fits,
  // while a fourth would need 52. When even the ellipsis is too wide, keep stays 0 and the line
  // still becomes "...".
  while (keep < line.chars.size()) {
    const int next = glyphs.glyph(line.chars[keep]).advance;
    if (width + next + ellipsisWidth > available) break;
    width += next;
    ++keep;
  }
  line.chars.resize(keep);
  line.chars += kEllipsis;
  line.width = width + ellipsisWidth;
}

struct ClipBox {
  long long left, top, right, bottom;  // right and bottom exclusive

  bool contains(long long x, long long y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The bitmap's bounds apply even with noClip, which keeps s.at within the pixels. A rect off the
// bitmap gives an empty or inverted box, in which contains and the fill loops find nothing.
ClipBox clipBoxFor(const Surface& s, const RECT& rect, bool noClip) {
  ClipBox box{0, 0, s.width, s.height};
  if (!noClip) {
    box.left = std::max<long long>(box.left, rect.left);
    box.top = std::max<long long>(box.top, rect.top);
    box.right = std::min<long long>(box.right, rect.right);
    box.bottom = std::min<long long>(box.bottom, rect.bottom);
  }
  return box;
}

void fillBox(const Surface& s, const ClipBox& clip, long long x, long long y, long long w, long long h,
             const Paint& paint) {
  const long long left = std::max(x, clip.left), right = std::min(x + w, clip.right);
  const long long top = std::max(y, clip.top), bottom = std::min(y + h, clip.bottom);
  for (long long row = top; row < bottom; ++row)
    for (long long col = left; col < right; ++col) paint.apply(s.at(int(col), int(row)));
}

void drawGlyph(const Surface& s, const ClipBox& clip, const Glyph& g, long long penX, long long baseline,
               const Paint& paint) {
  const long long x0 = penX + g.left;
  const long long y0 = baseline - g.top;
  for (int j = 0; j < g.rows; ++j) {
    for (int i = 0; i < g.width; ++i) {
      const uint8_t coverage = g.coverage[static_cast<size_t>(j) * g.width + i];
      if (!coverage || !clip.contains(x0 + i, y0 + j)) continue;
      LICE_pixel& p = s.at(int(x0 + i), int(y0 + j));
      if (coverage == 255) {
        paint.apply(p);
      } else {
        paint.apply(p, coverage / 255.0);
      }
    }
  }
}

// Serves both directions; centre wins if both flags are set. The offset goes negative when the
// content is larger than the room: 140 in 100 gives -20 when centred, so it overhangs equally on
// both sides.
long long alignedOffset(long long room, long long used, unsigned flags, unsigned centre, unsigned farEnd) {
  if (flags & centre) return (room - used) / 2;
  if (flags & farEnd) return room - used;
  return 0;
}

// The lines' boxes together, as far as the clip lets them show.
RECT shownArea(const std::vector<TextLine>& lines, const ClipBox& clip, const RECT& rect, long long blockTop,
               int lineHeight, unsigned flags) {
  const long long rectWidth = static_cast<long long>(rect.right) - rect.left;
  // Starting from the opposite edges leaves the area empty when no line has characters.
  long long left = clip.right, right = clip.left;
  for (const TextLine& line : lines) {
    if (line.chars.empty()) continue;
    const long long pen = rect.left + alignedOffset(rectWidth, line.width, flags, DT_CENTER, DT_RIGHT);
    left = std::min(left, pen);
    right = std::max(right, pen + line.width);
  }
  const long long top = blockTop, bottom = blockTop + static_cast<long long>(lines.size()) * lineHeight;
  // std::clamp requires low <= high, which an inverted clip box would break, hence the max.
  auto bounded = [](long long value, long long low, long long high) {
    return static_cast<LONG>(std::clamp(value, low, std::max(low, high)));
  };
  return RECT{bounded(left, clip.left, clip.right), bounded(top, clip.top, clip.bottom),
              bounded(right, clip.left, clip.right), bounded(bottom, clip.top, clip.bottom)};
}

std::string shownText(const std::vector<TextLine>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + encodeUtf8(lines[i].chars);
  return text;
}

}  // namespace

LICE_CachedFont::LICE_CachedFont() = default;

// Defined here because the header only forward-declares GlyphCache, and unique_ptr needs the
// complete type to delete it.
LICE_CachedFont::~LICE_CachedFont() {
  releaseFont();
}

void LICE_CachedFont::releaseFont() {
  m_glyphs.reset();
  if (m_ownsFont && m_hfont) DeleteObject(m_hfont);
  m_hfont = nullptr;
  m_ownsFont = false;
}

bool LICE_CachedFont::SetFromHFont(HFONT font, int flags) {
  releaseFont();
  if (!font) return false;
  // Stored before the checks below, so an owned font is still deleted by releaseFont when one of
  // them fails; IsValid is false meanwhile.
  m_hfont = font;
  m_ownsFont = (flags & LICE_FONT_FLAG_OWNS_HFONT) != 0;

  LOGFONT lf{};
  if (GetObject(font, sizeof lf, &lf) != static_cast<int>(sizeof lf)) return false;
  FontRequest request;
  // strnlen, since a face name may fill the whole array with no terminator.
  request.family.assign(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
  if (request.family.empty()) request.family = "DejaVu Sans";
  request.weight = lf.lfWeight > 0 ? std::clamp<int>(lf.lfWeight, 1, 1000) : 400;
  request.italic = lf.lfItalic != 0;
  const bool monochrome = lf.lfQuality == NONANTIALIASED_QUALITY;
  // A positive height is the cell height, a negative one the em size.
  auto glyphs = std::make_unique<GlyphCache>(request, static_cast<int>(lf.lfHeight), monochrome);
  // Only a usable cache is stored, so a non-null m_glyphs is all the other methods need to test.
  if (!glyphs->valid()) return false;
  m_glyphs = std::move(glyphs);
  return true;
}

bool LICE_CachedFont::IsValid() const {
  return m_glyphs != nullptr;
}

int LICE_CachedFont::GetLineHeight() const {
  return m_glyphs ? m_glyphs->lineHeight() : 0;
}

int LICE_CachedFont::DrawText(LICE_IBitmap* bitmap, const char* text, int length, RECT* rect,
                              unsigned flags) {
  if (!m_glyphs || !rect || !text) return 0;
  const size_t bytes = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  std::vector<TextLine> lines = splitLines(decodeUtf8(text, bytes), (flags & DT_SINGLELINE) != 0);
  long long widest = 0;
  for (TextLine& line : lines) {
    line.width = measure(*m_glyphs, line.chars);
    widest = std::max(widest, line.width);
  }
  const int lineHeight = m_glyphs->lineHeight();
  const long long blockHeight = static_cast<long long>(lines.size()) * lineHeight;
  const int result = static_cast<int>(std::min<long long>(blockHeight, 0x7fffffff));

  if (flags & DT_CALCRECT) {
    rect->right = static_cast<LONG>(std::min<long long>(rect->left + widest, 0x7fffffff));
    rect->bottom = static_cast<LONG>(std::min<long long>(rect->top + blockHeight, 0x7fffffff));
    return result;
  }

  const long long rectWidth = static_cast<long long>(rect->right) - rect->left;
  const long long rectHeight = static_cast<long long>(rect->bottom) - rect->top;
  // Shortening has to come before the note and the alignment, which both use the new widths; the
  // returned height is unaffected.
  if (flags & DT_END_ELLIPSIS) {
    for (TextLine& line : lines)
      if (line.width > rectWidth) endInEllipsis(*m_glyphs, line, rectWidth);
  }

  const Surface s(bitmap);
  if (s.empty()) return result;
  const ClipBox clip = clipBoxFor(s, *rect, (flags & DT_NOCLIP) != 0);
  const int colorMode = LICE_BLIT_MODE_COPY | ((flags & LICE_DT_USEFGALPHA) ? LICE_BLIT_USE_ALPHA : 0);
  const Paint ink(m_textColor, 1.0f, colorMode);
  const Paint background(m_bkColor, 1.0f, LICE_BLIT_MODE_COPY);

  // Two 20-pixel lines centred in a height of 100 start 30 below rect->top.
  const long long blockTop = rect->top + alignedOffset(rectHeight, blockHeight, flags, DT_VCENTER, DT_BOTTOM);
  // Must be built before the first pixel is painted, since it keeps a copy of the area to compare
  // against.
  DrawnTextNote note(bitmap, shownArea(lines, clip, *rect, blockTop, lineHeight, flags));
  long long lineTop = blockTop;
  for (const TextLine& line : lines) {
    long long pen = rect->left + alignedOffset(rectWidth, line.width, flags, DT_CENTER, DT_RIGHT);
    // Fills behind the line's own width only, and before its glyphs, which it would otherwise
    // cover.
    if (m_bkMode == OPAQUE) fillBox(s, clip, pen, lineTop, line.width, lineHeight, background);
    const long long baseline = lineTop + m_glyphs->ascent();
    for (char32_t c : line.chars) {
      const Glyph& g = m_glyphs->glyph(c);
      drawGlyph(s, clip, g, pen, baseline, ink);
      pen += g.advance;
    }
    lineTop += lineHeight;
  }
  if (note.active()) note.finish(shownText(lines));
  return result;
}
