// Internal to the window-system stand-in: the shared tables and the helpers
// that every part of it uses. Not for product code.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win32/win32.h"

namespace win32sim {

// One lock guards every table, so that other threads (PostMessage from the
// audio thread) may use the window system. It is never held while a window
// procedure, hook or callback runs: those may block on locks of their own that
// another thread holds while it waits for this one.
class Guard {
 public:
  Guard();
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  static bool heldByThisThread();

 private:
  std::unique_lock<std::recursive_mutex> lock_;
};

// Every handle of every kind comes from one counter and is never reused, so a
// stale handle or one of the wrong kind is always recognised as invalid.
uintptr_t newHandleValue();

template <typename H>
H toHandle(uintptr_t value) {
  return reinterpret_cast<H>(value);
}
template <typename H>
uintptr_t handleValue(H handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

std::string lowerCase(std::string text);
bool sameTextIgnoringCase(const std::string& a, const std::string& b);
// Win32 accepts both separators; the host's file system wants '/'.
std::string toHostPath(const char* path);
// Copies text into a caller's buffer of `size` characters, NUL-terminated and
// cut to fit; returns the characters copied without the NUL.
int copyToBuffer(const std::string& text, char* buffer, int size);

// Text crossing the window system's edge (see TextEncoding.cpp): UTF-8 inside,
// code page 1252 for the narrow functions, UTF-16 for the wide ones.
std::string utf8FromAnsi(const char* text);
std::string ansiFromUtf8(const std::string& text);
// Every code unit, NULs too: code page 1252 has one UTF-16 unit for each byte.
std::u16string wideFromAnsi(const char* text, size_t length);
std::u16string wideFromUtf8(const std::string& text);
std::string utf8FromWide(const char16_t* text);
std::string utf8FromWide(const char16_t* text, size_t length);
int copyToWideBuffer(const std::u16string& text, char16_t* buffer, int size);
// A UTF-8 text in the form a narrow (char) or wide (char16_t) caller takes.
std::string callerForm(const std::string& utf8, char);
std::u16string callerForm(const std::string& utf8, char16_t);
// Copies it into a caller's buffer of `size` characters, NUL-terminated and
// cut to fit; returns the characters copied without the NUL.
template <typename Char>
int copyInCallerForm(const std::string& utf8, Char* buffer, size_t size) {
  const auto text = callerForm(utf8, Char{});
  if (!buffer || size == 0) return 0;
  const size_t count = std::min(text.size(), size - 1);
  text.copy(buffer, count);
  buffer[count] = Char{};
  return static_cast<int>(count);
}
// A text message (WM_SETTEXT, WM_GETTEXT, EM_REPLACESEL) carries wide text when
// it was sent with SendMessageW, narrow text otherwise.
class TextMessageScope {
 public:
  explicit TextMessageScope(bool wide);
  ~TextMessageScope();
  TextMessageScope(const TextMessageScope&) = delete;
  TextMessageScope& operator=(const TextMessageScope&) = delete;

 private:
  bool previous_;
};
bool textMessageIsWide();
int copyToCallerText(const std::string& utf8, LPARAM buffer, int size);
std::string callerTextToUtf8(LPARAM text);
size_t callerTextLength(const std::string& utf8);

RECT makeRect(int left, int top, int right, int bottom);
bool rectIsEmpty(const RECT& r);
RECT intersection(const RECT& a, const RECT& b);
RECT bounds(const RECT& a, const RECT& b);  // union of two rectangles; empty ones ignored

DWORD clockNow();

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool system = false;
  ATOM atom = 0;
};

// Text and selection in UTF-16 code units, as the system's edit control keeps them.
struct EditState {
  std::u16string text;
  size_t selectionStart = 0;
  size_t selectionEnd = 0;
  size_t limit = 0x7FFE;
  HFONT font = nullptr;
  // One level of undo, as Windows keeps it: the text before the last change
  // (a run of typed characters is one change); undoing twice redoes.
  std::u16string undoText;
  bool canUndo = false;
  bool typing = false;  // the last change typed a character
};

struct TooltipTool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  std::string text;
};

struct TooltipData {
  bool active = true;
  bool showing = false;
  std::vector<TooltipTool> tools;
  int maxTipWidth = -1;
  std::array<int, 4> delays{-1, -1, -1, -1};
  std::vector<UINT> messages;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the window this one lives in; null for top-level
  HWND owner = nullptr;   // for top-level windows only
  RECT rect{};            // in the parent's client coordinates, or the screen's
  std::string title;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  DWORD threadId = 0;
  std::vector<unsigned char> extraBytes;
  std::vector<HWND> children;  // top of the z-order first
  RECT update{};               // the invalid area, kept as its bounding rectangle
  bool eraseRequested = false;
  bool destroying = false;
  DWORD trackedMouseEvents = 0;
  HFONT font = nullptr;
  std::unique_ptr<EditState> edit;
  std::unique_ptr<TooltipData> tooltip;
  // Screen surface, for top-level windows only.
  std::vector<uint32_t> surface;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
};

using WindowPtr = std::shared_ptr<Window>;

// Lookups; the caller holds a Guard.
WindowPtr findWindow(HWND hwnd);
std::map<uintptr_t, WindowPtr>& allWindows();
std::vector<HWND>& topLevelWindows();  // top of the z-order first
std::vector<HWND>& siblingsOf(const Window& window);
HWND topLevelOf(HWND hwnd);
// Offset of the window's client origin on the screen, and within its top-level
// window's surface.
POINT screenOrigin(const Window& window);
POINT surfaceOrigin(const Window& window);
// The window's client rectangle in its own coordinates, cut by every ancestor.
RECT visibleClientRect(const Window& window);
bool isVisibleChain(const Window& window);
void ensureSurface(Window& topLevel);
HWND desktopHandle();
HWND windowUnderPoint(POINT screen);
RECT primaryMonitorRect();

// Calls a window's current procedure without holding the lock.
LRESULT callWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void setLastErrorValue(DWORD error);

// Hooks between the parts of the stand-in.
std::shared_ptr<WindowClass> findClass(const std::string& name, HINSTANCE instance);
void registerSystemClasses();
LRESULT CALLBACK editWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK staticWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK tooltipWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK dialogWindowProc(HWND, UINT, WPARAM, LPARAM);
void invalidateWhole(Window& window, bool erase);
void forgetWindowInput(HWND hwnd);
// Hiding a child window that holds the focus, or whose descendant does, gives
// the focus to its parent.
void moveFocusOutOfHidden(HWND hwnd);
// The buttons held now are released inside a modal loop: their releases never
// reach a window.
void keepHeldButtonReleases();
void forgetWindowTimers(HWND hwnd);
void forgetWindowMessages(HWND hwnd);
void releaseDCsOfWindow(HWND hwnd);
// A drawing context on a window's client area; with a paint clip (client
// coordinates) it draws only there, as one from BeginPaint does.
HDC createWindowDC(HWND hwnd, const RECT* paintClip);
void deleteDC(HDC hdc);
uint32_t colorRefToArgb(COLORREF color);

// Timers: the earliest due timer of the thread matching the window filter;
// with `take` it is rescheduled.
bool takeDueTimer(DWORD threadId, HWND filter, bool take, MSG* msg);
// Wakes threads waiting in GetMessage.
void notifyMessageWaiters();

// Reset hooks of the parts.
void resetWindows();
void resetClasses();
void resetMessages();
void resetTimers();
void resetInput();
void resetGdi();
void resetMenus();
void resetModals();
void resetShell();
void resetMonitors();
// Empties the clipboard that edit controls cut, copy and paste with.
void resetClipboard();
void resetFolders();
void resetDrops();

}  // namespace win32sim
