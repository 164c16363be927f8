/*
 * Creates, destroys, arranges and queries windows, whose records sit in a table by handle and
 * whose z-order is the order of their sibling lists. Functions that change a window and then tell
 * it so edit the record under a Guard, let go of it and only then call the window procedure. That
 * procedure may destroy the window, so nothing read before a message may be taken as current after
 * it. Creation links the record first and then sends the creation messages; destruction sends its
 * messages first and unlinks the record last. The foreground and active windows are kept as plain
 * handles beside the table.
 */
#include <algorithm>

#include "platform/win32/Win32State.h"

namespace win32sim {

RECT primaryMonitorRect();

namespace {

// No Window record is made for the desktop, so functions that accept it compare with this handle
// before they look anything up.
const HWND desktopWindow = toHandle<HWND>(0x1000);
// This and the active window hold a top-level window or null; unlinkWindow clears them when that
// window goes.
HWND foregroundWindow = nullptr;
HWND activeWindow = nullptr;

void removeFrom(std::vector<HWND>& list, HWND hwnd) {
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

// Returns true when the lookup failed, with the last error already set, so that a caller can
// return its failure value at once.
bool invalidHandle(const WindowPtr& window) {
  if (window) return false;
  setLastErrorValue(ERROR_INVALID_WINDOW_HANDLE);
  return true;
}

// CW_USEDEFAULT is a negative int, so it has to be recognised before the clamp would turn it into
// 0. With a fallback of 640, CW_USEDEFAULT gives 640, -5 gives 0 and 300 stays 300.
int sizeOrDefault(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : std::max(0, value); }
int positionOrDefault(int value) { return value == CW_USEDEFAULT ? 0 : value; }

// Builds the window and links it into the tables, top of its siblings.
HWND insertWindow(const std::shared_ptr<WindowClass>& cls, DWORD exStyle, const char* title, DWORD style, RECT rect,
                  HWND parent, HWND owner, HMENU menuOrId, HINSTANCE instance) {
  auto window = std::make_shared<Window>();
  window->handle = toHandle<HWND>(newHandleValue());
  window->windowClass = cls;
  window->exStyle = exStyle;
  window->style = style & ~WS_VISIBLE;  // shown only after WM_CREATE, as on Windows
  window->parent = parent;
  window->owner = owner;
  window->rect = rect;
  window->title = title ? title : "";
  window->proc = cls->proc;
  // The same argument is a control id for a child and a menu for a top-level window, so only a
  // window with a parent takes its id from it.
  window->id = parent ? static_cast<LONG_PTR>(handleValue(menuOrId)) : 0;
  window->instance = instance;
  window->threadId = GetCurrentThreadId();
  window->extraBytes.assign(static_cast<size_t>(std::max(0, cls->windowExtra)), 0);
  // The class procedure decides, not the class name: a class registered under another name with
  // editWindowProc gets the edit state too.
  if (cls->proc == editWindowProc) {
    window->edit = std::make_unique<EditState>();
    window->edit->text = wideFromUtf8(window->title);
  }
  if (cls->proc == tooltipWindowProc) window->tooltip = std::make_unique<TooltipData>();
  // The window must be in the table before its first message, because procedures and the functions
  // they call find it by handle.
  allWindows()[handleValue(window->handle)] = window;
  auto& siblings = siblingsOf(*window);
  siblings.insert(siblings.begin(), window->handle);
  return window->handle;
}

// The local shared pointer keeps the record alive after the table drops it. A handle that is
// already gone is ignored.
void unlinkWindow(HWND hwnd) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) return;
  removeFrom(siblingsOf(*window), hwnd);
  allWindows().erase(handleValue(hwnd));
  if (foregroundWindow == hwnd) foregroundWindow = nullptr;
  if (activeWindow == hwnd) activeWindow = nullptr;
}

// WM_DESTROY reaches a window before its children, WM_NCDESTROY after them.
void destroyTree(HWND hwnd) {
  std::vector<HWND> children;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (!window) return;
    // Set before any message goes out: a DestroyWindow from inside a WM_DESTROY handler then
    // returns at once instead of starting a second round.
    window->destroying = true;
    window->style &= ~WS_VISIBLE;
  }
  forgetWindowInput(hwnd);
  callWindowProc(hwnd, WM_DESTROY, 0, 0);
  {
    Guard guard;
    // Read only after WM_DESTROY, whose handler may have added or destroyed children. It is a copy
    // because each destroyed child removes itself from the parent's list during the loop below.
    if (auto window = findWindow(hwnd)) children = window->children;
  }
  for (HWND child : children) destroyTree(child);
  forgetWindowTimers(hwnd);
  forgetWindowMessages(hwnd);
  releaseDCsOfWindow(hwnd);
  callWindowProc(hwnd, WM_NCDESTROY, 0, 0);
  // Comes last, since the window must still be found by its handle while it handles WM_NCDESTROY.
  unlinkWindow(hwnd);
}

// Returns a copy, so the caller can destroy the windows while the top-level list shrinks. Those
// already being destroyed are left out.
std::vector<HWND> ownedWindows(HWND owner) {
  Guard guard;
  std::vector<HWND> owned;
  for (HWND hwnd : topLevelWindows()) {
    auto window = findWindow(hwnd);
    if (window && window->owner == owner && !window->destroying) owned.push_back(hwnd);
  }
  return owned;
}

// Follows parents only, not owners, and a window is not its own ancestor. The caller holds a
// Guard.
bool isAncestor(HWND ancestor, HWND hwnd) {
  auto window = findWindow(hwnd);
  while (window && window->parent) {
    if (window->parent == ancestor) return true;
    window = findWindow(window->parent);
  }
  return false;
}

// Taking the window out first keeps it from being listed twice. With siblings A, B, C, placing C
// after A gives A, C, B. The top-most markers and a handle that is not a sibling are not found in
// the list, so they lead to the front. Top-most windows are not kept together in the list; hitTest
// separates them by their style bit. The caller holds a Guard.
void placeInZOrder(Window& window, HWND insertAfter) {
  auto& siblings = siblingsOf(window);
  removeFrom(siblings, window.handle);
  if (insertAfter == HWND_BOTTOM) {
    siblings.push_back(window.handle);
    return;
  }
  if (insertAfter == HWND_TOPMOST) window.exStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST) window.exStyle &= ~WS_EX_TOPMOST;
  auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
  if (after != siblings.end() && insertAfter != HWND_TOP) {
    siblings.insert(after + 1, window.handle);
  } else {
    siblings.insert(siblings.begin(), window.handle);
  }
}

// A window that answered WM_NCHITTEST with HTTRANSPARENT is passed over: its
// children still count, and so do the windows beneath it.
HWND hitTest(const std::vector<HWND>& candidates, POINT screen, const std::vector<HWND>& transparent) {
  // Top-most windows first, then the others, each in z-order.
  for (int pass = 0; pass < 2; ++pass) {
    for (HWND hwnd : candidates) {
      auto window = findWindow(hwnd);
      if (!window || !(window->style & WS_VISIBLE)) continue;
      const bool topmost = (window->exStyle & WS_EX_TOPMOST) != 0;
      // Only windows without a parent are split by the top-most bit, those with it in the first
      // pass and the rest in the second. Children are all tried in the first pass and skipped in
      // the second, so none is tested twice.
      if (!window->parent && (pass == 0) != topmost) continue;
      if (window->parent && pass == 1) continue;
      POINT origin = screenOrigin(*window);
      RECT area = makeRect(origin.x, origin.y, origin.x + (window->rect.right - window->rect.left),
                           origin.y + (window->rect.bottom - window->rect.top));
      // PtInRect leaves out the right and bottom edges, so two windows side by side do not both
      // claim the shared edge.
      if (!PtInRect(&area, screen)) continue;
      // A disabled window still covers what lies beneath it. For a top-level window the search
      // ends with nothing; for a child the null goes back to the call for its parent, which then
      // takes the point itself.
      if (window->style & WS_DISABLED) return nullptr;
      // Children are searched only once the point is known to lie in their parent, so a part that
      // sticks out of the parent cannot be hit.
      HWND deeper = hitTest(window->children, screen, transparent);
      if (deeper) return deeper;
      if (std::find(transparent.begin(), transparent.end(), hwnd) != transparent.end()) continue;
      return hwnd;
    }
  }
  return nullptr;
}

// Lists each child directly before its own descendants: children A and B, where A has a child A1,
// give A, A1, B. The caller holds a Guard.
void collectDescendants(HWND hwnd, std::vector<HWND>& out) {
  auto window = findWindow(hwnd);
  if (!window) return;
  for (HWND child : window->children) {
    out.push_back(child);
    collectDescendants(child, out);
  }
}

// A null class name or title matches every window. Class names are compared without regard to
// case, titles exactly.
bool matchesClassAndTitle(const Window& window, LPCSTR className, LPCSTR title) {
  if (className && !IS_INTRESOURCE(className) && !sameTextIgnoringCase(window.windowClass->name, className))
    return false;
  return !title || window.title == utf8FromAnsi(title);
}

}  // namespace

HWND desktopHandle() { return desktopWindow; }

void resetWindows() {
  Guard guard;
  // The records are dropped as they are: no window is sent WM_DESTROY or WM_NCDESTROY.
  allWindows().clear();
  topLevelWindows().clear();
  foregroundWindow = nullptr;
  activeWindow = nullptr;
}

// As the system does: the deepest window there is asked WM_NCHITTEST, and
// one that answers HTTRANSPARENT lets the point through to what lies beneath.
HWND windowUnderPoint(POINT screen) {
  // Each round adds a window that hitTest then passes over, so the search moves on until a window
  // accepts the point or none is left.
  std::vector<HWND> transparent;
  for (;;) {
    HWND hwnd;
    {
      Guard guard;
      hwnd = hitTest(topLevelWindows(), screen, transparent);
    }
    // The Guard has been released by now, as the window's procedure runs here. The message carries
    // screen coordinates, 16 bits for each.
    if (!hwnd || callWindowProc(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTTRANSPARENT) return hwnd;
    transparent.push_back(hwnd);
  }
}

}  // namespace win32sim

using namespace win32sim;

namespace {

// The window name is UTF-8 here.
HWND createWindow(DWORD exStyle, const std::string& className, const std::string& windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  auto cls = findClass(className, instance);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  HWND hierarchyParent = nullptr;
  HWND owner = nullptr;
  {
    Guard guard;
    // The desktop counts as no parent, so a pop-up created with it has no owner.
    if (parent == desktopHandle()) parent = nullptr;
    if (parent && !findWindow(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if (style & WS_CHILD) {
      if (!parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
      }
      hierarchyParent = parent;
    } else if (parent) {
      owner = topLevelOf(parent);  // a top-level window is owned by a top-level window
    }
  }
  // A top-level window that is neither a child nor a pop-up is overlapped:
  // Windows gives it a caption, whatever the style asked for.
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  const int left = positionOrDefault(x);
  const int top = positionOrDefault(y);
  // With x, y and width all CW_USEDEFAULT and a height of 200, this gives 0, 0, 640, 200.
  RECT rect = makeRect(left, top, left + sizeOrDefault(width, 640), top + sizeOrDefault(height, 480));
  HWND hwnd;
  {
    Guard guard;
    hwnd = insertWindow(cls, exStyle, windowName.c_str(), style, rect, hierarchyParent, owner, menuOrId, instance);
  }
  // The two names point into this call's strings, so a procedure that wants them later has to copy
  // them. The style still contains WS_VISIBLE if it was asked for, although the window itself does
  // not have it yet.
  CREATESTRUCTA create{param,
                       instance,
                       menuOrId,
                       parent,
                       static_cast<int>(rect.bottom - rect.top),
                       static_cast<int>(rect.right - rect.left),
                       static_cast<int>(rect.top),
                       static_cast<int>(rect.left),
                       static_cast<LONG>(style),
                       windowName.c_str(),
                       className.c_str(),
                       exStyle};
  // The two creation messages refuse in different ways: WM_NCCREATE by answering 0, WM_CREATE by
  // answering -1, where 0 means success.
  if (!callWindowProc(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    destroyTree(hwnd);
    return nullptr;
  }
  if (callWindowProc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The WM_CREATE handler may have destroyed its own window and still have answered with success.
  if (!IsWindow(hwnd)) return nullptr;
  callWindowProc(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
  callWindowProc(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
  // Tests the requested style, since insertWindow took WS_VISIBLE out of the window's own.
  // ShowWindow therefore sees a hidden window and does its full work, WM_SHOWWINDOW included.
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  // IS_INTRESOURCE picks out an atom passed in place of a pointer; reading such a small number as
  // the address of a text would crash.
  if (!className || IS_INTRESOURCE(className)) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  return createWindow(exStyle, className, utf8FromAnsi(windowName), style, x, y, width, height, parent, menuOrId,
                      instance, param);
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  if (!className || IS_INTRESOURCE(className)) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  return createWindow(exStyle, utf8FromWide(className), utf8FromWide(windowName), style, x, y, width, height, parent,
                      menuOrId, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (invalidHandle(window)) return FALSE;
    // Counts as success, because the destruction is already under way further up the call stack or
    // on another thread.
    if (window->destroying) return TRUE;
  }
  // Owned windows go before their owner, and the recursion takes the windows that they own in
  // turn. One that a handler has destroyed in the meantime fails its own lookup and is passed by.
  for (HWND owned : ownedWindows(hwnd)) DestroyWindow(owned);
  destroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  if (hwnd == desktopHandle()) return TRUE;
  Guard guard;
  return findWindow(hwnd) ? TRUE : FALSE;
}

// Asks about the whole chain of parents, whereas the result of ShowWindow reflects only the
// window's own WS_VISIBLE bit.
BOOL IsWindowVisible(HWND hwnd) {
  Guard guard;
  auto window = findWindow(hwnd);
  return window && isVisibleChain(*window) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Guard guard;
  auto window = findWindow(hwnd);
  return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (invalidHandle(window)) return FALSE;
    wasDisabled = (window->style & WS_DISABLED) != 0;
    // Nothing changes here, so no WM_ENABLE is sent: for a disabled window and enable FALSE, both
    // sides are true. The result is the state before the call, nonzero if the window was disabled.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
      window->style &= ~WS_DISABLED;
    } else {
      window->style |= WS_DISABLED;
    }
  }
  callWindowProc(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  Guard guard;
  return isAncestor(parent, hwnd) ? TRUE : FALSE;
}

// As on Windows: a child's parent, a pop-up's owner, otherwise none.
HWND GetParent(HWND hwnd) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return nullptr;
  if (window->style & WS_CHILD) return window->parent;
  if (window->style & WS_POPUP) return window->owner;
  return nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  HWND previous;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (invalidHandle(window)) return nullptr;
    if (newParent == desktopHandle()) newParent = nullptr;
    // A window must not come to lie inside itself. Such a loop of parents would keep walks like
    // the one in isAncestor from ending.
    if (newParent && (newParent == hwnd || !findWindow(newParent) || isAncestor(hwnd, newParent))) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // A top-level window reports the desktop as its former parent, which leaves null to mean
    // failure.
    previous = window->parent ? window->parent : desktopHandle();
    // Has to happen before the parent changes, because the parent decides which list siblingsOf
    // returns. For the same reason the list is fetched again below.
    removeFrom(siblingsOf(*window), hwnd);
    window->parent = newParent;
    if (newParent) {
      window->owner = nullptr;
      // Only top-level windows have a screen surface, so one that becomes a child gives its pixels
      // up.
      window->surface.clear();
      window->surfaceWidth = window->surfaceHeight = 0;
    }
    auto& siblings = siblingsOf(*window);
    siblings.insert(siblings.begin(), hwnd);
    invalidateWhole(*window, true);
  }
  return previous;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return nullptr;
  if (relation == GW_OWNER) return window->owner;
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front();
  // The list contains at least the window itself, so the first and last entries exist. Next means
  // further down in the z-order, previous further up.
  auto& siblings = siblingsOf(*window);
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return (it != siblings.end() && it + 1 != siblings.end()) ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
      return (it != siblings.end() && it != siblings.begin()) ? *(it - 1) : nullptr;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (!window) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return window->parent ? window->parent : desktopHandle();
    case GA_ROOT:
      return topLevelOf(hwnd);
    case GA_ROOTOWNER: {
      // Up through parents, then owners, to the window that nothing owns.
      HWND root = topLevelOf(hwnd);
      while (auto top = findWindow(root)) {
        // An owner handle can outlive its window, since unlinking a window does not clear it in
        // the windows it owned. The climb stops at such a handle.
        if (!top->owner || !findWindow(top->owner)) break;
        root = topLevelOf(top->owner);
      }
      return root;
    }
    default:
      return nullptr;
  }
}

HWND GetDesktopWindow() { return desktopHandle(); }

// Looks at direct children only. Ids need not be unique; the child highest in the z-order wins.
HWND GetDlgItem(HWND parent, int id) {
  Guard guard;
  auto window = findWindow(parent);
  if (invalidHandle(window)) return nullptr;
  for (HWND child : window->children) {
    auto c = findWindow(child);
    if (c && c->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return 0;
  return static_cast<int>(window->id);
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  bool wasVisible;
  // Every command other than SW_HIDE simply shows the window; minimised and maximised states are
  // not distinguished.
  const bool show = cmdShow != SW_HIDE;
  RECT parentArea{};
  HWND parent = nullptr;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (invalidHandle(window)) return FALSE;
    wasVisible = (window->style & WS_VISIBLE) != 0;
    // A window already in the wanted state gets no message and no repaint.
    if (wasVisible == show) return wasVisible ? TRUE : FALSE;
    if (show) {
      window->style |= WS_VISIBLE;
      invalidateWhole(*window, true);
    } else {
      window->style &= ~WS_VISIBLE;
      parent = window->parent;
      // Copied under the lock, because the WM_SHOWWINDOW handler may move or destroy the window.
      // The rectangle is in the parent's client coordinates, so it can be passed to InvalidateRect
      // below unchanged to repaint what the child covered.
      parentArea = window->rect;
    }
  }
  callWindowProc(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if (!show) moveFocusOutOfHidden(hwnd);
  if (parent) InvalidateRect(parent, &parentArea, TRUE);
  return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  bool moved = false;
  bool resized = false;
  RECT rect;
  {
    Guard guard;
    auto window = findWindow(hwnd);
    if (invalidHandle(window)) return FALSE;
    rect = window->rect;
    // The move keeps the old size, then the resize keeps the new corner. From 10, 10, 110, 60 with
    // x 20, y 30, cx 200 and cy 40, the first step gives 20, 30, 120, 80 and the second 20, 30,
    // 220, 70.
    if (!(flags & SWP_NOMOVE)) {
      const int width = rect.right - rect.left;
      const int height = rect.bottom - rect.top;
      rect = makeRect(x, y, x + width, y + height);
    }
    if (!(flags & SWP_NOSIZE)) {
      rect.right = rect.left + std::max(0, cx);
      rect.bottom = rect.top + std::max(0, cy);
    }
    // Both comparisons need the old rectangle, so they come before it is overwritten. A call that
    // changes neither position nor size sends neither WM_MOVE nor WM_SIZE.
    moved = rect.left != window->rect.left || rect.top != window->rect.top;
    resized = (rect.right - rect.left) != (window->rect.right - window->rect.left) ||
              (rect.bottom - rect.top) != (window->rect.bottom - window->rect.top);
    window->rect = rect;
    if (!(flags & SWP_NOZORDER)) placeInZOrder(*window, insertAfter);
    if (resized && !(flags & SWP_NOREDRAW)) invalidateWhole(*window, true);
  }
  if (resized) {
    callWindowProc(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
  }
  if (moved) callWindowProc(hwnd, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
  // Goes through ShowWindow rather than setting the style bit, so that the message, the repaint
  // and the move of the focus happen here too.
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!repaint) flags |= SWP_NOREDRAW;
  return SetWindowPos(hwnd, nullptr, x, y, width, height, flags);
}

// The two flags make SetWindowPos ignore the zero position and size, which leaves only the change
// of z-order.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == desktopHandle()) {
    // The client area starts at 0, 0 wherever the monitor lies, so only its width and height are
    // used.
    RECT screen = primaryMonitorRect();
    *rect = makeRect(0, 0, screen.right - screen.left, screen.bottom - screen.top);
    return TRUE;
  }
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return FALSE;
  *rect = makeRect(0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top);
  return TRUE;
}

// Windows here have no frame: the window rectangle is the client area.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == desktopHandle()) {
    *rect = primaryMonitorRect();
    return TRUE;
  }
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return FALSE;
  POINT origin = screenOrigin(*window);
  *rect = makeRect(origin.x, origin.y, origin.x + (window->rect.right - window->rect.left),
                   origin.y + (window->rect.bottom - window->rect.top));
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  // Client and screen coordinates are treated as the same for the desktop, so the point stays as
  // it is.
  if (hwnd == desktopHandle()) return TRUE;
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return FALSE;
  POINT origin = screenOrigin(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  if (hwnd == desktopHandle()) return TRUE;
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return FALSE;
  POINT origin = screenOrigin(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// A null handle stands for the screen. Sending 0, 0 through ClientToScreen yields each window's
// origin, and the difference is added to the points: from an origin at 100, 50 to one at 30, 20
// the shift is 70, 30, so 5, 5 becomes 75, 35. The shift is returned even when there are no
// points.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT fromOrigin{0, 0};
  POINT toOrigin{0, 0};
  if (from && !ClientToScreen(from, &fromOrigin)) return 0;
  if (to && !ClientToScreen(to, &toOrigin)) return 0;
  const int dx = fromOrigin.x - toOrigin.x;
  const int dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // A result of 0 can also mean that the two origins coincide. Clearing the last error lets the
  // caller tell this from a failure, where ClientToScreen has set it.
  SetLastError(0);
  return MAKELONG(dx, dy);
}

// The frame Windows puts around a client area with these styles, in the
// metrics of its classic theme: a 19-pixel caption, 3-pixel fixed frames,
// 4-pixel sizing frames, 1-pixel borders and a 19-pixel menu bar.
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

// Turns a wanted client rectangle into a window rectangle. A client area of 0, 0, 200, 100 with a
// sizing frame, a caption and a menu has an edge of 4 and grows to -4, -42, 204, 104; the 42 is 4
// + 19 + 19.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  int edge = 0;
  if (style & WS_THICKFRAME) {
    edge = 4;
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_WINDOWEDGE)) {
    edge = 3;
  } else if (style & WS_BORDER) {
    edge = 1;
  }
  if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Testing for both keeps a window
  // that has only one of them from getting a caption.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? 19 : 0;
  rect->left -= edge;
  rect->right += edge;
  rect->top -= edge + caption + (menu ? 19 : 0);
  rect->bottom += edge;
  return TRUE;
}

HWND WindowFromPoint(POINT point) { return windowUnderPoint(point); }

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
    case GWLP_ID:
      return window->id;
    case GWLP_USERDATA:
      return window->userData;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(window->exStyle);
    default:
      // An index from 0 up is a byte offset into the extra bytes of the window, and a whole
      // LONG_PTR must fit behind it. With 16 extra bytes and an 8-byte LONG_PTR, offset 8 is the
      // last one accepted. The value is copied byte by byte because the offset need not be
      // aligned.
      if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= window->extraBytes.size()) {
        LONG_PTR value;
        std::copy_n(window->extraBytes.data() + index, sizeof value, reinterpret_cast<unsigned char*>(&value));
        return value;
      }
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return 0;
  LONG_PTR previous = 0;
  switch (index) {
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(window->proc);
      // From the next message on the new procedure is called. The old one is returned so that a
      // subclassing procedure can pass on the messages it does not handle.
      window->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWLP_HWNDPARENT:
      previous = reinterpret_cast<LONG_PTR>(window->owner);
      // Only an owner can be set this way; a child keeps its parent, which SetParent changes.
      if (!window->parent) window->owner = reinterpret_cast<HWND>(value);
      break;
    case GWLP_ID:
      previous = window->id;
      window->id = value;
      break;
    case GWLP_USERDATA:
      previous = window->userData;
      window->userData = value;
      break;
    case GWL_STYLE:
      previous = static_cast<LONG_PTR>(window->style);
      // Only stores the bits. Changing WS_VISIBLE or WS_DISABLED here sends no message and
      // repaints nothing, unlike ShowWindow and EnableWindow.
      window->style = static_cast<DWORD>(value);
      break;
    case GWL_EXSTYLE:
      previous = static_cast<LONG_PTR>(window->exStyle);
      window->exStyle = static_cast<DWORD>(value);
      break;
    default:
      if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= window->extraBytes.size()) {
        std::copy_n(window->extraBytes.data() + index, sizeof previous, reinterpret_cast<unsigned char*>(&previous));
        std::copy_n(reinterpret_cast<const unsigned char*>(&value), sizeof value, window->extraBytes.data() + index);
        break;
      }
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
  // The previous value may well be 0, so a caller needs the cleared last error to tell success
  // from failure.
  SetLastError(0);
  return previous;
}

LONG GetWindowLongA(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrA(hwnd, index)); }

// Where LONG is narrower than LONG_PTR, the previous value is cut to fit, so pointers and handles
// belong in the LONG_PTR functions.
LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The text travels as a message, so the window's procedure decides what becomes of it. Null is
  // sent as an empty text.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  // Leaves the caller with an empty string if the handle is invalid or the procedure writes
  // nothing.
  text[0] = '\0';
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(
      SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // SendMessageW marks the text as wide for the receiver, so even the empty replacement has to be
  // a UTF-16 literal.
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
  if (!text || maxCount <= 0) return 0;
  text[0] = u'\0';
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(
      SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// The value is a number or a pointer and not text, so the narrow and the wide form can share one
// implementation.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return SetWindowLongPtrA(hwnd, index, value); }

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> snapshot;
  {
    Guard guard;
    // The callback runs without the lock and may create or destroy windows, so the loop works on a
    // copy. Windows destroyed since then are skipped, and new ones are not visited.
    snapshot = topLevelWindows();
  }
  for (HWND hwnd : snapshot) {
    if (IsWindow(hwnd) && !proc(hwnd, lParam)) return FALSE;
  }
  return TRUE;
}

// Visits descendants at every depth, not just direct children. An unknown parent gives an empty
// list and therefore TRUE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> snapshot;
  {
    Guard guard;
    collectDescendants(parent, snapshot);
  }
  for (HWND hwnd : snapshot) {
    if (IsWindow(hwnd) && !proc(hwnd, lParam)) return FALSE;
  }
  return TRUE;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) { return FindWindowExA(nullptr, nullptr, className, windowName); }

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  Guard guard;
  // Points into the live table, so the Guard has to stay held until the search is over.
  const std::vector<HWND>* list = &topLevelWindows();
  if (parent && parent != desktopHandle()) {
    auto window = findWindow(parent);
    if (invalidHandle(window)) return nullptr;
    list = &window->children;
  }
  auto it = list->begin();
  // The search resumes just behind this window, so passing in the last result each time walks
  // through all matches. A window that is not in the list ends the search with null.
  if (childAfter) {
    it = std::find(list->begin(), list->end(), childAfter);
    if (it == list->end()) return nullptr;
    ++it;
  }
  for (; it != list->end(); ++it) {
    auto window = findWindow(*it);
    if (window && matchesClassAndTitle(*window, className, windowName)) return *it;
  }
  return nullptr;
}

// The thread is the one that created the window, noted by insertWindow. The process is this one
// for every window.
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  Guard guard;
  auto window = findWindow(hwnd);
  if (invalidHandle(window)) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return window->threadId;
}

BOOL SetForegroundWindow(HWND hwnd) {
  Guard guard;
  if (!findWindow(hwnd)) return FALSE;
  // Only recorded, with no message sent. A child's handle is replaced by that of its top-level
  // window.
  foregroundWindow = topLevelOf(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() {
  Guard guard;
  return foregroundWindow;
}

HWND SetActiveWindow(HWND hwnd) {
  Guard guard;
  HWND previous = activeWindow;
  // An unknown handle leaves the active window as it was, while null clears it. A null result can
  // also mean that no window was active before.
  if (hwnd && !findWindow(hwnd)) return nullptr;
  activeWindow = hwnd ? topLevelOf(hwnd) : nullptr;
  return previous;
}

HWND GetActiveWindow() {
  Guard guard;
  return activeWindow;
}

// Counts children and hidden windows too. A window being destroyed is included until unlinkWindow
// has removed it.
int Win32LiveWindowCount() {
  Guard guard;
  return static_cast<int>(allWindows().size());
}
