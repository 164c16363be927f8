// The full-screen host of the GUI: a popup window over the whole of one
// monitor, owned by REAPER's main window, with the GUI opened inside it.
#pragma once

#include "kit/IRect.h"
#include "platform/win32/win32.h"

class IGraphics;

namespace gridlark {

class FullScreenWindow {
 public:
  // The monitor nearest to `parent`, or the primary monitor without one.
  FullScreenWindow(HWND parent, IGraphics* graphics);
  ~FullScreenWindow();
  FullScreenWindow(const FullScreenWindow&) = delete;
  FullScreenWindow& operator=(const FullScreenWindow&) = delete;

  // The whole monitor, not its work area; the primary monitor's when the
  // chosen one has gone away, all zero when no monitor answers.
  RECT getMonitorRect() const;
  // Makes the popup and opens the GUI in it; answers the GUI's window.
  HWND open(HWND parent, HINSTANCE moduleInstance);
  void close();
  bool isOpen() const { return window != nullptr; }
  HWND getWindow() const { return window; }

 private:
  HMONITOR monitor;
  HWND window = nullptr;
  IGraphics* graphics;
};

}  // namespace gridlark
