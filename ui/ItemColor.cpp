/*
 * Turns a native colour into a button's fill and picks the contrasting text colour from its
 * weighted brightness.
 */
#include "ui/ItemColor.h"

#include "ui/Palette.h"

namespace gridlark {

namespace {

double luminance(const IColor& color) { return 0.587 * color.G + 0.299 * color.R + 0.114 * color.B; }

}  // namespace

IColor itemColorFromNative(int nativeColor, IColor& textColor) {
  if (nativeColor == 0) {
    textColor = COLOR_WHITE;
    return COLOR_TRANSPARENT;
  }
  const IColor color = toIColor(nativeColor);
  // Pure green weighs about 150 and gets black text; pure red weighs about 76 and gets white.
  textColor = luminance(color) > 127 ? COLOR_BLACK : COLOR_WHITE;
  return color;
}

}  // namespace gridlark
