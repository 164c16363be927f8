/*
 * Checks where keyboard and mouse input goes and what state it leaves behind. Tests inject input
 * with the Win32Send calls, which deliver before they return: the result is the window that took
 * the message, or null, and the newest entry of received() shows what arrived. Mouse positions go
 * in as screen coordinates and come out relative to the client area of the receiving window. Focus
 * and capture decide the target, so the order in which a test sets them matters.
 */
#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class Input : public Win32Test {};

}  // namespace

TEST_F(Input, FocusMovesWithKillFocusBeforeSetFocusAndDestructionDropsIt) {
  HWND a = topLevel();
  HWND b = topLevel();
  // SetFocus returns the previous focus window, and there was none yet.
  EXPECT_EQ(SetFocus(a), nullptr);
  received().clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(received().size(), 2u);
  EXPECT_EQ(received()[0].hwnd, a);
  EXPECT_EQ(received()[0].message, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(received()[1].hwnd, b);
  EXPECT_EQ(received()[1].message, static_cast<UINT>(WM_SETFOCUS));
  // WM_SETFOCUS names in wParam the window that lost the focus.
  EXPECT_EQ(reinterpret_cast<HWND>(received()[1].wParam), a);
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, HeldKeysReadAsWin32ReportsThem) {
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  Win32SetKeyState(VK_LSHIFT, TRUE);
  // The high bits mean "down" and bit 0 means "toggled", so -128 is a key that is held but not
  // toggled.
  EXPECT_EQ(GetKeyState(VK_SHIFT), -128) << "either shift key holds Shift";
  Win32SetKeyState(VK_LSHIFT, FALSE);
  Win32SetKeyToggled(VK_CAPITAL, TRUE);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  Win32SetKeyState(VK_CAPITAL, TRUE);
  // Caps Lock was toggled on, and pressing it flips bit 0 off again, hence -128 and not -127.
  EXPECT_EQ(GetKeyState(VK_CAPITAL), -128) << "pressing toggles";
  Win32SetKeyState(VK_CONTROL, TRUE);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
}

TEST_F(Input, MouseMessagesGoToTheCaptureOrTheWindowUnderTheMouseInClientCoordinates) {
  HWND back = topLevel(100, 100, 300, 300);
  HWND inner = child(back, 50, 50, 100, 100);
  received().clear();
  EXPECT_EQ(Win32SendMouse(WM_LBUTTONDOWN, 160, 170, MK_LBUTTON), inner);
  // The client area of inner starts at 100 + 50 = 150 both ways, so (160, 170) becomes (10, 20).
  EXPECT_EQ(received().back().lParam, MAKELPARAM(10, 20));
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 160);

  SetCapture(inner);
  EXPECT_EQ(Win32SendMouse(WM_MOUSEMOVE, 90, 95, MK_LBUTTON), inner);
  // The capture brings in positions outside the window: 90 - 150 = -60 and 95 - 150 = -55. The
  // halves of lParam must therefore be read as signed.
  EXPECT_EQ(received().back().lParam, MAKELPARAM(-60, -55));
  received().clear();
  ReleaseCapture();
  EXPECT_TRUE(receivedMessage(inner, WM_CAPTURECHANGED));
  // Without the capture, (90, 95) lies outside both windows and nobody gets the message, yet the
  // button still counts as released.
  EXPECT_EQ(Win32SendMouse(WM_LBUTTONUP, 90, 95, 0), nullptr);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);

  // The point (120, 120) is inside back but before inner, which starts at 150. The delta is
  // negative, so it has to be read back as a signed value.
  EXPECT_EQ(Win32SendMouseWheel(120, 120, -240, 0), back);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(received().back().wParam), -240);
}

TEST_F(Input, TrackedWindowsHearWhenTheMouseLeavesOrHovers) {
  HWND window = topLevel(0, 0, 100, 100);
  Win32SendMouse(WM_MOUSEMOVE, 10, 10, 0);
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, window, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  EXPECT_EQ(Win32TrackedMouseEvents(window), static_cast<DWORD>(TME_LEAVE | TME_HOVER));
  received().clear();
  EXPECT_EQ(Win32FireMouseHover(), window);
  EXPECT_TRUE(receivedMessage(window, WM_MOUSEHOVER));
  EXPECT_EQ(Win32FireMouseHover(), nullptr) << "hovering is reported once per request";
  // The hover request is used up but the leave request is still pending; once it has been
  // reported, no tracking remains.
  Win32SendMouse(WM_MOUSEMOVE, 500, 500, 0);
  EXPECT_TRUE(receivedMessage(window, WM_MOUSELEAVE));
  EXPECT_EQ(Win32TrackedMouseEvents(window), 0u);
}

TEST_F(Input, KeysGoToTheFocusWindowAndTheCursorCanBeHidden) {
  HWND window = topLevel();
  EXPECT_EQ(Win32SendKey(WM_KEYDOWN, VK_DELETE, 0), nullptr);
  SetFocus(window);
  received().clear();
  EXPECT_EQ(Win32SendKey(WM_KEYDOWN, VK_DELETE, 0x00530001), window);
  EXPECT_EQ(received().back().lParam, 0x00530001);
  EXPECT_LT(GetKeyState(VK_DELETE), 0);
  Win32SendKey(WM_KEYUP, VK_DELETE, 0);
  EXPECT_EQ(GetKeyState(VK_DELETE) & 0x8000, 0);

  // ShowCursor keeps a counter and returns its new value; the cursor is visible while that is 0 or
  // more.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  // System cursors are shared, so loading one again gives the same handle.
  EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));
  SetCursor(arrow);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(Input, AChildThatGoesOrHidesWithTheFocusHandsItToItsParent) {
  HWND parent = topLevel();
  HWND first = child(parent, 0, 0, 50, 20, 1);
  HWND nested = child(first, 0, 0, 20, 10, 2);
  SetFocus(first);
  received().clear();
  DestroyWindow(first);  // with its child: the focus passes over both
  EXPECT_EQ(GetFocus(), parent);
  EXPECT_TRUE(receivedMessage(parent, WM_SETFOCUS));
  EXPECT_FALSE(IsWindow(nested));

  HWND second = child(parent, 0, 0, 50, 20, 3);
  HWND inner = child(second, 0, 0, 20, 10, 4);
  SetFocus(inner);
  // The focus is in inner, which is not hidden itself but sits inside second, so it moves up to
  // the parent of the hidden window.
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(GetFocus(), parent);

  HWND other = topLevel(300, 0);
  SetFocus(other);
  DestroyWindow(other);  // a top-level window leaves no focus behind
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, AStaticWindowLetsTheMouseThroughUnlessItAsksForClicks) {
  HWND below = topLevel(0, 0, 200, 100);
  HWND cover = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                               nullptr);
  HWND inside = child(cover, 0, 0, 50, 50);
  // The point (10, 10) lies in the 50 by 50 child; (100, 80) meets the bare static window and
  // falls through to the one below.
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), inside);  // its children still take the mouse
  EXPECT_EQ(WindowFromPoint(POINT{100, 80}), below);
  EXPECT_EQ(Win32SendMouse(WM_LBUTTONDOWN, 100, 80, MK_LBUTTON), below);
  // Setting the style replaces all of it, so the old bits are read and kept; losing WS_VISIBLE
  // would change the result.
  SetWindowLongA(cover, GWL_STYLE, GetWindowLongA(cover, GWL_STYLE) | SS_NOTIFY);
  EXPECT_EQ(WindowFromPoint(POINT{100, 80}), cover);
}
