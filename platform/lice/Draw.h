// Drawing primitives. Every one is clipped to its bitmap: no coordinates,
// however far out, negative or huge, make it write outside. A null bitmap
// draws nothing. Pixel (x, y) is the square whose centre is the point
// (x, y); `alpha` is the weight (0..1) and `mode` a blend mode with
// optional flags (see Pixel.h).
#pragma once

#include "platform/lice/Bitmap.h"

void LICE_Clear(LICE_IBitmap* bitmap, LICE_pixel color);

// The pixel at (x, y), or 0 outside the bitmap.
LICE_pixel LICE_GetPixel(const LICE_IBitmap* bitmap, int x, int y);
void LICE_PutPixel(LICE_IBitmap* bitmap, int x, int y, LICE_pixel color, float alpha = 1.0f,
                   int mode = LICE_BLIT_MODE_COPY);

// Fills the w x h pixels from (x, y); nothing when w or h is 0 or less.
void LICE_FillRect(LICE_IBitmap* bitmap, int x, int y, int w, int h, LICE_pixel color,
                   float alpha = 1.0f, int mode = LICE_BLIT_MODE_COPY);

// A one-pixel line from (x1, y1) to (x2, y2), both ends included. Anti-aliased
// lines spread each step over the two nearest pixels across the line.
void LICE_Line(LICE_IBitmap* bitmap, float x1, float y1, float x2, float y2, LICE_pixel color,
               float alpha = 1.0f, int mode = LICE_BLIT_MODE_COPY, bool antialias = false);

// Fills every pixel whose centre lies inside the triangle or on its edges.
void LICE_FillTriangle(LICE_IBitmap* bitmap, int x1, int y1, int x2, int y2, int x3, int y3,
                       LICE_pixel color, float alpha = 1.0f, int mode = LICE_BLIT_MODE_COPY);

// Fills the disc of radius r around (cx, cy): the pixels whose centres lie
// within r, or, anti-aliased, each pixel by how much of it the disc covers.
// A radius of 0 or less draws nothing.
void LICE_FillCircle(LICE_IBitmap* bitmap, float cx, float cy, float r, LICE_pixel color,
                     float alpha = 1.0f, int mode = LICE_BLIT_MODE_COPY, bool antialias = false);
