// Pixels as the screen shows them: copied from the top-level window's device
// context, so that child windows are included (PrintWindow leaves them out).
#include "sim/driver/Driver.h"

#include <vector>

#include "platform/lice/Bitmap.h"
#include "platform/lice/Png.h"

namespace {

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// Copies the window's client area out of its top-level window. A failed size query or an empty
// area gives a capture without pixels, which both callers below must expect.
Capture captureClient(HWND window) {
  Capture capture;
  RECT client;
  if (!GetClientRect(window, &client)) return capture;
  capture.width = client.right;
  capture.height = client.bottom;
  if (capture.width <= 0 || capture.height <= 0) return capture;
  HWND root = GetAncestor(window, GA_ROOT);
  POINT origin{0, 0};
  // Finds where the client area begins inside the root's: for a child placed at (10, 20) the copy
  // starts at (10, 20), for a top-level window at (0, 0).
  MapWindowPoints(window, root, &origin, 1);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = capture.width;
  // A negative height asks for a top-down bitmap. With a positive one the bottom row would come
  // first and y would be upside down.
  info.bmiHeader.biHeight = -capture.height;
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, so width * height values lie in one run.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC source = GetDC(root);
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  GdiFlush();
  BitBlt(memory, 0, 0, capture.width, capture.height, source, origin.x, origin.y, SRCCOPY);
  // GDI may batch its calls, so the copy has to be flushed before `bits` is read directly.
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  capture.pixels.assign(pixels, pixels + static_cast<size_t>(capture.width) * capture.height);
  // The copy gives no usable alpha, so every pixel is made opaque.
  for (uint32_t& p : capture.pixels) p |= 0xFF000000u;
  // The bitmap must leave the device context before it is deleted. Deleting it frees `bits`, which
  // is why the pixels were copied out first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(root, source);
  return capture;
}

}  // namespace

uint32_t Win32ReadScreenPixel(HWND hwnd, int x, int y) {
  const Capture capture = captureClient(hwnd);
  // Also covers a failed capture, whose size admits no point. The 0 cannot be mistaken for a
  // captured pixel, as those have alpha 0xFF.
  if (x < 0 || y < 0 || x >= capture.width || y >= capture.height) return 0;
  return capture.pixels[static_cast<size_t>(y) * capture.width + x];
}

BOOL Win32SaveScreenshot(HWND hwnd, const char* path) {
  const Capture capture = captureClient(hwnd);
  if (capture.pixels.empty()) return FALSE;
  LICE_MemBitmap bitmap(capture.width, capture.height);
  std::copy(capture.pixels.begin(), capture.pixels.end(), bitmap.getBits());
  return LICE_WritePNG(path, &bitmap, false) ? TRUE : FALSE;
}

// Windows keeps no record of the text a window shows (kDriverReadsShownText).
std::vector<Win32ShownText> Win32TextShown(HWND) { return {}; }
