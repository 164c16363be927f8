/*
 * Decodes PNG data from memory or a file into a bitmap through libpng's simplified API. Both entry
 * points begin the read, which fills in the image's size. finishRead() then checks that size,
 * decodes into a temporary RGBA buffer, and only afterwards resizes and fills the target, so a
 * failed decode does not touch the caller's bitmap.
 */
#include "platform/lice/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Larger images than this are refused rather than allocated.
constexpr unsigned long long kMaxPixels = 1ULL << 28;

bool fitsBitmap(const png_image& image) {
  return image.width > 0 && image.height > 0 && image.width <= 0x7fffffffu &&
         image.height <= 0x7fffffffu &&
         static_cast<unsigned long long>(image.width) * image.height <= kMaxPixels;
}

// Finishes a started read into RGBA bytes and hands them over as pixels.
LICE_IBitmap* finishRead(png_image& image, LICE_IBitmap* into) {
  if (!fitsBitmap(image)) {
    png_image_free(&image);
    return nullptr;
  }
  // Asks libpng to convert whatever the file holds. It must be set before PNG_IMAGE_SIZE, which
  // depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba;
  try {
    rgba.resize(PNG_IMAGE_SIZE(image));
  } catch (const std::bad_alloc&) {
    png_image_free(&image);
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }

  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  std::unique_ptr<LICE_IBitmap> owned;
  LICE_IBitmap* bitmap = into;
  if (!bitmap) {
    owned = std::make_unique<LICE_MemBitmap>();
    bitmap = owned.get();
  }
  bitmap->resize(width, height);
  // A bitmap that cannot hold the size may end up empty, so this check must precede the copy.
  if (bitmap->getWidth() != width || bitmap->getHeight() != height) return nullptr;

  const png_byte* in = rgba.data();
  for (int y = 0; y < height; ++y) {
    LICE_pixel* out = bitmap->getBits() + static_cast<long long>(y) * bitmap->getRowSpan();
    for (int x = 0; x < width; ++x, in += 4) out[x] = LICE_RGBA(in[0], in[1], in[2], in[3]);
  }
  // Ownership passes to the caller; when `into` was given, there is nothing to release.
  owned.release();
  return bitmap;
}

}  // namespace

LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, size_t size, LICE_IBitmap* into) {
  if (!data || size == 0) return nullptr;
  png_image image{};
  // libpng refuses an image whose version is not set beforehand.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
  return finishRead(image, into);
}

LICE_IBitmap* LICE_LoadPNG(const char* path, LICE_IBitmap* into) {
  if (!path) return nullptr;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return nullptr;
  return finishRead(image, into);
}
