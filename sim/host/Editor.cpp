/*
 * Opens a plug-in's editor in a host window of its own and drives it as a user would. The
 * constructor asks for the size, makes the window and has the plug-in open in it; close() undoes
 * this in reverse. Time moves only through tick(), mouse input goes through a WindowInput made for
 * each call, and answers to menus and dialogs are handed to the driver ahead of time.
 */
#include "sim/host/Editor.h"

#include <stdexcept>

#include "sim/driver/Driver.h"
#include "sim/host/Plugin.h"
#include "sim/host/WindowClass.h"

namespace sim {

namespace {

constexpr const char* kHostWindowClass = "GridlarkSimEditorHost";

}  // namespace

Editor::Editor(Plugin& plugin, int screenX, int screenY, bool pumpWhenOpen)
    : plugin_(plugin), screenX_(screenX), screenY_(screenY) {
  ERect* rect = nullptr;
  if (!plugin_.dispatch(effEditGetRect, 0, 0, &rect) || !rect) {
    throw std::runtime_error(plugin_.path() + ": the plug-in has no editor");
  }
  width_ = rect->right - rect->left;
  height_ = rect->bottom - rect->top;
  // Comes before effEditOpen, as the plug-in may set its redraw timer while opening.
  Win32UseManualClock(GetTickCount());
  registerWindowClass(kHostWindowClass, DefWindowProcA);
  hostWindow_ = CreateWindowExA(0, kHostWindowClass, "Gridlark Sim", WS_POPUP | WS_VISIBLE, screenX_, screenY_, width_,
                                height_, nullptr, nullptr, nullptr, nullptr);
  if (!hostWindow_) throw std::runtime_error("cannot make the editor's host window");
  if (!plugin_.dispatch(effEditOpen, 0, 0, hostWindow_)) {
    // The destructor does not run for an object whose constructor throws, so the window is removed
    // here.
    DestroyWindow(hostWindow_);
    hostWindow_ = nullptr;
    throw std::runtime_error(plugin_.path() + ": the plug-in did not open its editor");
  }
  if (pumpWhenOpen) pump();
}

Editor::~Editor() {
  try {
    close();
  } catch (...) {
    // The plug-in is gone already; the host window still goes.
    if (hostWindow_) DestroyWindow(hostWindow_);
    hostWindow_ = nullptr;
  }
}

void Editor::close() {
  if (!hostWindow_) return;
  HWND host = hostWindow_;
  // Cleared before the plug-in is called, so that a nested close() returns at once.
  hostWindow_ = nullptr;
  // The plug-in closes its editor while the parent window still exists. One that was closed
  // earlier is not called.
  if (plugin_.isOpen()) plugin_.dispatch(effEditClose);
  DestroyWindow(host);
}

HWND Editor::editorWindow() const { return hostWindow_ ? GetWindow(hostWindow_, GW_CHILD) : nullptr; }

void Editor::tick(int ms) {
  Win32AdvanceClock(static_cast<DWORD>(ms));
  Win32FireTimers();
  pump();
}

void Editor::ticks(int count, int ms) {
  // Each step is complete in itself: ticks(3, 20) moves the clock 60 ms but fires timers and
  // delivers messages after every 20.
  for (int i = 0; i < count; ++i) tick(ms);
}

void Editor::pump() { Win32PumpMessages(); }

// The child is looked up at each call, so input follows a plug-in that replaces its window.
// Without a child the host window gets it.
WindowInput Editor::input() const { return WindowInput(editorWindow() ? editorWindow() : hostWindow_); }

void Editor::mouseMove(int x, int y, WPARAM keyFlags) { input().mouseMove(x, y, keyFlags); }
void Editor::mouseDown(int x, int y, Button button, WPARAM keyFlags) { input().mouseDown(x, y, button, keyFlags); }
void Editor::mouseUp(int x, int y, Button button, WPARAM keyFlags) { input().mouseUp(x, y, button, keyFlags); }
void Editor::click(int x, int y, Button button, WPARAM keyFlags) { input().click(x, y, button, keyFlags); }
void Editor::doubleClick(int x, int y, WPARAM keyFlags) { input().doubleClick(x, y, keyFlags); }
void Editor::wheel(int x, int y, int delta, WORD keyFlags) { input().wheel(x, y, delta, keyFlags); }
void Editor::hover() { input().hover(); }
bool Editor::dropFiles(const std::vector<std::string>& paths, int x, int y) { return input().dropFiles(paths, x, y); }
// Keys go to the focus window, so no editor window is looked up.
void Editor::keyDown(int virtualKey, LPARAM data) { WindowInput::keyDown(virtualKey, data); }
void Editor::keyUp(int virtualKey, LPARAM data) { WindowInput::keyUp(virtualKey, data); }
void Editor::type(const std::string& text) { WindowInput::type(text); }

// This and the answers below must be given before the input that opens the menu or dialog.
void Editor::chooseMenuItem(const std::string& path) { Win32ScriptMenuChoiceByPath(path.c_str()); }
void Editor::chooseMenuText(const std::string& text) { Win32ScriptMenuChoiceByText(text.c_str()); }
void Editor::cancelMenu() { Win32ScriptMenuCancel(); }
void Editor::answerMessageBox(int button) { Win32ScriptMessageBox(button); }
void Editor::answerFile(const std::string& path) { Win32ScriptFile(path.c_str()); }
void Editor::cancelFile() { Win32ScriptFileCancel(); }
void Editor::answerColor(COLORREF color) { Win32ScriptColor(color); }
void Editor::cancelColor() { Win32ScriptColorCancel(); }

// Measured from the host window's client corner; 0 once the editor is closed.
uint32_t Editor::pixel(int x, int y) const { return hostWindow_ ? Win32ReadScreenPixel(hostWindow_, x, y) : 0; }

bool Editor::screenshot(const std::string& pngPath) const {
  return hostWindow_ && Win32SaveScreenshot(hostWindow_, pngPath.c_str()) != FALSE;
}

}  // namespace sim
