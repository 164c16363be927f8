/*
 * Packs a bitmap's pixels into one contiguous byte buffer, three or four bytes each, and has
 * libpng write that buffer to a file.
 */
#include "platform/lice/Png.h"

#include <png.h>

#include <vector>

bool LICE_WritePNG(const char* path, const LICE_IBitmap* bitmap, bool wantAlpha) {
  if (!path || !bitmap || !bitmap->getBits() || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0)
    return false;
  const int width = bitmap->getWidth();
  const int height = bitmap->getHeight();
  const int channels = wantAlpha ? 4 : 3;

  std::vector<png_byte> bytes(static_cast<size_t>(width) * height * channels);
  png_byte* out = bytes.data();
  for (int y = 0; y < height; ++y) {
    // Rows are found by the row span, while the output has no gaps between rows. With alpha, pixel
    // 0x80102030 becomes the bytes 10 20 30 80.
    const LICE_pixel* row = bitmap->getBits() + static_cast<long long>(y) * bitmap->getRowSpan();
    for (int x = 0; x < width; ++x) {
      *out++ = static_cast<png_byte>(LICE_GETR(row[x]));
      *out++ = static_cast<png_byte>(LICE_GETG(row[x]));
      *out++ = static_cast<png_byte>(LICE_GETB(row[x]));
      if (wantAlpha) *out++ = static_cast<png_byte>(LICE_GETA(row[x]));
    }
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  // Must agree with `channels`, since libpng derives the row length from the format when the
  // stride is 0.
  image.format = wantAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const bool ok = png_image_write_to_file(&image, path, 0, bytes.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}
