// Input as real messages to the real window under the point, with capture,
// focus and key state as Windows keeps them.
#include "sim/driver/Driver.h"

#include <cstring>
#include <string>
#include <vector>

#include "sim/driver/Win32DriverHooks.h"

namespace {

TRACKMOUSEEVENT trackedMouse() {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_QUERY;
  TrackMouseEvent(&track);
  return track;
}

void stopTracking(HWND window, DWORD flags) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = flags | TME_CANCEL;
  track.hwndTrack = window;
  TrackMouseEvent(&track);
}

// Wine (like Windows) sends WM_MOUSELEAVE only from real pointer motion; the
// driver moves no real pointer, so it tells the window itself.
void leaveTrackedWindow(HWND target) {
  const TRACKMOUSEEVENT track = trackedMouse();
  if (!track.hwndTrack || track.hwndTrack == target || !(track.dwFlags & TME_LEAVE)) return;
  stopTracking(track.hwndTrack, TME_LEAVE | TME_HOVER);
  SendMessageA(track.hwndTrack, WM_MOUSELEAVE, 0, 0);
}

LPARAM clientPoint(HWND window, POINT screen) {
  ScreenToClient(window, &screen);
  return MAKELPARAM(static_cast<SHORT>(screen.x), static_cast<SHORT>(screen.y));
}

}  // namespace

void Win32SetKeyState(int virtualKey, BOOL down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[virtualKey & 0xFF] =
      static_cast<BYTE>(down ? (keys[virtualKey & 0xFF] | 0x80) : (keys[virtualKey & 0xFF] & 0x7F));
  SetKeyboardState(keys);
}

void Win32SetKeyToggled(int virtualKey, BOOL toggled) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[virtualKey & 0xFF] = static_cast<BYTE>(toggled ? (keys[virtualKey & 0xFF] | 1) : (keys[virtualKey & 0xFF] & ~1));
  SetKeyboardState(keys);
}

HWND Win32SendMouse(UINT message, int screenX, int screenY, WPARAM keyFlags) {
  const POINT at{screenX, screenY};
  SetCursorPos(screenX, screenY);
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(at);
  if (!target) return nullptr;
  leaveTrackedWindow(target);
  // A menu, box or dialog that a press opened ran its own modal loop, which
  // took the capture and kept the button's release: the window never gets it.
  static int modalCallsAtPress = 0;
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
  if (release && sim::win32driver::modalCallsSoFar() != modalCallsAtPress) return nullptr;
  if (press) {
    modalCallsAtPress = sim::win32driver::modalCallsSoFar();
    // What the system does before a click reaches the window.
    HWND topLevel = GetAncestor(target, GA_ROOT);
    if (GetForegroundWindow() != topLevel) SetForegroundWindow(topLevel);
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
  }
  SendMessageA(target, message, keyFlags, clientPoint(target, at));
  return target;
}

HWND Win32SendMouseWheel(int screenX, int screenY, int delta, WORD keyFlags) {
  HWND target = WindowFromPoint(POINT{screenX, screenY});
  if (!target) target = GetFocus();
  if (!target) return nullptr;
  SendMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(keyFlags, static_cast<WORD>(static_cast<SHORT>(delta))),
               MAKELPARAM(static_cast<SHORT>(screenX), static_cast<SHORT>(screenY)));
  return target;
}

HWND Win32FireMouseHover() {
  POINT cursor;
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  const TRACKMOUSEEVENT track = trackedMouse();
  if (!under || track.hwndTrack != under || !(track.dwFlags & TME_HOVER)) return nullptr;
  stopTracking(under, TME_HOVER);
  SendMessageA(under, WM_MOUSEHOVER, 0, clientPoint(under, cursor));
  return under;
}

DWORD Win32TrackedMouseEvents(HWND hwnd) {
  const TRACKMOUSEEVENT track = trackedMouse();
  return track.hwndTrack == hwnd ? track.dwFlags & (TME_LEAVE | TME_HOVER) : 0;
}

HWND Win32SendKey(UINT message, WPARAM key, LPARAM data) {
  HWND focus = GetFocus();
  if (focus) SendMessageA(focus, message, key, data);
  return focus;
}

// The text is UTF-8; a keyboard types UTF-16 code units.
void Win32TypeText(const char* text) {
  for (const wchar_t unit : sim::win32driver::wide(text)) {
    HWND focus = GetFocus();
    if (focus) SendMessageW(focus, WM_CHAR, unit, 1);
  }
}

BOOL Win32DropFiles(HWND hwnd, const char* const* paths, int count, int x, int y) {
  HWND target = hwnd;
  while (target && !(GetWindowLongA(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) target = GetParent(target);
  if (!target) return FALSE;
  POINT at{x, y};
  MapWindowPoints(hwnd, target, &at, 1);
  // The paths are UTF-8; the shell hands them over in UTF-16, as Explorer does.
  std::wstring names;
  for (int i = 0; i < count; ++i) {
    names += sim::win32driver::wide(paths[i]);
    names.push_back(L'\0');
  }
  names.push_back(L'\0');
  const size_t bytes = names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  drop->fNC = FALSE;
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), bytes);
  GlobalUnlock(memory);
  SendMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  return TRUE;
}

void Win32SetMonitors(const RECT* monitors, int count) {
  // The display is the X server's; scripts/windows starts it at the size a
  // scenario asks for. Anything else would make every size check lie.
  // No monitors: the default, which is the display the file was started on.
  if (!monitors || count == 0) return;
  const RECT real{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (count != 1 || !EqualRect(&monitors[0], &real)) {
    sim::win32driver::reportModalFailure("the display is " + std::to_string(real.right) + " x " +
                                         std::to_string(real.bottom) + ", not the monitor the scenario asks for");
  }
}

int Win32CriticalSectionsHeld() {
  // Windows keeps no count of the critical sections a thread holds: the
  // checks that undo blocks end and modal calls wait outside a plug-in lock
  // run only elsewhere.
  return 0;
}
