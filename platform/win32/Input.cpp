/*
 * Simulates keyboard, mouse, focus and capture by holding their state in the variables below and
 * turning scripted input into window messages. The Win32Send functions update that state first and
 * then deliver the message, so a handler that asks for a key, the cursor or the focus sees the new
 * situation. Mouse messages go to the capture window, or else to the window under the point; key
 * messages go to the focus window. State is read and changed under a Guard, whose scope is closed
 * before window procedures are called.
 */
#include <array>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

HWND focusWindow = nullptr;
HWND captureWindow = nullptr;
POINT cursorPosition{0, 0};
int cursorShowCount = 0;
HCURSOR currentCursor = nullptr;
std::map<uintptr_t, HCURSOR>& stockCursors() {
  static auto* cursors = new std::map<uintptr_t, HCURSOR>;  // outlives the teardown of every module
  return *cursors;
}
// Indexed by virtual key code. The mouse buttons live here too, since VK_LBUTTON and its like are
// virtual keys.
std::array<bool, 256> keyDown{};
// Buttons (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) whose release a modal loop took.
std::array<bool, 5> releaseKept{};
// Flips at each new press of a key, for ordinary keys as well as lock keys.
std::array<bool, 256> keyToggled{};

// The generic modifiers also read as down when their left or right key is down: after VK_LSHIFT is
// pressed, VK_SHIFT reads as down. The reverse does not hold, so pressing VK_SHIFT leaves
// VK_LSHIFT up. The caller holds the Guard.
bool isKeyDown(int key) {
  if (key < 0 || key > 255) return false;
  switch (key) {
    case VK_SHIFT:
      return keyDown[VK_SHIFT] || keyDown[VK_LSHIFT] || keyDown[VK_RSHIFT];
    case VK_CONTROL:
      return keyDown[VK_CONTROL] || keyDown[VK_LCONTROL] || keyDown[VK_RCONTROL];
    case VK_MENU:
      return keyDown[VK_MENU] || keyDown[VK_LMENU] || keyDown[VK_RMENU];
    default:
      return keyDown[static_cast<size_t>(key)];
  }
}

void setKeyDown(int key, bool down) {
  if (key < 0 || key > 255) return;
  // Only the change from up to down flips the toggle, so auto-repeat does not: down, down, up
  // flips it once.
  if (down && !keyDown[static_cast<size_t>(key)])
    keyToggled[static_cast<size_t>(key)] = !keyToggled[static_cast<size_t>(key)];
  keyDown[static_cast<size_t>(key)] = down;
}

// Each coordinate is cut to 16 bits. With the mouse captured the point may lie outside the window:
// x = -5 becomes 0xFFFB, which a handler must read back as a signed word.
LPARAM clientPointParam(HWND hwnd, POINT screen) {
  POINT client = screen;
  ScreenToClient(hwnd, &client);
  return MAKELPARAM(client.x, client.y);
}

WPARAM currentKeyFlags() {
  WPARAM flags = 0;
  if (isKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (isKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (isKeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (isKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (isKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

// Windows that asked for TME_LEAVE and are no longer under the mouse.
std::vector<HWND> windowsLeft(HWND under) {
  Guard guard;
  // Handles are gathered first and the caller sends the messages later, because a handler may
  // create or destroy windows and so change the collection this loop walks.
  std::vector<HWND> left;
  for (auto& [value, window] : allWindows()) {
    if ((window->trackedMouseEvents & TME_LEAVE) && window->handle != under) {
      // A leave ends the hover request as well, and both are spent before the message goes out, so
      // a handler can ask again.
      window->trackedMouseEvents &= ~static_cast<DWORD>(TME_LEAVE | TME_HOVER);
      left.push_back(window->handle);
    }
  }
  return left;
}

// A double-click message counts as a press because it comes in place of the second button-down.
// Other messages leave the buttons as they are.
void trackButtonState(UINT message) {
  Guard guard;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      setKeyDown(VK_LBUTTON, true);
      break;
    case WM_LBUTTONUP:
      setKeyDown(VK_LBUTTON, false);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      setKeyDown(VK_RBUTTON, true);
      break;
    case WM_RBUTTONUP:
      setKeyDown(VK_RBUTTON, false);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      setKeyDown(VK_MBUTTON, true);
      break;
    case WM_MBUTTONUP:
      setKeyDown(VK_MBUTTON, false);
      break;
    default:
      break;
  }
}

bool isButtonRelease(UINT message, int& button) {
  switch (message) {
    case WM_LBUTTONUP:
      button = VK_LBUTTON;
      return true;
    case WM_RBUTTONUP:
      button = VK_RBUTTON;
      return true;
    case WM_MBUTTONUP:
      button = VK_MBUTTON;
      return true;
    default:
      return false;
  }
}

// A release that a modal loop already took is not delivered again.
bool takeKeptRelease(UINT message) {
  int button = 0;
  if (!isButtonRelease(message, button)) return false;
  Guard guard;
  const bool kept = releaseKept[static_cast<size_t>(button)];
  // Clearing the mark on reading makes it swallow one release only; the next one is delivered
  // normally.
  releaseKept[static_cast<size_t>(button)] = false;
  return kept;
}

}  // namespace

void keepHeldButtonReleases() {
  Guard guard;
  for (int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) {
    // The mark stays until that button's release arrives or resetInput runs. VK_MBUTTON is 4, the
    // highest index used, which is why releaseKept has five entries.
    if (keyDown[static_cast<size_t>(button)]) releaseKept[static_cast<size_t>(button)] = true;
  }
}

// As on Windows, a child window that goes with the focus hands it to its
// nearest ancestor that stays; a top-level window leaves none.
HWND focusHeirOf(HWND hwnd) {
  auto window = findWindow(hwnd);
  if (!window || !(window->style & WS_CHILD)) return nullptr;
  for (auto ancestor = findWindow(window->parent); ancestor; ancestor = findWindow(ancestor->parent)) {
    // Ancestors already being destroyed are passed over, so the focus does not land on a window
    // that is about to go.
    if (!ancestor->destroying) return ancestor->handle;
  }
  return nullptr;
}

// Takes the focus and the capture away from a window. The focus change is announced to both
// windows, while the capture is dropped without a WM_CAPTURECHANGED.
void forgetWindowInput(HWND hwnd) {
  bool hadFocus = false;
  HWND heir = nullptr;
  {
    Guard guard;
    if (focusWindow == hwnd) {
      heir = focusHeirOf(hwnd);
      focusWindow = heir;
      hadFocus = true;
    }
    if (captureWindow == hwnd) captureWindow = nullptr;
  }
  if (hadFocus) callWindowProc(hwnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(heir), 0);
  // The WM_KILLFOCUS handler may have moved the focus itself; the heir is told only if it still
  // has it.
  if (heir && GetFocus() == heir) callWindowProc(heir, WM_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
}

void moveFocusOutOfHidden(HWND hwnd) {
  HWND heir = nullptr;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    auto focus = findWindow(focusWindow);
    if (!window || !focus || !(window->style & WS_CHILD)) return;
    bool inside = focusWindow == hwnd;
    // Climbs from the focus window towards the root. With focus C inside B inside hwnd, the first
    // step compares B and the second finds hwnd.
    for (auto up = focus; !inside && up && up->parent; up = findWindow(up->parent)) inside = up->parent == hwnd;
    if (!inside) return;
    heir = window->parent;
  }
  // Called after the block so that the focus messages go out without this function's Guard.
  SetFocus(heir);
}

// Sends no messages. Stock cursors are kept, so handles obtained earlier still match what
// LoadCursorA returns.
void resetInput() {
  Guard guard;
  focusWindow = nullptr;
  captureWindow = nullptr;
  cursorPosition = POINT{0, 0};
  cursorShowCount = 0;
  currentCursor = nullptr;
  keyDown.fill(false);
  keyToggled.fill(false);
  releaseKept.fill(false);
}

}  // namespace win32sim

using namespace win32sim;

// Null takes the focus from everyone. A null result means either failure or that no window had the
// focus; only the failure sets the last error here.
HWND SetFocus(HWND hwnd) {
  HWND previous;
  {
    Guard guard;
    if (hwnd && !findWindow(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    previous = focusWindow;
    if (previous == hwnd) return previous;
    // Stored before either message, so GetFocus inside the WM_KILLFOCUS handler already names the
    // new window.
    focusWindow = hwnd;
  }
  if (previous && IsWindow(previous)) callWindowProc(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // Skipped when the WM_KILLFOCUS handler moved the focus elsewhere, since the new holder was told
  // by its own SetFocus call.
  if (hwnd && GetFocus() == hwnd) callWindowProc(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  Guard guard;
  return focusWindow;
}

HWND SetCapture(HWND hwnd) {
  HWND previous;
  {
    Guard guard;
    if (hwnd && !findWindow(hwnd)) return nullptr;
    previous = captureWindow;
    captureWindow = hwnd;
  }
  // Capturing again with the same window sends nothing.
  if (previous && previous != hwnd && IsWindow(previous)) {
    callWindowProc(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  }
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous;
  {
    Guard guard;
    previous = captureWindow;
    captureWindow = nullptr;
  }
  // The capture is already cleared here, so a handler that calls ReleaseCapture again finds
  // nothing to release and does not recurse.
  if (previous && IsWindow(previous)) callWindowProc(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  Guard guard;
  return captureWindow;
}

// A held key reads as 0xFF80 (-128), or 0xFF81 (-127) while also toggled on.
SHORT GetKeyState(int virtualKey) {
  Guard guard;
  const bool toggled = virtualKey >= 0 && virtualKey < 256 && keyToggled[static_cast<size_t>(virtualKey)];
  if (isKeyDown(virtualKey)) return static_cast<SHORT>(toggled ? -127 : -128);
  return toggled ? 1 : 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
  Guard guard;
  // Only the top bit is ever set; the toggle state is not reported here.
  return isKeyDown(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  Guard guard;
  *point = cursorPosition;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  Guard guard;
  cursorPosition = POINT{x, y};
  return TRUE;
}

int ShowCursor(BOOL show) {
  Guard guard;
  // A counter, not a switch: from 0, two hides give -2, and two shows are needed to return to 0.
  cursorShowCount += show ? 1 : -1;
  return cursorShowCount;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT event) {
  if (!event || event->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool leftAlready = false;
  POINT cursor;
  GetCursorPos(&cursor);
  // The hit test is done before the Guard is taken, and a query does not need it.
  const HWND under = (event->dwFlags & TME_QUERY) ? nullptr : windowUnderPoint(cursor);
  {
    Guard guard;
    if (event->dwFlags & TME_QUERY) {
      // A query answers with the first window that has a request pending, and with zero flags when
      // there is none.
      for (auto& [value, window] : allWindows()) {
        if (window->trackedMouseEvents) {
          event->hwndTrack = window->handle;
          event->dwFlags = window->trackedMouseEvents;
          return TRUE;
        }
      }
      event->dwFlags = 0;
      return TRUE;
    }
    auto window = findWindow(event->hwndTrack);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    const DWORD requested = event->dwFlags & (TME_HOVER | TME_LEAVE);
    if (event->dwFlags & TME_CANCEL) {
      window->trackedMouseEvents &= ~requested;
      return TRUE;
    }
    window->trackedMouseEvents |= requested;
    // Asking for a leave while the mouse is elsewhere gets it at once.
    if ((requested & TME_LEAVE) && under != event->hwndTrack) {
      window->trackedMouseEvents &= ~static_cast<DWORD>(TME_LEAVE | TME_HOVER);
      leftAlready = true;
    }
  }
  // Posted, not sent, so the handler does not run inside the caller's TrackMouseEvent call.
  if (leftAlready) PostMessageA(event->hwndTrack, WM_MOUSELEAVE, 0, 0);
  return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR cursorName) {
  Guard guard;
  // One handle per resource id, made on first use and then reused, so callers can compare cursors.
  // String names have no id and share key 0.
  const uintptr_t key = IS_INTRESOURCE(cursorName) ? reinterpret_cast<uintptr_t>(cursorName) : 0;
  auto& cursors = stockCursors();
  auto it = cursors.find(key);
  if (it != cursors.end()) return it->second;
  HCURSOR cursor = toHandle<HCURSOR>(newHandleValue());
  cursors[key] = cursor;
  return cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
  Guard guard;
  HCURSOR previous = currentCursor;
  currentCursor = cursor;
  return previous;
}

HCURSOR GetCursor() {
  Guard guard;
  return currentCursor;
}

// Changes the state without sending a message. A new press flips the toggle here too.
void Win32SetKeyState(int virtualKey, BOOL down) {
  Guard guard;
  setKeyDown(virtualKey, down != FALSE);
}

void Win32SetKeyToggled(int virtualKey, BOOL toggled) {
  Guard guard;
  if (virtualKey >= 0 && virtualKey < 256) keyToggled[static_cast<size_t>(virtualKey)] = toggled != FALSE;
}

HWND Win32SendMouse(UINT message, int screenX, int screenY, WPARAM keyFlags) {
  const POINT screen{screenX, screenY};
  SetCursorPos(screenX, screenY);
  const HWND under = windowUnderPoint(screen);
  for (HWND left : windowsLeft(under)) SendMessageA(left, WM_MOUSELEAVE, 0, 0);
  // Runs before the kept release is checked, so that a swallowed release still marks the button as
  // up.
  trackButtonState(message);
  if (takeKeptRelease(message)) return nullptr;
  // Read only now because a leave handler may have changed the capture.
  HWND target = GetCapture();
  if (!target) target = under;
  if (!target) return nullptr;
  SendMessageA(target, message, keyFlags, clientPointParam(target, screen));
  return target;
}

// The wheel goes to the window under the mouse (the default of current
// Windows versions), or to the focus window when none is there.
HWND Win32SendMouseWheel(int screenX, int screenY, int delta, WORD keyFlags) {
  SetCursorPos(screenX, screenY);
  HWND target = windowUnderPoint(POINT{screenX, screenY});
  if (!target) target = GetFocus();
  if (!target) return nullptr;
  // Unlike the other mouse messages, the wheel carries screen coordinates, and the capture is not
  // consulted. A delta of -120 travels as 0xFF88 in the high word.
  SendMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(keyFlags, static_cast<SHORT>(delta)), MAKELPARAM(screenX, screenY));
  return target;
}

HWND Win32FireMouseHover() {
  POINT cursor;
  GetCursorPos(&cursor);
  const HWND under = windowUnderPoint(cursor);
  {
    Guard guard;
    auto window = findWindow(under);
    if (!window || !(window->trackedMouseEvents & TME_HOVER)) return nullptr;
    // Hover is spent by one message, while a pending leave request stays.
    window->trackedMouseEvents &= ~static_cast<DWORD>(TME_HOVER);
  }
  WPARAM flags;
  {
    Guard guard;
    flags = currentKeyFlags();
  }
  SendMessageA(under, WM_MOUSEHOVER, flags, clientPointParam(under, cursor));
  return under;
}

DWORD Win32TrackedMouseEvents(HWND hwnd) {
  Guard guard;
  auto window = findWindow(hwnd);
  return window ? window->trackedMouseEvents : 0;
}

HWND Win32SendKey(UINT message, WPARAM key, LPARAM data) {
  const HWND target = GetFocus();
  {
    Guard guard;
    // Recorded before delivery and even when no window has the focus, so GetKeyState agrees with
    // the message inside its handler.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) setKeyDown(static_cast<int>(key), true);
    if (message == WM_KEYUP || message == WM_SYSKEYUP) setKeyDown(static_cast<int>(key), false);
  }
  if (target) SendMessageA(target, message, key, data);
  return target;
}

void Win32TypeText(const char* text) {
  for (char16_t unit : wideFromUtf8(text ? text : "")) {
    // The focus is looked up for every unit, so text follows a handler that moves it; units typed
    // without a focus are lost. A character outside the BMP arrives as two messages, one per
    // surrogate.
    if (HWND target = GetFocus()) SendMessageW(target, WM_CHAR, unit, 1);
  }
}

int Win32CursorShowCount() {
  Guard guard;
  return cursorShowCount;
}
