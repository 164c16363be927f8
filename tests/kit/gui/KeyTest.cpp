/*
 * Checks who is offered a key press, and in which order: the control under the cursor, then the
 * key catcher, then the host window. A test rests the cursor on a point, sends a key, and reads
 * the journal for who was asked and the host's message queue for what was passed on.
 */
#include "tests/kit/gui/GuiFixture.h"

namespace {

class KeyRouting : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    background = Attach("bg", IRect(0, 0, kWidth, kHeight));
    background->takesKeys = true;  // the background never gets keys, even when it would take them
    button = Attach("button", IRect(10, 10, 60, 60));
    // Attach would make the catcher an ordinary control, so it is built by hand and registered on
    // its own, with an empty rectangle.
    catcher = new ProbeControl(plug, "catcher", IRect(), journal);
    gui->AttachKeyCatcher(catcher);
    window = Open();
    Take();
  }

  // A key pressed with the mouse resting at a point of the window.
  void KeyAt(int x, int y, int key, LPARAM data = 0x1E0001) {
    // A key message carries no position, so the cursor has to be in place before the key is sent.
    SetCursorPos(kHostX + x, kHostY + y);
    Win32SendKey(WM_KEYDOWN, static_cast<WPARAM>(key), data);
  }

  bool PostedToHost(UINT message, WPARAM key, LPARAM data) {
    MSG msg;
    // The message leaves the queue even when its key or data differ, so a second call cannot look
    // at it again.
    if (!PeekMessage(&msg, hostWnd, message, message, PM_REMOVE)) return false;
    return msg.wParam == key && msg.lParam == data;
  }

  ProbeControl* background = nullptr;
  ProbeControl* button = nullptr;
  ProbeControl* catcher = nullptr;
  HWND window = nullptr;
};

}  // namespace

TEST_F(KeyRouting, TheControlUnderTheMouseTakesTheKeyFirst) {
  button->takesKeys = true;
  KeyAt(20, 20, 'A');
  EXPECT_EQ(Take(), (Journal{"button key 65"}));
  EXPECT_FALSE(PostedToHost(WM_KEYDOWN, 'A', 0x1E0001));
}

TEST_F(KeyRouting, AKeyTheControlDeclinesGoesToTheKeyCatcher) {
  catcher->takesKeys = true;
  KeyAt(20, 20, 'A');
  EXPECT_EQ(Take(), (Journal{"button key 65", "catcher key 65"}));
  EXPECT_FALSE(PostedToHost(WM_KEYDOWN, 'A', 0x1E0001));
}

TEST_F(KeyRouting, AKeyOverTheBackgroundGoesStraightToTheKeyCatcher) {
  catcher->takesKeys = true;
  KeyAt(150, 150, 'B');
  EXPECT_EQ(Take(), (Journal{"catcher key 66"}));
}

TEST_F(KeyRouting, AKeyNobodyTakesIsPostedToTheRootOwnerAsAreKeyReleases) {
  KeyAt(20, 20, VK_SPACE, 0x390001);
  EXPECT_EQ(Take(), (Journal{"button key 32", "catcher key 32"}));
  EXPECT_TRUE(PostedToHost(WM_KEYDOWN, VK_SPACE, 0x390001));
  // This is the data of the press, 0x390001, with bits 30 and 31 set, as Windows marks a release.
  Win32SendKey(WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
  EXPECT_TRUE(PostedToHost(WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001)));
}

TEST_F(KeyRouting, WithoutAKeyCatcherAKeyIsNotTaken) {
  gui->AttachKeyCatcher(nullptr);
  EXPECT_FALSE(gui->OnKeyDown(150, 150, 'C', 0));
  button->takesKeys = true;
  EXPECT_TRUE(gui->OnKeyDown(20, 20, 'C', 0));
}

TEST_F(KeyRouting, AHiddenTopLevelWindowDoesNotPostKeysToItself) {
  gui->CloseWindow();
  plug->asChild = false;
  window = Open();
  SetFocus(window);
  Win32SendKey(WM_KEYDOWN, 'Z', 0);
  MSG msg;
  // A null window matches messages for any window of this thread, so a key posted back to the
  // plug-in window would be found here.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
}
