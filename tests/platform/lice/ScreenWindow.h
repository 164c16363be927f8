// A visible top-level window of the window-system stand-in, for the raster
// library's tests that read the screen.
#pragma once

#include "platform/lice/Bitmap.h"

// A visible top-level window whose screen surface the tests read.
class ScreenWindow {
public:
  ScreenWindow(int width, int height) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LiceTestWindow";
    RegisterClass(&wc);
    m_hwnd = CreateWindowEx(0, "LiceTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                            nullptr, nullptr, nullptr);
  }
  ~ScreenWindow() {
    DestroyWindow(m_hwnd);
    UnregisterClass("LiceTestWindow", nullptr);
  }
  HWND hwnd() const { return m_hwnd; }

  // Copies the bitmap's drawing context to the window as a paint would.
  void show(const LICE_IBitmap& bm) const {
    HDC dc = GetDC(m_hwnd);
    BitBlt(dc, 0, 0, bm.getWidth(), bm.getHeight(), bm.getDC(), 0, 0, SRCCOPY);
    ReleaseDC(m_hwnd, dc);
  }

private:
  HWND m_hwnd = nullptr;
};
