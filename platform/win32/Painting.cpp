/*
 * Tracks what each window still has to paint, as one update rectangle in client coordinates plus a
 * flag that asks for the background to be erased. Invalidating grows the rectangle, validating
 * shrinks it, and UpdateWindow sends WM_PAINT while it is not empty and the window is visible.
 * BeginPaint takes both values, clears them and opens a context for the area, which EndPaint
 * deletes. The state is read and changed under the guard, but messages are sent after that guard's
 * scope ends, because their handlers call back into these functions.
 */
#include <vector>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

RECT clientRectOf(const Window& window) {
  // Moves the window to the origin: a window from (100, 50) to (300, 150) has the client area (0,
  // 0) to (200, 100).
  return makeRect(0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top);
}

// The invalid area is kept as one bounding rectangle. Validating part of it
// shrinks it only where a whole side is cut off; otherwise it stays, so that
// nothing that needs painting is ever forgotten.
RECT subtract(const RECT& area, const RECT& removed) {
  RECT cut = intersection(area, removed);
  if (rectIsEmpty(cut)) return area;
  // From (0, 0, 100, 100), removing (0, 0, 100, 40) leaves (0, 40, 100, 100). Removing (0, 0, 50,
  // 40), or a strip across the middle, changes nothing.
  if (cut.left == area.left && cut.right == area.right) {
    if (cut.top == area.top && cut.bottom == area.bottom) return RECT{};
    if (cut.top == area.top) return makeRect(area.left, cut.bottom, area.right, area.bottom);
    if (cut.bottom == area.bottom) return makeRect(area.left, area.top, area.right, cut.top);
  }
  if (cut.top == area.top && cut.bottom == area.bottom) {
    if (cut.left == area.left) return makeRect(cut.right, area.top, area.right, area.bottom);
    if (cut.right == area.right) return makeRect(area.left, area.top, cut.left, area.bottom);
  }
  return area;
}

void collectTree(HWND hwnd, std::vector<HWND>& out) {
  auto window = findWindow(hwnd);
  if (!window) return;
  // Parents come before their children, so a redraw of the tree paints from the outside in.
  out.push_back(hwnd);
  for (HWND child : window->children) collectTree(child, out);
}

}  // namespace

void invalidateWhole(Window& window, bool erase) {
  window.update = clientRectOf(window);
  window.eraseRequested = window.eraseRequested || erase;
}

}  // namespace win32sim

using namespace win32sim;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) return TRUE;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Clipping comes first, so a rectangle wholly outside the client area succeeds without
    // changing the area or the erase flag.
    RECT added = rect ? intersection(*rect, clientRectOf(*window)) : clientRectOf(*window);
    if (rectIsEmpty(added)) return TRUE;
    window->update = bounds(window->update, added);
    // An erase request stays set even if later calls do not ask for one. It ends when the area is
    // painted or becomes fully valid.
    window->eraseRequested = window->eraseRequested || erase;
  }
  notifyMessageWaiters();
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  window->update = rect ? subtract(window->update, *rect) : RECT{};
  // Once nothing is left to paint, a pending erase request must go too, or it would carry over to
  // the next unrelated invalidation.
  if (rectIsEmpty(window->update)) {
    window->update = RECT{};
    window->eraseRequested = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) {
    if (rect) *rect = RECT{};
    return FALSE;
  }
  if (rect) *rect = window->update;
  return rectIsEmpty(window->update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  bool needsPaint;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    needsPaint = !rectIsEmpty(window->update) && isVisibleChain(*window);
  }
  if (needsPaint) SendMessageA(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* updateRect, HRGN, UINT flags) {
  if (!hwnd) return TRUE;
  std::vector<HWND> windows;
  {
    Guard guard;
    if (!findWindow(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (flags & RDW_ALLCHILDREN) {
      collectTree(hwnd, windows);
    } else {
      windows.push_back(hwnd);
    }
  }
  for (HWND target : windows) {
    // The rectangle is the first window's; children are redrawn whole.
    const RECT* area = target == hwnd ? updateRect : nullptr;
    if (flags & RDW_INVALIDATE) InvalidateRect(target, area, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE) ValidateRect(target, area);
  }
  if (flags & RDW_UPDATENOW) {
    // Painting starts only after every window in the list has had its area updated. Each handle is
    // looked up again, so one destroyed by an earlier paint handler merely fails.
    for (HWND target : windows) UpdateWindow(target);
  }
  return TRUE;
}

// The context draws only inside the area that was invalid; the area is valid
// from here on, and the background is erased first when that was asked for.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) return nullptr;
  RECT area;
  bool erase;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (!window) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    area = window->update;
    erase = window->eraseRequested;
    // Cleared before any message is sent, so that whatever a handler invalidates while painting
    // starts a new update area instead of being lost.
    window->update = RECT{};
    window->eraseRequested = false;
  }
  HDC hdc = createWindowDC(hwnd, &area);
  *paint = PAINTSTRUCT{};
  paint->hdc = hdc;
  paint->rcPaint = area;
  paint->fErase = FALSE;
  // A nonzero answer means the handler erased the background. Zero leaves fErase set, which tells
  // the caller to do it.
  if (erase) paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  deleteDC(paint->hdc);
  return TRUE;
}
