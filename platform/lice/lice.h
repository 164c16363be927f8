// The raster library: bitmaps, drawing primitives, blits, text and PNG images.
#pragma once

#include "platform/lice/Bitmap.h"
#include "platform/lice/Blit.h"
#include "platform/lice/CachedFont.h"
#include "platform/lice/Draw.h"
#include "platform/lice/Pixel.h"
#include "platform/lice/Png.h"
