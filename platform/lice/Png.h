// PNG images. Decoded pixels have straight (not premultiplied) alpha, like
// every bitmap of this library, so a decoded image blits with
// LICE_BLIT_USE_ALPHA as it was painted.
#pragma once

#include "platform/lice/Bitmap.h"

#include <cstddef>

// Decodes into `into` (resized to the image) when given, else into a new
// LICE_MemBitmap that the caller owns. Returns null when the bytes are not a
// readable PNG image; `into` is then left as it was.
LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, size_t size, LICE_IBitmap* into = nullptr);
LICE_IBitmap* LICE_LoadPNG(const char* path, LICE_IBitmap* into = nullptr);

// Writes the bitmap as an 8-bit RGBA image (RGB when wantAlpha is false).
// Returns false when the bitmap is empty or the file cannot be written.
bool LICE_WritePNG(const char* path, const LICE_IBitmap* bitmap, bool wantAlpha = true);
