/*
 * Follows the life of the plug-in's window: creation as a child or on its own, reopening, closing,
 * and the tooltip window beside it. The window class is shared by all open GUIs, so several tests
 * check that it is registered while a window exists and gone after the last one closes. Most tests
 * go through Open, and one takes the host's route through Dispatch.
 */
#include "tests/kit/gui/GuiFixture.h"

namespace {

// GetClassInfo fails for a class that is not registered, so its result serves as the test.
bool ClassRegistered() {
  WNDCLASSA info{};
  return GetClassInfoA(nullptr, IGraphicsWin::kWindowClassName, &info) != FALSE;
}

}  // namespace

TEST_F(GuiTest, TheClassIsRegisteredOnceAndUnregisteredWithTheLastWindow) {
  GuiPlug secondPlug(journal);
  auto* second = new IGraphicsWin(&secondPlug, 100, 100, 50);
  secondPlug.AttachGraphics(second);

  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(second->OpenWindow(hostWnd), nullptr);  // registering again would fail and make no window
  EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 2);

  gui->CloseWindow();
  // The second window still uses the class, so closing the first must not unregister it.
  EXPECT_TRUE(ClassRegistered());
  second->CloseWindow();
  EXPECT_FALSE(ClassRegistered());
  EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 0);
}

TEST_F(GuiTest, AChildWindowIsVisibleInsideTheHostsWindow) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetParent(window), hostWnd);
  EXPECT_TRUE(IsWindowVisible(window));
  char title[16] = "";
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "IPlug");
  EXPECT_EQ(GetFocus(), window);
}

TEST_F(GuiTest, WithoutOpenWindowAsChildTheWindowIsHiddenAndHasNoParent) {
  plug->asChild = false;
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));
  // A top-level window has no parent of its own, and GetAncestor answers with the desktop for it.
  EXPECT_EQ(GetAncestor(window, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & WS_CHILD, 0);
  // No caption either: the whole window is the GUI.
  EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & WS_CAPTION, 0);
  RECT screen{};
  ASSERT_TRUE(gui->GetScreenRect(&screen));
  EXPECT_EQ(screen.right - screen.left, kWidth);
  EXPECT_EQ(screen.bottom - screen.top, kHeight);
}

TEST_F(GuiTest, AFailedCreationLeavesNoClassBehind) {
  EXPECT_EQ(gui->OpenWindow(nullptr), nullptr);  // a child window needs a parent
  // The class was needed for the attempt, so a failed creation has to leave it unregistered, just
  // as a close does.
  EXPECT_FALSE(ClassRegistered());
  EXPECT_FALSE(gui->WindowIsOpen());
}

TEST_F(GuiTest, ReopeningRecreatesTheWindowInPlace) {
  HWND first = Open();
  // A child is placed relative to its parent, while GetWindowRect answers in screen coordinates.
  // The expected left edge is therefore kHostX + 10.
  SetWindowPos(first, nullptr, 10, 20, 120, 80, SWP_NOZORDER);
  HWND second = Open();
  EXPECT_FALSE(IsWindow(first));
  RECT rect{};
  GetWindowRect(second, &rect);
  EXPECT_EQ(rect.left, kHostX + 10);
  EXPECT_EQ(rect.top, kHostY + 20);
  // The size is carried over too: the new window is 120 wide, not kWidth.
  EXPECT_EQ(rect.right - rect.left, 120);
  // The old window was closed on the way, so the count stays at 1.
  EXPECT_EQ(IGraphicsWin::OpenWindowCount(), 1);
}

TEST_F(GuiTest, ClosingTheWindowByMessageForgetsIt) {
  HWND window = Open();
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  // The GUI must drop its handle although the close did not come through CloseWindow.
  EXPECT_EQ(gui->GetWindow(), nullptr);
  EXPECT_FALSE(ClassRegistered());
}

TEST_F(GuiTest, TheEditorOpensThroughTheDispatcher) {
  ERect* rect = nullptr;
  ASSERT_EQ(plug->Dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right, kWidth);
  EXPECT_EQ(plug->Dispatch(effEditOpen, 0, 0, hostWnd), 1);
  EXPECT_EQ(GetParent(gui->GetWindow()), hostWnd);
  EXPECT_EQ(plug->Dispatch(effEditClose), 1);
  EXPECT_FALSE(gui->WindowIsOpen());
}

TEST_F(GuiTest, TooltipsGetATooltipWindowOwnedByThePlugInWindowsTopLevelWindow) {
  gui->EnableTooltips(true);
  HWND window = Open();
  HWND tooltip = gui->GetTooltipWindow();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(GetWindow(tooltip, GW_OWNER), GetAncestor(window, GA_ROOT));  // a child cannot own a pop-up
  Win32TooltipState state{};
  ASSERT_TRUE(Win32GetTooltipState(tooltip, &state));
  EXPECT_EQ(state.toolCount, 1);
  gui->CloseWindow();
  // The tooltip belongs to the host's top-level window, which stays open, so the GUI has to
  // destroy it itself.
  EXPECT_FALSE(IsWindow(tooltip));
}
