#include "platform/lice/Bitmap.h"

LICE_SysBitmap::LICE_SysBitmap(int width, int height) : LICE_MemBitmap(width, height) {
  recreateDC();
}

LICE_SysBitmap::~LICE_SysBitmap() {
  if (m_dc) Win32DeletePixelDC(m_dc);
}

bool LICE_SysBitmap::resize(int width, int height) {
  const bool changed = LICE_MemBitmap::resize(width, height);
  // The pixel buffer moves on every resize, so the context must follow it.
  recreateDC();
  return changed;
}

void LICE_SysBitmap::recreateDC() {
  if (m_dc) Win32DeletePixelDC(m_dc);
  m_dc = nullptr;
  if (getBits()) m_dc = Win32CreatePixelDC(getBits(), getWidth(), getHeight(), getRowSpan());
}
