// Text drawing with fonts described by window-system font objects.
#pragma once

#include "platform/lice/Bitmap.h"

#include <memory>

// DrawText format flags: the window system's DT_ flags (DT_LEFT, DT_CENTER,
// DT_RIGHT, DT_TOP, DT_VCENTER, DT_BOTTOM, DT_SINGLELINE, DT_NOCLIP,
// DT_CALCRECT, DT_END_ELLIPSIS), plus this one of our own:
// paint the text colour weighted by its alpha (otherwise the text is opaque).
constexpr unsigned LICE_DT_USEFGALPHA = 0x80000000u;

// SetFromHFont flags.
constexpr int LICE_FONT_FLAG_OWNS_HFONT = 0x1;    // delete the font object with this font
constexpr int LICE_FONT_FLAG_FORCE_NATIVE = 0x2;  // accepted; text is always rendered natively

namespace lice_detail {
class GlyphCache;
}

// A font whose glyphs are rendered once and kept. It takes the face name,
// height, weight, italic flag and quality of a window-system font object;
// fontconfig picks the installed face that serves the name best. Text is
// UTF-8 and always horizontal (escapement and orientation are not applied).
//
// Making and destroying fonts is safe from any thread; drawing with one font
// happens on one thread at a time.
class LICE_CachedFont {
public:
  LICE_CachedFont();
  ~LICE_CachedFont();
  LICE_CachedFont(const LICE_CachedFont&) = delete;
  LICE_CachedFont& operator=(const LICE_CachedFont&) = delete;

  // Returns false when the font object cannot be read or no face opens.
  bool SetFromHFont(HFONT font, int flags = 0);
  HFONT GetHFont() const { return m_hfont; }
  bool IsValid() const;

  void SetTextColor(LICE_pixel color) { m_textColor = color; }
  LICE_pixel GetTextColor() const { return m_textColor; }
  void SetBkColor(LICE_pixel color) { m_bkColor = color; }
  LICE_pixel GetBkColor() const { return m_bkColor; }
  // TRANSPARENT (the default) or OPAQUE, which fills behind each line.
  void SetBkMode(int mode) { m_bkMode = mode; }
  int GetBkMode() const { return m_bkMode; }

  int GetLineHeight() const;

  // Draws `length` bytes of text (-1: up to the terminating zero) into `rect`
  // of the bitmap. Lines break at '\n' (unless DT_SINGLELINE); each line is
  // placed horizontally by DT_LEFT/DT_CENTER/DT_RIGHT, the block of lines
  // vertically by DT_TOP/DT_VCENTER/DT_BOTTOM. DT_END_ELLIPSIS ends a line
  // too wide for the rectangle in "..."; without DT_NOCLIP nothing is drawn
  // outside the rectangle. With DT_CALCRECT nothing is drawn: the rectangle's
  // right and bottom become left and top plus the text's width and height
  // (the bitmap may then be null). Returns the text's height in pixels.
  int DrawText(LICE_IBitmap* bitmap, const char* text, int length, RECT* rect, unsigned flags);

private:
  void releaseFont();

  std::unique_ptr<lice_detail::GlyphCache> m_glyphs;
  HFONT m_hfont = nullptr;
  bool m_ownsFont = false;
  LICE_pixel m_textColor = LICE_RGBA(0, 0, 0, 255);
  LICE_pixel m_bkColor = LICE_RGBA(255, 255, 255, 255);
  int m_bkMode = TRANSPARENT;
};
