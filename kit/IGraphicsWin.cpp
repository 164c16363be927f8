/*
 * Hosts the graphics surface in a native Windows window: creates and destroys it, paints it from
 * the off-screen bitmap, and turns its messages into the mouse, key and drop calls of IGraphics.
 * WndProc ties a window to its object and HandleMessage sorts the messages. A timer drives redraws
 * and also finishes the text entry, whose state in mParamEditMsg is set by messages and acted on
 * at the next tick. A press holds the mouse capture until its release, and losing the capture
 * early ends the press and the host's edit. The window class is shared by the open windows and
 * counted by sOpenWindowCount.
 */
#include "kit/IGraphicsWin.h"

#include "kit/IControl.h"
#include "kit/IPlugBase.h"
#include "kit/WideText.h"
#include "platform/lice/lice.h"

#include <cctype>
#include <cstring>

namespace {

// Shared by the windows of every instance of this deliverable; touched only
// on the thread that owns the windows.
int sOpenWindowCount = 0;
int sFPS = 25;

// The flags of a mouse message do not include Alt, so it is read from the keyboard state, where a
// negative value means the key is down.
IMouseMod MouseModOf(WPARAM keyFlags) {
  return IMouseMod((keyFlags & MK_LBUTTON) != 0, (keyFlags & MK_RBUTTON) != 0, (keyFlags & MK_SHIFT) != 0,
                   (keyFlags & MK_CONTROL) != 0, GetKeyState(VK_MENU) < 0);
}

// An MDI child also carries WS_CHILD but has a frame of its own, so it is not counted as embedded.
// ResizeWindowAndAncestors stops climbing there.
bool IsChildWindow(HWND hwnd) {
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  const LONG exStyle = GetWindowLong(hwnd, GWL_EXSTYLE);
  return (style & WS_CHILD) && !(exStyle & WS_EX_MDICHILD);
}

bool IsPngName(const char* name) {
  const char* dot = name ? std::strrchr(name, '.') : nullptr;
  if (!dot) return false;
  const char* ext = dot + 1;
  const char* png = "png";
  // Four characters are compared so that the closing null counts too: "a.PNG" matches, while
  // "a.pngx" fails at the fourth. A shorter extension fails at its own null, before anything
  // beyond it is read.
  for (int i = 0; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(ext[i])) != png[i]) return false;
  }
  return true;
}

}  // namespace

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int fps) : IGraphics(plug, width, height, fps) {}

// The plug-in is being destroyed when its GUI goes: the window goes without
// telling the plug-in anything.
IGraphicsWin::~IGraphicsWin() { DestroyPlugWindow(false); }

int IGraphicsWin::OpenWindowCount() { return sOpenWindowCount; }

// Opens the window inside the parent, or as a pop-up when the plug-in does not want a child. An
// open window is closed and made anew at the same place and size. Returns null when Windows cannot
// create it.
IGraphics::WindowHandle IGraphicsWin::OpenWindow(WindowHandle parent) {
  mParentWnd = parent;
  int x = 0, y = 0, w = Width(), h = Height();
  if (mPlugWnd) {
    // Reopening keeps the window where it was within its parent.
    RECT parentRect{}, windowRect{};
    GetWindowRect(parent, &parentRect);
    GetWindowRect(mPlugWnd, &windowRect);
    // Both rectangles must be read before this, as closing destroys the window. A window at 340 in
    // a parent at 300 comes back at x 40.
    CloseWindow();
    x = windowRect.left - parentRect.left;
    y = windowRect.top - parentRect.top;
    w = windowRect.right - windowRect.left;
    h = windowRect.bottom - windowRect.top;
  }
  // The class exists while at least one window is open. The test has to follow CloseWindow, which
  // may have closed the last window and unregistered the class.
  if (sOpenWindowCount == 0) {
    // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK, and OnMouseDblClick would not be
    // reached.
    WNDCLASSA wndClass{CS_DBLCLKS, WndProc, 0, 0, mHInstance, nullptr, LoadCursor(nullptr, IDC_ARROW), nullptr,
                       nullptr, kWindowClassName};
    RegisterClassA(&wndClass);
  }
  // Set before the window is created, because WM_CREATE arrives during CreateWindowA and takes the
  // timer interval from it: 25 gives 40 ms.
  sFPS = FPS();
  const bool asChild = !GetPlug() || GetPlug()->OpenWindowAsChild();
  // A top-level window is a frameless pop-up: with style 0 Windows would add
  // a caption and take the client area from the window's own size.
  mPlugWnd = CreateWindowA(kWindowClassName, "IPlug", asChild ? WS_CHILD | WS_VISIBLE : WS_POPUP, x, y, w, h,
                           asChild ? parent : nullptr, nullptr, mHInstance, this);
  if (!mPlugWnd) {
    // The failed window was never counted, so a class registered just for it is removed here.
    if (sOpenWindowCount == 0) UnregisterClassA(kWindowClassName, mHInstance);
    return nullptr;
  }
  ++sOpenWindowCount;
  SetAllControlsDirty();
  if (TooltipsEnabled()) CreateTooltip();
  return mPlugWnd;
}

// Makes one tooltip for the whole window; its text is filled in later by OnMouseHover. If any step
// fails, what was made is removed and tooltips are switched off, so the window works on without
// them.
void IGraphicsWin::CreateTooltip() {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  bool ready = InitCommonControlsEx(&init) != FALSE;
  if (ready) {
    mTooltipWnd = CreateWindowExA(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mPlugWnd, nullptr, mHInstance, nullptr);
    ready = mTooltipWnd != nullptr;
  }
  if (ready) {
    SetWindowPos(mTooltipWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TOOLINFO info{};
    info.cbSize = sizeof info;
    // The tool is the window itself, named by its handle in uId. TTF_SUBCLASS lets the tooltip
    // follow the window's mouse messages without having them relayed.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = mPlugWnd;
    info.uId = reinterpret_cast<UINT_PTR>(mPlugWnd);
    ready = SendMessage(mTooltipWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)) != 0;
  }
  if (!ready) {
    DestroyTooltip();
    EnableTooltips(false);
  }
}

void IGraphicsWin::DestroyTooltip() {
  if (mTooltipWnd) DestroyWindow(mTooltipWnd);
  mTooltipWnd = nullptr;
  mShowingTooltip = false;
  mTooltipIdx = -1;
}

void IGraphicsWin::HideTooltip() {
  if (!mTooltipWnd || !mShowingTooltip) return;
  SendMessage(mTooltipWnd, TTM_POP, 0, 0);
  mShowingTooltip = false;
}

void IGraphicsWin::CloseWindow() {
  if (!mPlugWnd) return;
  // The host's open edit ends while the window and plug-in are still in place. The destructor
  // calls DestroyPlugWindow directly and so skips this.
  EndParamEdit();
  DestroyPlugWindow(true);
}

void IGraphicsWin::DestroyPlugWindow(bool tellPlug) {
  if (!mPlugWnd) return;
  // Nothing may reach a control through a text entry left open.
  EndTextEntry();
  DestroyTooltip();
  if (tellPlug && GetPlug()) GetPlug()->OnGUIWindowClosing();
  HWND window = mPlugWnd;
  // Cleared before the window is destroyed, so that messages sent during destruction fail the
  // check in WndProc and reach no control.
  mPlugWnd = nullptr;
  DestroyWindow(window);
  // Comes after DestroyWindow, since Windows refuses to unregister a class that still has windows.
  if (--sOpenWindowCount == 0) UnregisterClassA(kWindowClassName, mHInstance);
}

bool IGraphicsWin::DrawScreen(const IRect& rect) {
  if (!mPlugWnd) return true;
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint run even without a bitmap: they mark the area as painted, and
  // otherwise WM_PAINT would keep coming.
  HDC dc = BeginPaint(mPlugWnd, &paint);
  if (LICE_IBitmap* bitmap = GetDrawBitmap()) {
    BitBlt(dc, rect.L, rect.T, rect.W(), rect.H(), bitmap->getDC(), rect.L, rect.T, SRCCOPY);
  }
  EndPaint(mPlugWnd, &paint);
  return true;
}

std::vector<IControl*> IGraphicsWin::Resize(int w, int h, bool deleteControls) {
  // The differences are taken before the base class changes Width and Height, and are what the
  // windows around this one grow by.
  const int dw = w - Width();
  const int dh = h - Height();
  EndTextEntry();
  HideTooltip();
  // The index may mean a different control after the resize, so the next mouse move has to look it
  // up again.
  mTooltipIdx = -1;
  std::vector<IControl*> old = IGraphics::Resize(w, h, deleteControls);
  if (mPlugWnd) {
    ResizeWindowAndAncestors(dw, dh);
    InvalidateRect(mPlugWnd, nullptr, FALSE);
  }
  return old;
}

// Adds the same change to the plug-in window and up to two windows around it, climbing only while
// each is an embedded child. Going from 400 to 500 wide, a parent of 420 becomes 520, so borders
// keep their width. All sizes are read before the first window is changed.
void IGraphicsWin::ResizeWindowAndAncestors(int dw, int dh) {
  // Only windows whose sizes were read are resized.
  HWND windows[3] = {mPlugWnd, nullptr, nullptr};
  RECT rects[3]{};
  GetWindowRect(mPlugWnd, &rects[0]);
  if (IsChildWindow(mPlugWnd)) {
    windows[1] = GetParent(mPlugWnd);
    if (windows[1] && GetWindowRect(windows[1], &rects[1])) {
      if (IsChildWindow(windows[1])) {
        windows[2] = GetParent(windows[1]);
        if (windows[2] && !GetWindowRect(windows[2], &rects[2])) windows[2] = nullptr;
      }
    } else {
      windows[1] = nullptr;
    }
  }
  for (int i = 0; i < 3 && windows[i]; ++i) {
    SetWindowPos(windows[i], nullptr, 0, 0, rects[i].right - rects[i].left + dw, rects[i].bottom - rects[i].top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void IGraphicsWin::HideMouseCursor() {
  // ShowCursor keeps a count, so a second hide would need a second show. The flag keeps the two
  // calls paired.
  if (mCursorHidden) return;
  POINT point{};
  GetCursorPos(&point);
  mHiddenMousePointX = point.x;
  mHiddenMousePointY = point.y;
  ShowCursor(FALSE);
  mCursorHidden = true;
}

void IGraphicsWin::ShowMouseCursor() {
  if (!mCursorHidden) return;
  // The pointer returns to where it vanished, however far it was moved while hidden.
  SetCursorPos(mHiddenMousePointX, mHiddenMousePointY);
  ShowCursor(TRUE);
  mCursorHidden = false;
  mHiddenMousePointX = mHiddenMousePointY = -1;
}

LICE_IBitmap* IGraphicsWin::OSLoadBitmap(int id, const char* name) {
  if (!IsPngName(name)) return nullptr;
  HRSRC resource = FindResourceA(mHInstance, MAKEINTRESOURCE(id), "PNG");
  if (!resource) return nullptr;
  HGLOBAL data = LoadResource(mHInstance, resource);
  // The locked bytes belong to the module's resources and need no freeing.
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return nullptr;
  return LICE_LoadPNGFromMemory(bytes, SizeofResource(mHInstance, resource));
}

bool IGraphicsWin::GetScreenRect(RECT* rect) {
  // The client rectangle starts at 0, 0, so shifting it by the origin's screen position gives the
  // screen rectangle.
  if (!rect || !mPlugWnd || !GetClientRect(mPlugWnd, rect)) return false;
  POINT origin{0, 0};
  ClientToScreen(mPlugWnd, &origin);
  OffsetRect(rect, origin.x, origin.y);
  return true;
}

void IGraphicsWin::SetWindowTitle(const char* title) {
  if (mPlugWnd) SetWindowTextW(mPlugWnd, WideFromUtf8(title ? title : "").c_str());
}

// --- Window procedure.

LRESULT CALLBACK IGraphicsWin::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // The object passed to CreateWindowA is stored in the window, and later messages find it
    // there.
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    SetTimer(hwnd, kTimerId, static_cast<UINT>(1000 / sFPS), nullptr);
    SetFocus(hwnd);
    DragAcceptFiles(hwnd, TRUE);
    return 0;
  }
  auto* self = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  // Messages that come before WM_CREATE have no object yet, and those during creation come before
  // mPlugWnd is set. Both go to Windows' default handling.
  if (!self || hwnd != self->mPlugWnd) return DefWindowProc(hwnd, msg, wParam, lParam);
  return self->HandleMessage(hwnd, msg, wParam, lParam);
}

LRESULT IGraphicsWin::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of the text entry check, so a lost press ends even while the user types. A
  // change that gives the capture to this same window is ignored.
  if (msg == WM_CAPTURECHANGED) {
    if (reinterpret_cast<HWND>(lParam) != hwnd) OnCaptureLost();
    return 0;
  }
  if (mParamEditWnd && mParamEditMsg == kEditing) {
    // While the user types nothing else happens, not even redraws; a click
    // outside the entry cancels it.
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) {
      mParamEditMsg = kCancel;
      return 0;
    }
    // The entry is painted in its colours while the user types in it.
    if (msg == WM_CTLCOLOREDIT) return ColorEdit(reinterpret_cast<HDC>(wParam));
    // The release of the press that opened the entry still ends that press.
    if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP) {
      OnButtonUp(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return 0;
    case WM_PAINT: {
      RECT update{};
      // With no controls or nothing to update, the default handling marks the area as painted.
      if (NControls() > 0 && GetUpdateRect(hwnd, &update, FALSE)) {
        Draw(IRect(update.left, update.top, update.right, update.bottom));
        return 0;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_CLOSE:
      CloseWindow();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      POINT point{};
      // Key messages carry no mouse position, and the key goes to the control under the pointer,
      // so the position is asked for.
      GetCursorPos(&point);
      ScreenToClient(hwnd, &point);
      if (OnKeyDown(point.x, point.y, static_cast<int>(wParam), static_cast<int>(lParam))) return 0;
      // Keys that no control takes belong to the host's own window.
      HWND root = GetAncestor(hwnd, GA_ROOTOWNER);
      if (root && root != hwnd) PostMessage(root, WM_KEYDOWN, wParam, lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_KEYUP: {
      HWND root = GetAncestor(hwnd, GA_ROOTOWNER);
      if (root && root != hwnd) PostMessage(root, msg, wParam, lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_TIMER:
      if (wParam != kTimerId) return DefWindowProc(hwnd, msg, wParam, lParam);
      OnTimerTick();
      return 0;
    case WM_CTLCOLOREDIT:
      return ColorEdit(reinterpret_cast<HDC>(wParam));
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, x, y);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnButtonDown(wParam, x, y);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      OnButtonUp(wParam, x, y);
      return 0;
    case WM_LBUTTONDBLCLK:
      // The capture is taken only when the double click counts as a press, so that its release
      // arrives even from outside the window.
      if (OnMouseDblClick(x, y, MouseModOf(wParam))) SetCapture(hwnd);
      return 0;
    case WM_MOUSEWHEEL: {
      if (mParamEditWnd) {
        mParamEditMsg = kCancel;
        return 0;
      }
      RECT window{};
      // Unlike the other mouse messages, the wheel reports screen coordinates, so the window's
      // corner is subtracted.
      GetWindowRect(hwnd, &window);
      // One notch is WHEEL_DELTA, 120: a delta of 240 gives 2 and -120 gives -1.
      const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      OnMouseWheel(x - window.left, y - window.top, MouseModOf(GET_KEYSTATE_WPARAM(wParam)), notches);
      return 0;
    }
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wParam);
      // The first call returns the length without the closing null, hence the extra character.
      // Only the first dropped file is used.
      WideString path(DragQueryFileW(drop, 0, nullptr, 0) + 1, WCHAR{});
      const UINT length = DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size()));
      POINT point{};
      // The drop point must be read before DragFinish, which frees the handle.
      DragQueryPoint(drop, &point);
      DragFinish(drop);
      OnDrop(Utf8FromWide(path.data(), length).c_str(), point.x, point.y);
      return 0;
    }
    case WM_MOUSEHOVER:
      OnMouseHover();
      return 0;
    case WM_MOUSELEAVE:
      HideTooltip();
      OnMouseOut();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT IGraphicsWin::ColorEdit(HDC dc) {
  if (!mParamEditWnd || !mEdControl) return 0;
  const IText& text = mEdControl->GetText();
  const IColor& bg = text.mTextEntryBGColor;
  const IColor& fg = text.mTextEntryFGColor;
  SetBkColor(dc, RGB(bg.R, bg.G, bg.B));
  SetTextColor(dc, RGB(fg.R, fg.G, fg.B));
  SetBkMode(dc, OPAQUE);
  SetDCBrushColor(dc, RGB(bg.R, bg.G, bg.B));
  // A stock brush takes the colour set on the device context, so no brush has to be created or
  // deleted for each message.
  return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

void IGraphicsWin::OnMouseMove(WPARAM wParam, int x, int y) {
  const IMouseMod mod = MouseModOf(wParam);
  if (wParam & (MK_LBUTTON | MK_RBUTTON)) {
    // A drag counts only while this window holds the capture and no text entry is open. With the
    // left or right button down no mouse-over is reported either way.
    if (GetCapture() == mPlugWnd && !mParamEditWnd) OnMouseDrag(x, y, mod);
    return;
  }
  if (!OnMouseOver(x, y, mod)) return;
  // Windows drops a tracking request once it has been answered, so it is made again on each move.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, mPlugWnd, HOVER_DEFAULT};
  if (TooltipsEnabled()) {
    const int over = GetMouseOver();
    // Hover is requested only when the pointer reaches a different control, so a tip appears once
    // per visit and not again after each small move.
    if (over != mTooltipIdx) {
      mTooltipIdx = over;
      if (over >= 0) track.dwFlags |= TME_HOVER;
      HideTooltip();
    }
  }
  TrackMouseEvent(&track);
}

void IGraphicsWin::OnButtonDown(WPARAM wParam, int x, int y) {
  HideTooltip();
  if (mParamEditWnd) {
    // The entry lost its focus earlier: a click elsewhere takes its text.
    mParamEditMsg = kCommit;
    return;
  }
  SetFocus(mPlugWnd);
  // Taken before the control runs, so drags and the release reach this window from anywhere. If
  // the control opens a menu, the capture is lost in the middle of the handler, which
  // RunPressHandler deals with.
  SetCapture(mPlugWnd);
  RunPressHandler([&] { OnMouseDown(x, y, MouseModOf(wParam)); });
}

// The release reaches the pressed control before the window lets the mouse
// go, so that letting it go ends nothing twice.
void IGraphicsWin::OnButtonUp(WPARAM wParam, int x, int y) {
  RunPressHandler([&] { OnMouseUp(x, y, MouseModOf(wParam)); });
  ReleaseCapture();
}

// Another window took the mouse: on Windows a popup menu, a message box or a
// dialog does, and keeps the release. The press ends here, with the host's
// edit begun for it, or once the handler that opened the menu returns, so
// that what the user chose in it still belongs to the edit.
void IGraphicsWin::OnCaptureLost() {
  if (mInPressHandler) {
    mPressLost = true;
    return;
  }
  ReleaseMouseCapture();
  EndParamEdit();
}

template <typename Handler>
void IGraphicsWin::RunPressHandler(Handler handler) {
  // A handler that opens a menu or dialog lets messages through, so a second press or release can
  // arrive inside the first. The inner one just runs; the outermost call alone clears the flag and
  // ends a lost press.
  if (mInPressHandler) {
    handler();
    return;
  }
  mInPressHandler = true;
  mPressLost = false;
  handler();
  mInPressHandler = false;
  if (mPressLost) {
    mPressLost = false;
    ReleaseMouseCapture();
    EndParamEdit();
  }
}

void IGraphicsWin::OnMouseHover() {
  IControl* control = GetControl(mTooltipIdx);
  const char* tooltip = control ? control->GetTooltip() : nullptr;
  // A control without a tip, or no control at all, shows nothing.
  if (!mTooltipWnd || !tooltip) return;
  TOOLINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = mPlugWnd;
  info.uId = reinterpret_cast<UINT_PTR>(mPlugWnd);
  info.lpszText = const_cast<char*>(tooltip);
  SendMessage(mTooltipWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
  SendMessage(mTooltipWnd, TTM_POPUP, 0, 0);
  mShowingTooltip = true;
}

// Runs at the frame rate and does either of two jobs: finish what a message asked of the text
// entry, or redraw what has changed. While mParamEditMsg is kEditing, HandleMessage keeps the
// timer message away from here.
void IGraphicsWin::OnTimerTick() {
  if (mParamEditWnd && mParamEditMsg != kNone) {
    // The text is applied while the entry still exists, then the entry is closed. A cancel goes
    // straight to closing.
    if (mParamEditMsg == kCommit) ApplyTextEntry();
    if (mParamEditMsg == kCommit || mParamEditMsg == kCancel) EndTextEntry();
    mParamEditMsg = kNone;
    return;
  }
  IRect dirty;
  if (!IsDirty(dirty)) return;
  RECT area{dirty.L, dirty.T, dirty.R, dirty.B};
  InvalidateRect(mPlugWnd, &area, FALSE);
  if (mParamEditWnd && mEdControl) {
    const IRect& edited = mEdControl->GetRECT();
    RECT keep{edited.L, edited.T, edited.R, edited.B};
    // Takes the entry's own area out of the update, so the redraw does not paint over it.
    ValidateRect(mPlugWnd, &keep);
    UpdateWindow(mPlugWnd);
    // The next tick only resets this to kNone, so with an idle entry open redraws happen on every
    // second tick at most.
    mParamEditMsg = kUpdate;
  } else {
    UpdateWindow(mPlugWnd);
  }
}
