// The colour a slot button shows for its item, and the text colour that
// stays readable on it.
#pragma once

#include "kit/IColor.h"

namespace gridlark {

// REAPER's displayed colour of an item: 0 (no custom colour) gives a fully
// transparent colour and white text; any other value its opaque colour and
// black text on light colours, white text on dark ones.
IColor itemColorFromNative(int nativeColor, IColor& textColor);

}  // namespace gridlark
