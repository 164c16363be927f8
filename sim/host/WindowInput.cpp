/*
 * Turns points in a window's client area into simulated mouse, drop and screen calls. Mouse input
 * goes through requireOnMonitor and toScreen to the driver as a screen point, so the window's
 * position is read afresh for each message; drops and pixel reads pass the window and client point
 * instead. Keyboard calls name no window at all. Queries about a window that is gone give zero or
 * empty answers.
 */
#include "sim/host/WindowInput.h"

#include <stdexcept>
#include <string>

#include "sim/driver/Driver.h"

namespace sim {

namespace {

struct ButtonMessages {
  UINT down;
  UINT up;
  WPARAM flag;  // its MK_ flag while held
};

ButtonMessages messagesOf(WindowInput::Button button) {
  switch (button) {
    case WindowInput::Button::Right:
      return {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON};
    case WindowInput::Button::Middle:
      return {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON};
    default:
      return {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
  }
}

// A null or destroyed window leaves the rectangle zeroed, which makes width() and height() 0.
RECT clientRect(HWND window) {
  RECT rect{};
  if (window && IsWindow(window)) GetClientRect(window, &rect);
  return rect;
}

}  // namespace

int WindowInput::width() const {
  const RECT rect = clientRect(window_);
  return rect.right - rect.left;
}

int WindowInput::height() const {
  const RECT rect = clientRect(window_);
  return rect.bottom - rect.top;
}

POINT WindowInput::toScreen(int x, int y) const {
  POINT at{x, y};
  // Without a live window the point passes through unconverted, as if the client area began at the
  // screen's origin.
  if (window_ && IsWindow(window_)) ClientToScreen(window_, &at);
  return at;
}

void WindowInput::requireOnMonitor(int x, int y) const {
  const POINT at = toScreen(x, y);
  // MONITOR_DEFAULTTONULL gives null for a point off every monitor; the nearest monitor is fetched
  // afterwards just to put its size in the message.
  if (MonitorFromPoint(at, MONITOR_DEFAULTTONULL)) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcMonitor;
  throw std::invalid_argument("the window's point (" + std::to_string(x) + ", " + std::to_string(y) + ") lies at (" +
                              std::to_string(at.x) + ", " + std::to_string(at.y) + ") on the screen, off the " +
                              std::to_string(area.right - area.left) + " x " + std::to_string(area.bottom - area.top) +
                              " monitor");
}

void WindowInput::sendMouse(UINT message, int x, int y, WPARAM keyFlags) const {
  requireOnMonitor(x, y);
  const POINT at = toScreen(x, y);
  Win32SendMouse(message, at.x, at.y, keyFlags);
}

void WindowInput::mouseMove(int x, int y, WPARAM keyFlags) const { sendMouse(WM_MOUSEMOVE, x, y, keyFlags); }

void WindowInput::mouseDown(int x, int y, Button button, WPARAM keyFlags) const {
  // The button's own flag is added on the press but not on the release, since by then the button
  // is no longer held.
  sendMouse(messagesOf(button).down, x, y, keyFlags | messagesOf(button).flag);
}

void WindowInput::mouseUp(int x, int y, Button button, WPARAM keyFlags) const {
  sendMouse(messagesOf(button).up, x, y, keyFlags);
}

void WindowInput::click(int x, int y, Button button, WPARAM keyFlags) const {
  mouseDown(x, y, button, keyFlags);
  mouseUp(x, y, button, keyFlags);
}

// The window sees down, up, double-click, up: the double-click message stands in for the second
// press.
void WindowInput::doubleClick(int x, int y, WPARAM keyFlags) const {
  click(x, y, Button::Left, keyFlags);
  sendMouse(WM_LBUTTONDBLCLK, x, y, keyFlags | MK_LBUTTON);
  mouseUp(x, y, Button::Left, keyFlags);
}

void WindowInput::wheel(int x, int y, int delta, WORD keyFlags) const {
  requireOnMonitor(x, y);
  const POINT at = toScreen(x, y);
  Win32SendMouseWheel(at.x, at.y, delta, keyFlags);
}

void WindowInput::hover() const { Win32FireMouseHover(); }

bool WindowInput::dropFiles(const std::vector<std::string>& paths, int x, int y) const {
  // A missing window is reported as false before the monitor check, so it does not throw.
  if (!window_ || !IsWindow(window_)) return false;
  requireOnMonitor(x, y);
  std::vector<const char*> names;
  // The names borrow the strings in `paths`, which outlive the call; copying them in the loop
  // would leave dangling pointers.
  for (const std::string& path : paths) names.push_back(path.c_str());
  return Win32DropFiles(window_, names.data(), static_cast<int>(names.size()), x, y) != FALSE;
}

void WindowInput::keyDown(int virtualKey, LPARAM data) {
  Win32SendKey(WM_KEYDOWN, static_cast<WPARAM>(virtualKey), data);
}

void WindowInput::keyUp(int virtualKey, LPARAM data) { Win32SendKey(WM_KEYUP, static_cast<WPARAM>(virtualKey), data); }

void WindowInput::type(const std::string& text) { Win32TypeText(text.c_str()); }

uint32_t WindowInput::pixel(int x, int y) const {
  return window_ && IsWindow(window_) ? Win32ReadScreenPixel(window_, x, y) : 0;
}

std::vector<Win32ShownText> WindowInput::shownText() const {
  return window_ && IsWindow(window_) ? Win32TextShown(window_) : std::vector<Win32ShownText>{};
}

std::optional<std::string> WindowInput::textAt(int x, int y) const {
  const std::vector<Win32ShownText> shown = shownText();
  // Later drawings come last, so searching backwards finds the newest text. PtInRect leaves out
  // the right and bottom edges: a rectangle from x 10 to 20 holds 10 but not 20.
  for (auto text = shown.rbegin(); text != shown.rend(); ++text) {
    if (PtInRect(&text->rect, POINT{x, y})) return text->text;
  }
  return std::nullopt;
}

bool WindowInput::screenshot(const std::string& pngPath) const {
  return window_ && IsWindow(window_) && Win32SaveScreenshot(window_, pngPath.c_str()) != FALSE;
}

}  // namespace sim
