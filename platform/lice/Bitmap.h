// Bitmaps of the raster library: 32-bit pixels (see Pixel.h), rows top down.
#pragma once

#include "platform/lice/Pixel.h"
#include "platform/win32/win32.h"

#include <vector>

class LICE_IBitmap {
public:
  virtual ~LICE_IBitmap() = default;

  virtual LICE_pixel* getBits() = 0;
  virtual const LICE_pixel* getBits() const = 0;
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
  // Distance between the starts of two rows, in pixels.
  virtual int getRowSpan() const = 0;
  // Gives the bitmap a new size; the pixels are then all 0 (transparent
  // black). A negative size counts as 0; a size too large to hold leaves an
  // empty bitmap. Returns true when the size changed.
  virtual bool resize(int width, int height) = 0;
  // The window-system drawing context showing these pixels, if any.
  virtual HDC getDC() const { return nullptr; }
};

// A bitmap held in ordinary memory.
class LICE_MemBitmap : public LICE_IBitmap {
public:
  LICE_MemBitmap(int width = 0, int height = 0);

  LICE_pixel* getBits() override { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  const LICE_pixel* getBits() const override { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  int getWidth() const override { return m_width; }
  int getHeight() const override { return m_height; }
  int getRowSpan() const override { return m_width; }
  bool resize(int width, int height) override;

private:
  std::vector<LICE_pixel> m_pixels;
  int m_width = 0;
  int m_height = 0;
};

// A bitmap that also owns a window-system drawing context over its pixels,
// so that a window can BitBlt from it. The context is made anew on resize;
// an empty bitmap has none.
class LICE_SysBitmap : public LICE_MemBitmap {
public:
  LICE_SysBitmap(int width = 0, int height = 0);
  ~LICE_SysBitmap() override;
  LICE_SysBitmap(const LICE_SysBitmap&) = delete;
  LICE_SysBitmap& operator=(const LICE_SysBitmap&) = delete;

  bool resize(int width, int height) override;
  HDC getDC() const override { return m_dc; }

#if defined(_WIN32)
  // On Windows the pixels are those of a top-down 32-bit DIB section, which
  // GDI and the raster library share; the memory bitmap underneath stays empty.
  LICE_pixel* getBits() override { return m_bits; }
  const LICE_pixel* getBits() const override { return m_bits; }
  int getWidth() const override { return m_width; }
  int getHeight() const override { return m_height; }
  int getRowSpan() const override { return m_width; }
#endif

private:
  void recreateDC();

  HDC m_dc = nullptr;
#if defined(_WIN32)
  void releaseDib();

  HBITMAP m_dib = nullptr;
  HGDIOBJ m_previousBitmap = nullptr;
  LICE_pixel* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
#endif
};
