// Drawing primitives, text and bitmaps of the graphics surface.
#include "kit/GraphicsCaches.h"
#include "kit/IGraphics.h"
#include "platform/lice/lice.h"

#include <algorithm>
#include <cstring>

namespace {

LICE_pixel LiceColor(const IColor& color) {
  return LICE_RGBA(static_cast<unsigned>(color.R), static_cast<unsigned>(color.G), static_cast<unsigned>(color.B),
                   static_cast<unsigned>(color.A));
}

// No blend means full weight. The drawing calls that take an optional blend pass it through here
// and LiceMode, so a null blend needs no special case in them.
float LiceWeight(const IChannelBlend* blend) { return blend ? blend->mWeight : 1.0f; }

// Turns a blend into LICE flags. No blend, and a method without its own case, both give a plain
// copy that respects the source's alpha. Clobber is the one choice without LICE_BLIT_USE_ALPHA: it
// overwrites the target whatever the alpha says.
int LiceMode(const IChannelBlend* blend) {
  if (!blend) return LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA;
  switch (blend->mMethod) {
    case IChannelBlend::kBlendClobber:
      return LICE_BLIT_MODE_COPY;
    case IChannelBlend::kBlendAdd:
      return LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA;
    case IChannelBlend::kBlendColorDodge:
      return LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA;
    default:
      return LICE_BLIT_MODE_COPY | LICE_BLIT_USE_ALPHA;
  }
}

// A value without its own case gets a font with no smoothing.
int FontQuality(int quality) {
  switch (quality) {
    case IText::kQualityDefault:
      return DEFAULT_QUALITY;
    case IText::kQualityClearType:
      return CLEARTYPE_QUALITY;
    case IText::kQualityAntiAliased:
      return ANTIALIASED_QUALITY;
    default:
      return NONANTIALIASED_QUALITY;
  }
}

// The cached font for the style, made on first use; null when the window
// system cannot make the font.
LICE_CachedFont* CacheFont(IText& text) {
  kit::FontKey key;
  key.size = text.mSize;
  key.orientation = text.mOrientation;
  key.style = text.mStyle;
  // At most one byte less than the buffer is copied, so a long face name never fills the last byte
  // of the key.
  std::strncpy(key.face, text.mFont, sizeof key.face - 1);
  kit::FontCache& cache = kit::FontCache::Instance();
  LICE_CachedFont* font = cache.Find(key);
  if (!font) {
    // CreateFontA counts angles in tenths of a degree, so an mOrientation of 90 is passed as 900.
    // Escapement and orientation get the same value, which turns the line and its letters
    // together.
    HFONT hfont = CreateFontA(text.mSize, 0, text.mOrientation * 10, text.mOrientation * 10,
                              text.mStyle == IText::kStyleBold ? FW_BOLD : FW_NORMAL,
                              text.mStyle == IText::kStyleItalic ? TRUE : FALSE, FALSE, FALSE, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, static_cast<DWORD>(FontQuality(text.mQuality)),
                              DEFAULT_PITCH, text.mFont);
    if (!hfont) return nullptr;
    font = new LICE_CachedFont;
    // With LICE_FONT_FLAG_OWNS_HFONT the font object takes charge of the Windows handle, so
    // nothing here deletes hfont after a success.
    if (!font->SetFromHFont(hfont, LICE_FONT_FLAG_OWNS_HFONT | LICE_FONT_FLAG_FORCE_NATIVE)) {
      delete font;
      return nullptr;
    }
    cache.Add(key, font);
  }
  // Kept in the text so that DrawIText skips the lookup next time. A later change to size, face,
  // style or orientation therefore shows only once mCached is null again.
  text.mCached = font;
  return font;
}

}  // namespace

bool IGraphics::FillIRect(const IColor& color, const IRect& rect, const IChannelBlend* blend) {
  LICE_FillRect(mDrawBitmap.get(), rect.L, rect.T, rect.W(), rect.H(), LiceColor(color), LiceWeight(blend),
                LiceMode(blend));
  return true;
}

// Builds the shape from a full-height middle, two side strips between the corners, and four corner
// circles. With w 100, h 40 and r 10 the middle is 80 wide, and each strip is 10 wide and 20 high.
// The radius must not exceed half the shorter side, or the strip and middle sizes turn negative.
bool IGraphics::FillRoundRect(const IColor& color, const IRect& rect, const IChannelBlend* blend, int cornerRadius,
                              bool antiAlias) {
  LICE_IBitmap* bitmap = mDrawBitmap.get();
  const LICE_pixel pixel = LiceColor(color);
  const float weight = LiceWeight(blend);
  const int mode = LiceMode(blend);
  const int x = rect.L, y = rect.T, w = rect.W(), h = rect.H(), r = cornerRadius;
  LICE_FillRect(bitmap, x + r, y, w - 2 * r, h, pixel, weight, mode);
  LICE_FillRect(bitmap, x, y + r, r, h - 2 * r, pixel, weight, mode);
  LICE_FillRect(bitmap, x + w - r, y + r, r, h - 2 * r, pixel, weight, mode);
  const float fr = static_cast<float>(r);
  LICE_FillCircle(bitmap, static_cast<float>(x + r), static_cast<float>(y + r), fr, pixel, weight, mode, antiAlias);
  // The extra 1 keeps the circle inside the last pixel column and row. With x 0, w 100 and r 10
  // the centre is at 89, so the circle reaches 99, the last column.
  LICE_FillCircle(bitmap, static_cast<float>(x + w - r - 1), static_cast<float>(y + h - r - 1), fr, pixel, weight,
                  mode, antiAlias);
  LICE_FillCircle(bitmap, static_cast<float>(x + w - r - 1), static_cast<float>(y + r), fr, pixel, weight, mode,
                  antiAlias);
  LICE_FillCircle(bitmap, static_cast<float>(x + r), static_cast<float>(y + h - r - 1), fr, pixel, weight, mode,
                  antiAlias);
  return true;
}

// Draws four separate opaque lines. The right and bottom ones lie on R and B themselves, and the
// colour's alpha is not used for blending.
bool IGraphics::DrawRect(const IColor& color, const IRect& rect) {
  LICE_IBitmap* bitmap = mDrawBitmap.get();
  const LICE_pixel pixel = LiceColor(color);
  const float l = static_cast<float>(rect.L), t = static_cast<float>(rect.T);
  const float r = static_cast<float>(rect.R), b = static_cast<float>(rect.B);
  LICE_Line(bitmap, l, t, r, t, pixel, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(bitmap, l, b, r, b, pixel, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(bitmap, l, t, l, b, pixel, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(bitmap, r, t, r, b, pixel, 1.0f, LICE_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::DrawLine(const IColor& color, float x1, float y1, float x2, float y2, const IChannelBlend* blend,
                         bool antiAlias) {
  // Casting to int and back drops the fraction, so the ends sit on whole pixels: 10.9 becomes 10.
  LICE_Line(mDrawBitmap.get(), static_cast<float>(static_cast<int>(x1)), static_cast<float>(static_cast<int>(y1)),
            static_cast<float>(static_cast<int>(x2)), static_cast<float>(static_cast<int>(y2)), LiceColor(color),
            LiceWeight(blend), LiceMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawVerticalLine(const IColor& color, int x, int y1, int y2) {
  LICE_Line(mDrawBitmap.get(), static_cast<float>(x), static_cast<float>(y1), static_cast<float>(x),
            static_cast<float>(y2), LiceColor(color), 1.0f, LICE_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::FillTriangle(const IColor& color, int x1, int y1, int x2, int y2, int x3, int y3,
                             const IChannelBlend* blend) {
  LICE_FillTriangle(mDrawBitmap.get(), x1, y1, x2, y2, x3, y3, LiceColor(color), LiceWeight(blend), LiceMode(blend));
  return true;
}

bool IGraphics::FillCircle(const IColor& color, int cx, int cy, float r, const IChannelBlend* blend, bool antiAlias) {
  LICE_FillCircle(mDrawBitmap.get(), static_cast<float>(cx), static_cast<float>(cy), r, LiceColor(color),
                  LiceWeight(blend), LiceMode(blend), antiAlias);
  return true;
}

// Frames count from 1, and a frame of 1 or less shows the first. The frames lie side by side or
// one below the other in a single image, and only the part of dest inside mDrawRECT is painted.
bool IGraphics::DrawBitmap(const IBitmap& bitmap, const IRect& dest, int frame, const IChannelBlend* blend) {
  // An image that could not be loaded leaves its place as it is.
  if (!bitmap.mData) return true;
  const int frames = bitmap.Frames();
  int srcX = 0, srcY = 0;
  if (frames > 1 && frame > 1) {
    if (bitmap.mFramesAreHorizontal) {
      srcX = static_cast<int>(0.5 + static_cast<double>(bitmap.W) * (frame - 1) / frames);
    } else {
      // The 0.5 rounds to the nearest pixel when the height does not divide evenly. With H 400 and
      // 4 frames, frame 3 starts at 400 * 2 / 4 = 200; with H 101 it starts at 51, from 50.5.
      srcY = static_cast<int>(0.5 + static_cast<double>(bitmap.H) * (frame - 1) / frames);
    }
  }
  const IRect r = dest.Intersect(mDrawRECT);
  // Clipping the target must move the source by the same amount, or the image would slide as the
  // clip changes. If dest.L is 10 and the drawn area starts at 30, the copy begins 20 pixels
  // further into the frame.
  srcX += r.L - dest.L;
  srcY += r.T - dest.T;
  LICE_Blit(mDrawBitmap.get(), bitmap.mData, r.L, r.T, srcX, srcY, r.W(), r.H(), LiceWeight(blend), LiceMode(blend));
  return true;
}

// Draws the text, or with measure set draws nothing and shrinks or grows rect to fit it. Empty or
// null text succeeds and leaves rect alone, also when measuring. The result is false only when no
// font can be made.
bool IGraphics::DrawIText(IText& text, const char* str, IRect& rect, bool measure) {
  if (!str || str[0] == '\0') return true;
  LICE_CachedFont* font = text.mCached ? text.mCached : CacheFont(text);
  if (!font) return false;
  // Set before each use because texts of the same style share one cached font, and colour is not
  // part of the cache key.
  font->SetTextColor(LiceColor(text.mColor));
  unsigned flags = DT_NOCLIP;
  if (text.mColor.A < 255) flags |= LICE_DT_USEFGALPHA;
  switch (text.mAlign) {
    case IText::kAlignNear:
      flags |= DT_LEFT;
      break;
    case IText::kAlignCenter:
      flags |= DT_CENTER;
      break;
    default:
      flags |= DT_RIGHT;
      break;
  }
  if (!measure) {
    RECT r{rect.L, rect.T, rect.R, rect.B};
    // Text too wide for the rectangle ends in an ellipsis. Measuring leaves this flag out, as it
    // wants the full extent.
    font->DrawText(mDrawBitmap.get(), str, -1, &r, flags | DT_END_ELLIPSIS);
    return true;
  }
  RECT extent{0, 0, 0, 0};
  // DT_CALCRECT only fills in the extent, so no target bitmap is needed.
  font->DrawText(nullptr, str, -1, &extent, flags | DT_CALCRECT);
  const int w = extent.right - extent.left;
  const int h = extent.bottom - extent.top;
  // The edge or middle that the text is aligned to stays put, and the other sides move. Centred
  // text 31 wide in a rectangle whose MW() is 50 gets L = 50 - 15 = 35 and R = 66. The top stays
  // in every case, and the bottom follows from the height.
  switch (text.mAlign) {
    case IText::kAlignNear:
      rect.R = rect.L + w;
      break;
    case IText::kAlignCenter:
      rect.L = static_cast<int>(rect.MW()) - w / 2;
      rect.R = rect.L + w;
      break;
    default:
      rect.L = rect.R - w;
      rect.R = rect.L + w;
      break;
  }
  rect.B = rect.T + h;
  return true;
}

IBitmap IGraphics::LoadIBitmap(int id, const char* name, int nStates, bool framesAreHorizontal) {
  kit::BitmapCache& cache = kit::BitmapCache::Instance();
  // The cache is keyed by id alone, so the name matters only when the id is not found there.
  // Bitmaps loaded under one id share the same pixels.
  LICE_IBitmap* bitmap = cache.Find(id);
  if (!bitmap) {
    bitmap = OSLoadBitmap(id, name);
    cache.Add(id, bitmap);
  }
  // A failed load still yields an IBitmap, with no pixels and zero size, which DrawBitmap accepts
  // and skips. Callers need no check of their own.
  if (!bitmap) return IBitmap(nullptr, 0, 0, nStates, framesAreHorizontal);
  return IBitmap(bitmap, bitmap->getWidth(), bitmap->getHeight(), nStates, framesAreHorizontal);
}
