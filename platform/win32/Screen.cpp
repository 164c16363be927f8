/*
 * Reads back what a window shows, as a single pixel, a PNG file or a list of texts. Child windows
 * have no pixels of their own here: each function finds the top-level window, calls ensureSurface
 * before touching its surface, and shifts client coordinates by the window's origin on that
 * surface. Only the visible part of the client area counts. The window state is read under the
 * guard.
 */
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/win32/DrawnText.h"
#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

// The window's client area as it shows on the screen, row by row.
bool copyClientPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) return false;
  auto top = findWindow(topLevelOf(hwnd));
  ensureSurface(*top);
  width = window->rect.right - window->rect.left;
  height = window->rect.bottom - window->rect.top;
  // Starts as opaque black, which remains wherever the window is hidden or lies off the surface.
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  const POINT origin = surfaceOrigin(*window);
  const RECT visible = visibleClientRect(*window);
  for (int y = visible.top; y < visible.bottom; ++y) {
    for (int x = visible.left; x < visible.right; ++x) {
      // With the origin at (30, 20), client pixel (5, 5) is read from surface pixel (35, 25).
      const int sx = x + origin.x;
      const int sy = y + origin.y;
      if (sx < 0 || sy < 0 || sx >= top->surfaceWidth || sy >= top->surfaceHeight) continue;
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          top->surface[static_cast<size_t>(sy) * static_cast<size_t>(top->surfaceWidth) + static_cast<size_t>(sx)];
    }
  }
  return true;
}

bool writeRgbPng(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  // Declared before setjmp, so that a jump back on an error does not skip the vector's
  // construction or destruction.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // libpng reports errors by jumping back to this point, so this branch cleans up for every
  // failing png call below it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      // Alpha is dropped and the rest is stored as red, green, blue: 0xFF336699 becomes the bytes
      // 33, 66, 99.
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>((argb >> 16) & 0xFF);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((argb >> 8) & 0xFF);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(argb & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so a failure here fails the whole save.
  return std::fclose(file) == 0;
}

}  // namespace

}  // namespace win32sim

using namespace win32sim;

uint32_t Win32ReadScreenPixel(HWND hwnd, int x, int y) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) return 0;
  const RECT visible = visibleClientRect(*window);
  // Zero is the answer for an unknown window and for a point outside the visible part alike.
  if (!PtInRect(&visible, POINT{x, y})) return 0;
  auto top = findWindow(topLevelOf(hwnd));
  ensureSurface(*top);
  const POINT origin = surfaceOrigin(*window);
  const int sx = x + origin.x;
  const int sy = y + origin.y;
  if (sx < 0 || sy < 0 || sx >= top->surfaceWidth || sy >= top->surfaceHeight) return 0;
  return top->surface[static_cast<size_t>(sy) * static_cast<size_t>(top->surfaceWidth) + static_cast<size_t>(sx)];
}

BOOL Win32SaveScreenshot(HWND hwnd, const char* path) {
  if (!path) return FALSE;
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  // The pixels are copied under the guard, which is released before the slower file writing
  // begins.
  if (!copyClientPixels(hwnd, pixels, width, height)) return FALSE;
  return writeRgbPng(path, pixels, width, height) ? TRUE : FALSE;
}

std::vector<Win32ShownText> Win32TextShown(HWND hwnd) {
  std::vector<Win32ShownText> found;
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) return found;
  auto top = findWindow(topLevelOf(hwnd));
  ensureSurface(*top);
  const PixelBuffer surface{top->surface.data(), top->surfaceWidth, top->surfaceWidth, top->surfaceHeight};
  const POINT origin = surfaceOrigin(*window);
  const RECT visible = visibleClientRect(*window);
  for (ShownText& shown : textShownOn(top->handle, surface)) {
    RECT area = shown.area;
    // Text areas arrive in surface coordinates. With an origin of x = 30, text at 50 is reported
    // at 20.
    OffsetRect(&area, -origin.x, -origin.y);
    // Text that is partly visible is kept, with its full area and full wording.
    if (rectIsEmpty(intersection(area, visible))) continue;
    found.push_back(Win32ShownText{area, std::move(shown.text)});
  }
  return found;
}
