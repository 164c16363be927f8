/*
 * Keeps a bitmap's pixels in a vector that resize() replaces with zeroed ones on every call, even
 * when the size stays the same.
 */
#include "platform/lice/Bitmap.h"

#include <new>

#include "platform/lice/BitmapLimits.h"

using lice_detail::sizeIsHoldable;

LICE_MemBitmap::LICE_MemBitmap(int width, int height) {
  resize(width, height);
}

bool LICE_MemBitmap::resize(int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (!sizeIsHoldable(width, height)) width = height = 0;
  const bool changed = width != m_width || height != m_height;
  try {
    // Swapping in a fresh vector also drops spare capacity left from a larger size.
    std::vector<LICE_pixel>(static_cast<size_t>(width) * height, 0u).swap(m_pixels);
  } catch (const std::bad_alloc&) {
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    width = height = 0;
  }
  m_width = width;
  m_height = height;
  return changed;
}
