/*
 * Defines the window's fixed colours and derives their variants while the constants are
 * initialised. C++ leaves the order of such initialisation between source files open, so constants
 * elsewhere can't build on these values.
 */
#include "ui/Palette.h"

#include <algorithm>

namespace gridlark {

namespace {

constexpr double kDarker = 0.75;

// Truncates after the cap: 66 * 1.25 = 82.5 gives 82, and 214 * 1.2 = 256.8 gives 255.
int scaleChannel(int channel, double factor) { return static_cast<int>(std::min(255.0, channel * factor)); }

}  // namespace

IColor scaleColor(const IColor& color, double factor) {
  return IColor(color.A, scaleChannel(color.R, factor), scaleChannel(color.G, factor), scaleChannel(color.B, factor));
}

// Bits above 23 are masked away. 0xD69F2A gives red 42, green 159 and blue 214, the channels of
// BLUE.
IColor toIColor(int nativeColor) {
  return IColor(255, nativeColor & 0xff, (nativeColor >> 8) & 0xff, (nativeColor >> 16) & 0xff);
}

// Defined in this order on purpose: each variant is derived at load, after
// the colour it comes from.
const IColor BLUE(255, 42, 159, 214);
const IColor BLUE_BRIGHTER = scaleColor(BLUE, 1.2);
const IColor BLUE_DARKER = scaleColor(BLUE, kDarker);
const IColor DARK_GRAY(255, 66, 66, 66);
const IColor DARK_GRAY_BRIGHTER = scaleColor(DARK_GRAY, 1.25);
const IColor DARK_GRAY_DARKER = scaleColor(DARK_GRAY, kDarker);
const IColor RED(255, 204, 0, 0);
const IColor RED_DARKER = scaleColor(RED, kDarker);
const IColor GREEN(255, 119, 179, 0);
const IColor GREEN_DARKER = scaleColor(GREEN, kDarker);
const IColor ORANGE(255, 255, 136, 0);
const IColor ORANGE_DARKER = scaleColor(ORANGE, kDarker);
const IColor PURPLE(255, 153, 51, 204);
const IColor PURPLE_DARKER = scaleColor(PURPLE, kDarker);
const IColor GRAY(255, 136, 136, 136);
const IColor GRAY_DARKER = scaleColor(GRAY, kDarker);
const IColor WHITE_DARKER = scaleColor(IColor(255, 255, 255, 255), kDarker);

}  // namespace gridlark
