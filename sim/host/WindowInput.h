#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/driver/Driver.h"

namespace sim {

// A user's mouse, keyboard and file drops on one window of the simulated
// screen, at points in that window's client coordinates, and what the screen
// shows of it. The mouse goes to the screen point where the window is now,
// so whatever lies on top there (a menu, another window) gets it, as it
// would on a real screen. A point off every monitor is refused with
// std::invalid_argument before anything is sent: no mouse gets there, and
// each window system would do something else with it.
class WindowInput {
 public:
  enum class Button { Left, Right, Middle };

  explicit WindowInput(HWND window) : window_(window) {}

  HWND window() const { return window_; }
  // The client area's size; 0 when the window is gone.
  int width() const;
  int height() const;

  // keyFlags are MK_ flags added to the pressed button's own.
  void mouseMove(int x, int y, WPARAM keyFlags = 0) const;
  void mouseDown(int x, int y, Button button = Button::Left, WPARAM keyFlags = 0) const;
  void mouseUp(int x, int y, Button button = Button::Left, WPARAM keyFlags = 0) const;
  void click(int x, int y, Button button = Button::Left, WPARAM keyFlags = 0) const;
  // A click, then the double-click message and its release.
  void doubleClick(int x, int y, WPARAM keyFlags = 0) const;
  // 120 per notch.
  void wheel(int x, int y, int delta, WORD keyFlags = 0) const;
  // The hover that a resting mouse produces, when a window asked for it.
  void hover() const;
  bool dropFiles(const std::vector<std::string>& paths, int x, int y) const;
  // Throws std::invalid_argument, naming the monitor's size, when the
  // window's point lies off every monitor.
  void requireOnMonitor(int x, int y) const;

  // Keyboard input goes to the focus window, wherever that is.
  static void keyDown(int virtualKey, LPARAM data = 0);
  static void keyUp(int virtualKey, LPARAM data = 0);
  static void type(const std::string& text);

  uint32_t pixel(int x, int y) const;
  bool screenshot(const std::string& pngPath) const;
  // The text shown on the window, oldest drawing first: text the plug-in
  // drew whose pixels are all still on the screen, with the rectangle they
  // cover (Win32TextShown).
  std::vector<Win32ShownText> shownText() const;
  // The text shown at the point: the newest whose rectangle holds it.
  std::optional<std::string> textAt(int x, int y) const;

 private:
  POINT toScreen(int x, int y) const;
  void sendMouse(UINT message, int x, int y, WPARAM keyFlags) const;

  HWND window_;
};

}  // namespace sim
