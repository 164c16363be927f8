/*
 * Holds the window tables, the process-wide lock around them and the handle, text and rectangle
 * helpers that go with them. Windows refer to their parents by handle, and each step up the tree
 * goes through findWindow, so a parent no longer in the table simply ends the walk. Code that uses
 * the tables holds a Guard, which may be nested within a thread. callWindowProc is the
 * counterpart: it looks up the procedure under a Guard but must be entered, and calls the
 * procedure, without one.
 */
#include "platform/win32/Win32State.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win32sim {

namespace {

// Recursive because functions that hold a Guard call others that take their own, as SetTimer does
// with clockNow.
std::recursive_mutex& tableMutex() {
  static auto* mutex = new std::recursive_mutex;  // outlives the teardown of every module
  return *mutex;
}

// Counts nested Guards of this thread, so it returns to 0 only when the outermost one ends.
thread_local int guardDepth = 0;
thread_local DWORD lastError = 0;

}  // namespace

Guard::Guard() : lock_(tableMutex()) { ++guardDepth; }

// The body runs before lock_ is destroyed, so the count drops while the mutex is still held.
Guard::~Guard() { --guardDepth; }

bool Guard::heldByThisThread() { return guardDepth > 0; }

// Yields 0x10000, 0x10010, 0x10020 and so on: never null at the start, and no value comes back
// after its object is gone.
uintptr_t newHandleValue() {
  static std::atomic<uintptr_t> next{0x10000};
  return next.fetch_add(0x10);
}

std::string lowerCase(std::string text) {
  // std::tolower is undefined for negative values, which a plain char above 127 may be, hence the
  // detour through unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool sameTextIgnoringCase(const std::string& a, const std::string& b) { return lowerCase(a) == lowerCase(b); }

std::string toHostPath(const char* path) {
  std::string result = path ? path : "";
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

// Returns the number of bytes copied without the terminator: "hello" into a buffer of 4 leaves
// "hel" and returns 3. A null buffer or a size below 1 writes nothing.
int copyToBuffer(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

RECT makeRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

bool rectIsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that merely touch have no overlap: right edge 10 against left edge 10 gives zero
// width, and the result is then all zeros instead of a leftover position.
RECT intersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return rectIsEmpty(r) ? RECT{} : r;
}

// Empty rectangles are left out; otherwise an all-zero one would stretch the result to the origin.
RECT bounds(const RECT& a, const RECT& b) {
  if (rectIsEmpty(a)) return rectIsEmpty(b) ? RECT{} : b;
  if (rectIsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void setLastErrorValue(DWORD error) { lastError = error; }

std::map<uintptr_t, WindowPtr>& allWindows() {
  static auto* windows = new std::map<uintptr_t, WindowPtr>;  // outlives the teardown of every module
  return *windows;
}

std::vector<HWND>& topLevelWindows() {
  static auto* windows = new std::vector<HWND>;  // outlives the teardown of every module
  return *windows;
}

WindowPtr findWindow(HWND hwnd) {
  auto& windows = allWindows();
  auto it = windows.find(handleValue(hwnd));
  return it == windows.end() ? nullptr : it->second;
}

// The list also serves windows whose parent is not found. A reference to a parent's children holds
// only while that parent stays in the table.
std::vector<HWND>& siblingsOf(const Window& window) {
  if (window.parent) {
    if (auto parent = findWindow(window.parent)) return parent->children;
  }
  return topLevelWindows();
}

HWND topLevelOf(HWND hwnd) {
  auto window = findWindow(hwnd);
  while (window && window->parent) {
    auto parent = findWindow(window->parent);
    if (!parent) break;
    window = parent;
  }
  return window ? window->handle : nullptr;
}

// Each rect is relative to its parent, so the positions add up: a child at (10, 20) in a top-level
// window at (100, 50) starts at (110, 70).
POINT screenOrigin(const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  HWND up = window.parent;
  while (auto parent = findWindow(up)) {
    origin.x += parent->rect.left;
    origin.y += parent->rect.top;
    up = parent->parent;
  }
  return origin;
}

POINT surfaceOrigin(const Window& window) {
  if (!window.parent) return POINT{0, 0};
  POINT origin{window.rect.left, window.rect.top};
  HWND up = window.parent;
  while (auto parent = findWindow(up)) {
    // The top-level window's own position is left out, because its surface begins at its corner:
    // the child at (10, 20) stays at (10, 20).
    if (!parent->parent) break;
    origin.x += parent->rect.left;
    origin.y += parent->rect.top;
    up = parent->parent;
  }
  return origin;
}

RECT visibleClientRect(const Window& window) {
  RECT visible = makeRect(0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top);
  POINT offset{0, 0};  // from this window's client origin to the current ancestor's
  const Window* current = &window;
  while (current->parent) {
    auto parent = findWindow(current->parent);
    if (!parent) break;
    offset.x += current->rect.left;
    offset.y += current->rect.top;
    // The ancestor's area in this window's coordinates: for a child at x 80 in a parent 100 wide
    // it runs from -80 to 20, so only the child's first 20 columns remain visible.
    RECT parentClient = makeRect(-offset.x, -offset.y, parent->rect.right - parent->rect.left - offset.x,
                                 parent->rect.bottom - parent->rect.top - offset.y);
    visible = intersection(visible, parentClient);
    // A raw pointer that outlives the local parent; the table's own entry keeps the window alive,
    // so the table must not change during the walk.
    current = parent.get();
  }
  return visible;
}

bool isVisibleChain(const Window& window) {
  if (!(window.style & WS_VISIBLE)) return false;
  HWND up = window.parent;
  while (auto parent = findWindow(up)) {
    if (!(parent->style & WS_VISIBLE)) return false;
    up = parent->parent;
  }
  return true;
}

void ensureSurface(Window& topLevel) {
  // Clamped so that an inverted rect gives an empty surface, not a huge size once cast to size_t.
  const int width = std::max(0, static_cast<int>(topLevel.rect.right - topLevel.rect.left));
  const int height = std::max(0, static_cast<int>(topLevel.rect.bottom - topLevel.rect.top));
  if (width == topLevel.surfaceWidth && height == topLevel.surfaceHeight) return;
  // Keep what was drawn, anchored at the top left, as a resized window does.
  std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  const int keepWidth = std::min(width, topLevel.surfaceWidth);
  const int keepHeight = std::min(height, topLevel.surfaceHeight);
  for (int y = 0; y < keepHeight; ++y) {
    // Old and new rows have different lengths: growing from 4 to 6 columns, row 1 moves from index
    // 4 to index 6. The pixels added stay opaque black.
    std::copy_n(topLevel.surface.begin() + static_cast<ptrdiff_t>(y) * topLevel.surfaceWidth, keepWidth,
                resized.begin() + static_cast<ptrdiff_t>(y) * width);
  }
  topLevel.surface.swap(resized);
  topLevel.surfaceWidth = width;
  topLevel.surfaceHeight = height;
}

LRESULT callWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window procedure can run arbitrary code and wait for other threads, which could not reach
  // the tables meanwhile; so this stops at once, even where no deadlock would have followed.
  if (Guard::heldByThisThread()) {
    std::fprintf(stderr, "window system: a window procedure was called with the table lock held\n");
    std::abort();
  }
  WNDPROC proc = nullptr;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (!window) return 0;
    proc = window->proc;
  }
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

}  // namespace win32sim

using namespace win32sim;

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

DWORD GetCurrentProcessId() {
  // One process: any fixed non-zero id serves.
  return 4242;
}

// The timers go before the clock is switched back, so none with a due tick from the manual clock
// is left to be compared with real time.
void Win32ResetForTests() {
  resetModals();
  resetMenus();
  resetTimers();
  resetMessages();
  resetInput();
  resetDrops();
  resetWindows();
  resetGdi();
  resetClasses();
  resetShell();
  resetMonitors();
  resetClipboard();
  resetFolders();
  Win32UseRealClock();
}
