/*
 * Checks window classes and windows against Win32 behaviour: registration, creation and
 * destruction, ownership, visibility, position, text and frame sizes. Windows come from the shared
 * fixture's helpers, and their procedures append to the log that received() returns. Tests of
 * message order read that log after the call under test, and several clear it first to drop the
 * messages of creation. Return values and GetLastError are checked straight after the call that
 * sets them.
 */
#include <algorithm>

#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class ClassesAndWindows : public Win32Test {};

WNDCLASSA classNamed(const char* name, HINSTANCE module) {
  WNDCLASSA cls{};
  cls.lpfnWndProc = loggingProc;
  cls.hInstance = module;
  cls.lpszClassName = name;
  return cls;
}

// Kept outside the procedure because the window no longer exists when the test looks at it.
LPVOID lastCreateParam = nullptr;
LRESULT CALLBACK refusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  received().push_back(Received{hwnd, message, wParam, lParam});
  if (message == WM_CREATE) {
    lastCreateParam = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
    // Answering WM_CREATE with -1 makes CreateWindowEx destroy the window and return null.
    return -1;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(ClassesAndWindows, AClassIsRegisteredOncePerModuleAndUnregisteredOnlyWithoutWindows) {
  const WNDCLASSA cls = classNamed("Plug", testModule());
  ASSERT_NE(RegisterClassA(&cls), 0);
  EXPECT_EQ(RegisterClassA(&cls), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // The name differs only in case, so it is the module that makes this a separate class. The
  // handle only has to differ from testModule().
  const WNDCLASSA otherModule = classNamed("plug", reinterpret_cast<HINSTANCE>(0x800000));
  EXPECT_NE(RegisterClassA(&otherModule), 0) << "another module may use the same name";

  HWND window = CreateWindowExA(0, "Plug", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, testModule(), nullptr);
  ASSERT_TRUE(window);
  EXPECT_FALSE(UnregisterClassA("Plug", testModule()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(window);
  // Class names ignore case, so this removes "Plug", and the next attempt finds nothing.
  EXPECT_TRUE(UnregisterClassA("PLUG", testModule()));
  EXPECT_FALSE(UnregisterClassA("Plug", testModule()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
  EXPECT_FALSE(CreateWindowExA(0, "Plug", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, testModule(), nullptr));
}

TEST_F(ClassesAndWindows, CreationSendsTheMessagesOfWin32InOrderAndShowsAfterCreate) {
  HWND window = topLevel(5, 6, 70, 80);
  ASSERT_TRUE(window);
  const std::vector<UINT> expected{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
  EXPECT_EQ(messagesFor(window), expected);
  // WM_SIZE packs the client width into the low word and the height into the high word.
  const auto size = std::find_if(received().begin(), received().end(), [](auto& r) { return r.message == WM_SIZE; });
  EXPECT_EQ(size->lParam, MAKELPARAM(70, 80));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ClassesAndWindows, AProcedureRefusingCreationLeavesNoWindow) {
  WNDCLASSA cls = classNamed("Refusing", testModule());
  cls.lpfnWndProc = refusingProc;
  RegisterClassA(&cls);
  // Only its address matters: it must arrive unchanged as lpCreateParams.
  int marker = 0;
  HWND window = CreateWindowExA(0, "Refusing", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, testModule(), &marker);
  EXPECT_FALSE(window);
  EXPECT_EQ(lastCreateParam, &marker);
  EXPECT_EQ(Win32LiveWindowCount(), 0);
  ASSERT_FALSE(received().empty());
  // Even a refused window is torn down in full, and WM_NCDESTROY is the last message it gets.
  EXPECT_EQ(received().back().message, static_cast<UINT>(WM_NCDESTROY));
}

TEST_F(ClassesAndWindows, AChildLivesInItsParentWhileAnOwnedPopupOnlyBelongsToItsOwner) {
  HWND owner = topLevel(100, 50, 300, 200, WS_OVERLAPPED | WS_VISIBLE);
  HWND inner = child(owner, 10, 20, 50, 50);
  HWND popup = topLevel(0, 0, 40, 40, WS_POPUP, inner);  // the owner is the top-level window
  ASSERT_TRUE(owner && inner && popup);

  EXPECT_EQ(GetParent(inner), owner);
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  EXPECT_EQ(GetAncestor(inner, GA_ROOT), owner);
  // GetParent names the owner of a popup, while GA_PARENT ignores ownership and gives the desktop.
  EXPECT_EQ(GetAncestor(popup, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(owner, inner));
  EXPECT_FALSE(IsChild(owner, popup));
  EXPECT_EQ(GetDlgItem(owner, 1), inner);

  // The offsets add up along the chain: 100 + 10 + 1 = 111 and 50 + 20 + 2 = 72.
  POINT point{1, 2};
  ClientToScreen(inner, &point);
  EXPECT_EQ(point.x, 111);
  EXPECT_EQ(point.y, 72);
  ScreenToClient(inner, &point);
  EXPECT_EQ(point.x, 1);

  // GA_ROOTOWNER climbs through owners as well as parents: innerPopup to popup to owner.
  HWND innerPopup = topLevel(0, 0, 10, 10, WS_POPUP, popup);
  EXPECT_EQ(GetAncestor(innerPopup, GA_ROOTOWNER), owner);
  EXPECT_EQ(GetAncestor(inner, GA_ROOTOWNER), owner);

  EXPECT_FALSE(CreateWindowExA(0, "TestWindow", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, testModule(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

TEST_F(ClassesAndWindows, DestroyingAWindowDestroysItsChildrenAndOwnedWindowsInWin32Order) {
  HWND owner = topLevel();
  HWND inner = child(owner, 0, 0, 10, 10);
  HWND popup = topLevel(0, 0, 10, 10, WS_POPUP, owner);
  received().clear();
  ASSERT_TRUE(DestroyWindow(owner));
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& r : received()) {
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) order.emplace_back(r.hwnd, r.message);
  }
  // An owned popup goes completely before its owner hears anything. The owner's WM_DESTROY then
  // precedes its child's, but its WM_NCDESTROY comes after the child is gone.
  const std::vector<std::pair<HWND, UINT>> expected{{popup, WM_DESTROY}, {popup, WM_NCDESTROY}, {owner, WM_DESTROY},
                                                    {inner, WM_DESTROY}, {inner, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(owner));
  EXPECT_FALSE(IsWindow(inner));
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(DestroyWindow(owner));
}

TEST_F(ClassesAndWindows, WindowLongsHoldUserDataStyleAndASubclassingProcedure) {
  HWND window = topLevel();
  // The call returns the previous value, here the initial 0, so zero is no sign of failure.
  EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 1234);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & WS_POPUP, static_cast<DWORD>(WS_POPUP));

  // Static because only a lambda without captures converts to a WNDPROC, and such a lambda can
  // still reach statics.
  static WNDPROC original = nullptr;
  static int subclassCalls = 0;
  subclassCalls = 0;
  original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        ++subclassCalls;
        // Passing the message on is what keeps loggingProc recording it, as the last check needs.
        return CallWindowProcA(original, h, m, w, l);
      })));
  EXPECT_EQ(original, &loggingProc);
  received().clear();
  SendMessageA(window, WM_USER + 7, 1, 2);
  EXPECT_EQ(subclassCalls, 1);
  EXPECT_TRUE(receivedMessage(window, WM_USER + 7));
}

TEST_F(ClassesAndWindows, VisibilityFollowsTheParentChain) {
  HWND parent = topLevel(0, 0, 100, 100, WS_POPUP);
  HWND inner = child(parent, 0, 0, 10, 10);
  EXPECT_FALSE(IsWindowVisible(inner));
  // ShowWindow returns whether the window was visible before, not whether it succeeded.
  EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(inner));
  EXPECT_TRUE(ShowWindow(parent, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(inner));
}

TEST_F(ClassesAndWindows, PositionsSizesAndReparenting) {
  HWND a = topLevel(10, 10, 100, 100);
  HWND b = topLevel(500, 500, 200, 200);
  HWND inner = child(a, 5, 5, 20, 20);
  received().clear();
  ASSERT_TRUE(SetWindowPos(inner, nullptr, 0, 0, 40, 30, SWP_NOMOVE | SWP_NOZORDER));
  // SWP_NOMOVE makes the zero coordinates count for nothing, so no WM_MOVE follows.
  EXPECT_EQ(messagesFor(inner), std::vector<UINT>{WM_SIZE});
  RECT rect;
  GetWindowRect(inner, &rect);
  // Screen edges: left 10 + 5 = 15, right 15 + 40 = 55, bottom 15 + 30 = 45.
  EXPECT_EQ(rect.left, 15);
  EXPECT_EQ(rect.right, 55);
  EXPECT_EQ(rect.bottom, 45);

  EXPECT_EQ(SetParent(inner, b), a);
  GetWindowRect(inner, &rect);
  // The child keeps its place relative to the parent, so left becomes 500 + 5.
  EXPECT_EQ(rect.left, 505);
  EXPECT_EQ(GetParent(inner), b);
  EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
  EXPECT_FALSE(SetParent(b, inner)) << "a window cannot move into its own descendant";
}

TEST_F(ClassesAndWindows, WindowFromPointFindsTheTopMostVisibleWindowThere) {
  HWND back = topLevel(0, 0, 100, 100);
  HWND front = topLevel(50, 50, 100, 100);
  HWND inner = child(back, 10, 10, 20, 20);
  // This point lies in both top-level windows, and the one created later is on top.
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), front);
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), inner);
  // Outside inner, which ends at 30, and outside front, which starts at 50.
  EXPECT_EQ(WindowFromPoint(POINT{45, 45}), back);
  ShowWindow(inner, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), back);
  EXPECT_EQ(WindowFromPoint(POINT{1000, 1000}), nullptr);
}

TEST_F(ClassesAndWindows, TextClassNamesAndSearches) {
  HWND window = topLevel();
  ASSERT_TRUE(SetWindowTextA(window, "Gridlark"));
  char text[16];
  // The size of 5 includes the terminator, which leaves room for four characters.
  EXPECT_EQ(GetWindowTextA(window, text, 5), 4);
  EXPECT_STREQ(text, "Grid");
  EXPECT_EQ(GetWindowTextLengthA(window), 8);
  EXPECT_EQ(GetClassNameA(window, text, sizeof text), 10);
  EXPECT_STREQ(text, "TestWindow");
  EXPECT_EQ(FindWindowA("testwindow", "Gridlark"), window);
  EXPECT_EQ(FindWindowA("TestWindow", "other"), nullptr);
  DWORD process = 0;
  EXPECT_EQ(GetWindowThreadProcessId(window, &process), GetCurrentThreadId());
  EXPECT_EQ(process, GetCurrentProcessId());
}

TEST_F(ClassesAndWindows, AnOverlappedWindowGetsACaptionAndAdjustWindowRectAddsTheFrame) {
  const DWORD framed = WS_CAPTION | WS_CLIPSIBLINGS;
  // Style 0 is WS_OVERLAPPED, for which creation adds the caption; a popup gets none.
  EXPECT_EQ(GetWindowLongA(topLevel(0, 0, 400, 300, 0), GWL_STYLE) & framed, static_cast<LONG>(framed));
  EXPECT_EQ(GetWindowLongA(topLevel(0, 0, 400, 300, WS_POPUP), GWL_STYLE) & WS_CAPTION, 0);
  struct Case {
    DWORD style;
    RECT expected;
  };
  // A 394 x 275 client area needs a 400 x 300 window with a caption.
  const Case cases[] = {{WS_CAPTION, {-3, -22, 397, 278}},
                        {WS_OVERLAPPEDWINDOW, {-4, -23, 398, 279}},
                        {WS_POPUP | WS_BORDER, {-1, -1, 395, 276}},
                        {WS_POPUP, {0, 0, 394, 275}}};
  for (const Case& c : cases) {
    RECT rect{0, 0, 394, 275};
    // The result stays relative to the client origin, so left and top turn negative. For
    // WS_CAPTION the width is 397 + 3 = 400 and the height 278 + 22 = 300. FALSE means no menu
    // bar.
    ASSERT_TRUE(AdjustWindowRect(&rect, c.style, FALSE));
    EXPECT_TRUE(EqualRect(&rect, &c.expected)) << std::hex << c.style;
  }
}
