/*
 * Resizes an editor through gui->Resize and checks the window, its ancestors and the controls.
 * With false as the last argument, Resize empties the control list and returns the controls to the
 * caller. The tests keep them in the fixture's old list, whose teardown deletes them. With true it
 * returns an empty list.
 */
#include "platform/lice/Bitmap.h"
#include "tests/kit/gui/GuiFixture.h"

namespace {

class Resizing : public GuiTest {
 protected:
  void TearDown() override {
    // The controls handed back belong to the test. Freeing them in teardown also covers a test
    // that a fatal assertion ends early.
    for (IControl* control : old) delete control;
    GuiTest::TearDown();
  }
  std::vector<IControl*> old;
};

RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

int WidthOf(HWND hwnd) {
  const RECT rect = WindowRect(hwnd);
  return rect.right - rect.left;
}

int HeightOf(HWND hwnd) {
  const RECT rect = WindowRect(hwnd);
  return rect.bottom - rect.top;
}

}  // namespace

TEST_F(Resizing, TheOldControlsAreHandedBackAliveAndTheListIsEmpty) {
  ProbeControl* a = Attach("a", IRect(0, 0, 50, 50));
  ProbeControl* b = Attach("b", IRect(60, 0, 110, 50));
  Open();
  old = gui->Resize(400, 250, false);
  EXPECT_EQ(old, (std::vector<IControl*>{a, b}));
  EXPECT_EQ(gui->NControls(), 0);
  a->SetDirty(false);  // still a live object
  EXPECT_EQ(gui->Width(), 400);
  EXPECT_EQ(gui->GetDrawBitmap()->getWidth(), 400);
  // The rectangle reported to the host has to follow the new size as well, not just the GUI's own
  // width.
  ERect* rect = nullptr;
  plug->Dispatch(effEditGetRect, 0, 0, &rect);
  EXPECT_EQ(rect->right, 400);
  EXPECT_EQ(rect->bottom, 250);
}

TEST_F(Resizing, RemovedControlsHearNothingMoreFromTheMouseOrTheTooltip) {
  gui->HandleMouseOver(true);
  gui->EnableTooltips(true);
  static const char kTip[] = "tip";
  ProbeControl* a = Attach("a", IRect(0, 0, 50, 50));
  a->SetTooltip(kTip);
  Open();
  Mouse(WM_MOUSEMOVE, 20, 20);
  // Index 0 is "a", the first control attached.
  EXPECT_EQ(gui->GetMouseOver(), 0);
  // The size stays the same here, yet the controls are still removed, and both stored indices must
  // drop to -1. An index left at 0 would point at "new" once that is attached.
  old = gui->Resize(kWidth, kHeight, false);
  EXPECT_EQ(gui->GetMouseOver(), -1);
  EXPECT_EQ(gui->GetTooltipIndex(), -1);
  Attach("new", IRect(100, 100, 150, 150));
  // Empties the journal, so that the comparison below sees just what follows.
  Take();
  Win32FireMouseHover();
  Mouse(WM_MOUSEMOVE, 120, 120);
  Mouse(WM_MOUSEMOVE, 500, 500);  // leaves the window
  EXPECT_EQ(Take(), (Journal{"new over", "new out"}));
}

TEST_F(Resizing, TheWindowAndTheAncestorsWhoseSizesWereReadGrowByTheChange) {
  // host (top level) > frame (child) > plug-in window (child)
  HWND frame = CreateWindowExA(0, "KitGuiTestHost", "frame", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, hostWnd,
                               nullptr, nullptr, nullptr);
  HWND window = gui->OpenWindow(frame);
  // The window grows by 40 and 10, and the same change is added to the frame and the host.
  old = gui->Resize(kWidth + 40, kHeight + 10, false);
  EXPECT_EQ(WidthOf(window), kWidth + 40);
  EXPECT_EQ(HeightOf(window), kHeight + 10);
  EXPECT_EQ(WidthOf(frame), kWidth + 40);
  EXPECT_EQ(WidthOf(hostWnd), kWidth + 40);
  EXPECT_EQ(HeightOf(hostWnd), kHeight + 10);
}

TEST_F(Resizing, AWindowWithoutParentResizesAlone) {
  plug->asChild = false;
  HWND window = Open();
  old = gui->Resize(kWidth - 100, kHeight, false);
  EXPECT_EQ(WidthOf(window), kWidth - 100);
  // The host keeps its width although the plug-in window shrank by 100.
  EXPECT_EQ(WidthOf(hostWnd), kWidth);
}

TEST_F(Resizing, DeletingControlsOnResizeLeavesNothingToHandBack) {
  Attach("a", IRect(0, 0, 50, 50));
  EXPECT_TRUE(gui->Resize(kWidth, kHeight, true).empty());
  EXPECT_EQ(gui->NControls(), 0);
}
