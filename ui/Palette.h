// The fixed colours of the plug-in window and their brighter and darker
// variants. Kit colours (COLOR_BLACK, COLOR_WHITE, COLOR_TRANSPARENT) come
// from the kit.
#pragma once

#include "kit/IColor.h"

namespace gridlark {

// A unchanged; R, G and B each scaled and capped at 255, truncated.
IColor scaleColor(const IColor& color, double factor);
// A REAPER/Win32 colour value (red in bits 0-7, green 8-15, blue 16-23),
// opaque.
IColor toIColor(int nativeColor);

extern const IColor BLUE;
extern const IColor BLUE_BRIGHTER;
extern const IColor BLUE_DARKER;
extern const IColor DARK_GRAY;
extern const IColor DARK_GRAY_BRIGHTER;
extern const IColor DARK_GRAY_DARKER;
extern const IColor RED;
extern const IColor RED_DARKER;
extern const IColor GREEN;
extern const IColor GREEN_DARKER;
extern const IColor ORANGE;
extern const IColor ORANGE_DARKER;
extern const IColor PURPLE;
extern const IColor PURPLE_DARKER;
extern const IColor GRAY;
extern const IColor GRAY_DARKER;
extern const IColor WHITE_DARKER;

}  // namespace gridlark
