// System bitmaps on Windows: a DIB section selected into a memory context.
#include "platform/lice/Bitmap.h"
#include "platform/lice/BitmapLimits.h"

LICE_SysBitmap::LICE_SysBitmap(int width, int height) { resize(width, height); }

LICE_SysBitmap::~LICE_SysBitmap() { releaseDib(); }

bool LICE_SysBitmap::resize(int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (!lice_detail::sizeIsHoldable(width, height)) width = height = 0;
  const bool changed = width != m_width || height != m_height;
  m_width = width;
  m_height = height;
  recreateDC();
  return changed;
}

void LICE_SysBitmap::recreateDC() {
  releaseDib();
  if (m_width == 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = m_width;
  info.bmiHeader.biHeight = -m_height;  // negative: rows top down, as the raster library keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_dc = CreateCompatibleDC(nullptr);
  m_dib = m_dc ? CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (!m_dib || !bits) {
    // Out of GDI resources: an empty bitmap, as when memory runs out.
    releaseDib();
    m_width = m_height = 0;
    return;
  }
  m_previousBitmap = SelectObject(m_dc, m_dib);
  m_bits = static_cast<LICE_pixel*>(bits);  // a fresh DIB section is all zero
}

void LICE_SysBitmap::releaseDib() {
  if (m_dc && m_previousBitmap) SelectObject(m_dc, m_previousBitmap);
  if (m_dib) DeleteObject(m_dib);
  if (m_dc) DeleteDC(m_dc);
  m_dc = nullptr;
  m_dib = nullptr;
  m_previousBitmap = nullptr;
  m_bits = nullptr;
}
