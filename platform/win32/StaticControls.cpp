// The system classes with little behaviour of their own here: "Static"
// windows (text is not rendered), which the mouse passes through unless they
// ask to be told of clicks, as on Windows, and the dialog class that hosts the
// hooks of the common dialogs.
#include "platform/win32/Win32State.h"

namespace win32sim {

LRESULT CALLBACK staticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST && !(GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK dialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace win32sim
