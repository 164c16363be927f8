// Copying pixels between bitmaps.
#pragma once

#include "platform/lice/Bitmap.h"

// Blends the srcw x srch pixels of `src` from (srcx, srcy) onto `dest` at
// (dstx, dsty), with weight `alpha` (0..1) and a blend mode (see Pixel.h);
// with LICE_BLIT_USE_ALPHA each source pixel's alpha scales the weight too.
// Both rectangles are clipped to their bitmaps, each clip moving the other
// side along, so a pixel lands only where it would have without clipping.
// Blitting a bitmap onto itself works even when the rectangles overlap.
void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy,
               int srcw, int srch, float alpha = 1.0f, int mode = LICE_BLIT_MODE_COPY);

// The whole of `src` onto `dest` at (dstx, dsty).
void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstx, int dsty, float alpha = 1.0f,
               int mode = LICE_BLIT_MODE_COPY);
