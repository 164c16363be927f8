#include "ui/FullScreenWindow.h"

#include "kit/IGraphics.h"

namespace gridlark {

namespace {

// A class of our own: a "static" window lets the mouse through to the window
// beneath wherever the GUI does not cover it. The system's default procedure
// answers every hit as a click in the window, and stays valid when this
// module is unloaded while the class lives on.
constexpr const char* kWindowClass = "GridlarkFullScreen";
constexpr const char* kWindowTitle = "Gridlark";

void registerWindowClass(HINSTANCE moduleInstance) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = moduleInstance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kWindowClass;
  RegisterClassA(&windowClass);  // fails harmlessly once registered
}

HMONITOR primaryMonitor() { return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY); }

bool readMonitorRect(HMONITOR monitor, RECT& rect) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfoA(monitor, &info)) return false;
  rect = info.rcMonitor;
  return true;
}

}  // namespace

FullScreenWindow::FullScreenWindow(HWND parent, IGraphics* graphics)
    : monitor(parent ? MonitorFromWindow(parent, MONITOR_DEFAULTTONEAREST) : primaryMonitor()), graphics(graphics) {}

FullScreenWindow::~FullScreenWindow() { close(); }

RECT FullScreenWindow::getMonitorRect() const {
  RECT rect{0, 0, 0, 0};
  if (readMonitorRect(monitor, rect) || readMonitorRect(primaryMonitor(), rect)) return rect;
  return RECT{0, 0, 0, 0};
}

HWND FullScreenWindow::open(HWND parent, HINSTANCE moduleInstance) {
  const RECT rect = getMonitorRect();
  registerWindowClass(moduleInstance);
  window = CreateWindowExA(0, kWindowClass, kWindowTitle, WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, moduleInstance, nullptr);
  if (!window || !graphics) return nullptr;
  // The GUI shows in one host at a time; a window left in another goes.
  graphics->CloseWindow();
  return graphics->OpenWindow(window);
}

void FullScreenWindow::close() {
  if (!window) return;
  if (graphics) graphics->CloseWindow();
  DestroyWindow(window);
  window = nullptr;
}

}  // namespace gridlark
