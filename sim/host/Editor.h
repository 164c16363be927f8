#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32.h"
#include "sim/host/WindowInput.h"

namespace sim {

class Plugin;

// A plug-in's editor opened the way REAPER opens it: the host asks for the
// editor's size (effEditGetRect), makes a visible top-level window of that
// size on the screen and hands it to the plug-in (effEditOpen); closing sends
// effEditClose and removes the host window.
//
// Everything runs on the calling thread, which owns the windows. The window
// system's clock is switched to manual on construction, so that the editor's
// redraw timer fires only when tick() says so.
class Editor {
 public:
  using Button = WindowInput::Button;

  // Throws std::runtime_error when the plug-in has no editor or refuses to open it.
  // The posted messages run once the editor is open, unless the host opens
  // it from within a call of the plug-in, where REAPER would not run them.
  explicit Editor(Plugin& plugin, int screenX = 100, int screenY = 100, bool pumpWhenOpen = true);
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // effEditClose, then the host window goes; idempotent.
  void close();
  bool isOpen() const { return hostWindow_ != nullptr; }

  HWND hostWindow() const { return hostWindow_; }
  // The plug-in's own window inside the host window (null when it made none there).
  HWND editorWindow() const;
  int width() const { return width_; }
  int height() const { return height_; }

  // Advances the clock by `ms` and delivers the timers that fell due (the
  // editor's redraw among them), then the posted messages and paints.
  // The window system's, so they serve any window, open here or not.
  static void tick(int ms = 20);
  static void ticks(int count, int ms = 20);
  // Posted messages and paints only.
  static void pump();

  // Mouse input at points in the editor's client coordinates (see WindowInput).
  void mouseMove(int x, int y, WPARAM keyFlags = 0);
  void mouseDown(int x, int y, Button button = Button::Left, WPARAM keyFlags = 0);
  void mouseUp(int x, int y, Button button = Button::Left, WPARAM keyFlags = 0);
  void click(int x, int y, Button button = Button::Left, WPARAM keyFlags = 0);
  // A click, then the double-click message and its release.
  void doubleClick(int x, int y, WPARAM keyFlags = 0);
  // 120 per notch.
  void wheel(int x, int y, int delta, WORD keyFlags = 0);
  // The hover that a resting mouse produces, when a window asked for it.
  void hover();
  bool dropFiles(const std::vector<std::string>& paths, int x, int y);

  // Keyboard input to the focus window.
  void keyDown(int virtualKey, LPARAM data = 0);
  void keyUp(int virtualKey, LPARAM data = 0);
  void type(const std::string& text);

  // Answers for the next modal calls, taken in order per kind.
  static void chooseMenuItem(const std::string& path);  // positions such as "1/0"
  static void chooseMenuText(const std::string& text);
  static void cancelMenu();
  static void answerMessageBox(int button);
  static void answerFile(const std::string& path);
  static void cancelFile();
  static void answerColor(COLORREF color);
  static void cancelColor();

  // What the screen shows of the editor, in its client coordinates.
  uint32_t pixel(int x, int y) const;
  bool screenshot(const std::string& pngPath) const;

 private:
  WindowInput input() const;

  Plugin& plugin_;
  HWND hostWindow_ = nullptr;
  int screenX_;
  int screenY_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace sim
