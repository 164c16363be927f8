// A text style: face, size, colours, weight, alignment and rendering quality,
// with the font made for it on first use.
#pragma once

#include "kit/IColor.h"

#include <cstring>

class LICE_CachedFont;

struct IText {
  enum EStyle { kStyleNormal = 0, kStyleBold, kStyleItalic };
  enum EAlign { kAlignNear = 0, kAlignCenter, kAlignFar };
  enum EQuality { kQualityDefault = 0, kQualityNonAntiAliased, kQualityAntiAliased, kQualityClearType };

  static constexpr int kFontNameSize = 32;

  char mFont[kFontNameSize] = "Verdana";
  int mSize = 12;
  IColor mColor = COLOR_BLACK;
  IColor mTextEntryBGColor = COLOR_WHITE;
  IColor mTextEntryFGColor = COLOR_BLACK;
  int mStyle = kStyleNormal;
  int mAlign = kAlignCenter;
  int mOrientation = 0;  // degrees, counter-clockwise
  int mQuality = kQualityDefault;
  LICE_CachedFont* mCached = nullptr;  // owned by the font cache

  IText() = default;
  explicit IText(int size, const IColor& color = COLOR_BLACK, const char* font = nullptr, int style = kStyleNormal,
                 int align = kAlignCenter, int orientation = 0, int quality = kQualityDefault)
      : mSize(size), mColor(color), mStyle(style), mAlign(align), mOrientation(orientation), mQuality(quality) {
    if (font) SetFont(font);
  }

  void SetFont(const char* font) {
    std::strncpy(mFont, font ? font : "", kFontNameSize - 1);
    mFont[kFontNameSize - 1] = '\0';
    mCached = nullptr;
  }
};
