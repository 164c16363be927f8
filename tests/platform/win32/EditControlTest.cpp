/*
 * Checks the EDIT control by sending it the messages a program or a keyboard would and reading the
 * text back. The fixture gives each test a parent window and a focused single-line edit holding
 * "initial". Effects show in two places: in text(), and in the WM_COMMAND notifications that the
 * parent window records in received(). Tests that count notifications clear received() just before
 * the step in question, so that earlier changes are not counted.
 */
#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

class EditControl : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    parent = topLevel();
    // For a child window the menu argument is the control id; 99 comes back in the low word of the
    // notifications' wParam.
    edit = CreateWindowExA(0, "EDIT", "initial", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 60, 20, parent,
                           reinterpret_cast<HMENU>(99), testModule(), nullptr);
    ASSERT_TRUE(edit);
    // Win32TypeText names no window, so the edit needs the focus to get the characters.
    SetFocus(edit);
  }

  std::string text() {
    char buffer[256];
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
  }

  int changeNotifications() {
    int count = 0;
    for (auto& r : received()) {
      // WM_COMMAND packs the notification code in the high word of wParam and the control id in
      // the low word, with the control's handle in lParam.
      if (r.hwnd == parent && r.message == WM_COMMAND && HIWORD(r.wParam) == EN_CHANGE && LOWORD(r.wParam) == 99 &&
          reinterpret_cast<HWND>(r.lParam) == edit) {
        ++count;
      }
    }
    return count;
  }

  HWND parent = nullptr;
  HWND edit = nullptr;
};

}  // namespace

TEST_F(EditControl, TypingReplacesTheSelectionAndBackspaceDeletes) {
  EXPECT_EQ(text(), "initial");
  SendMessageA(edit, EM_SETSEL, 0, -1);
  // Both start from 9, a value the answer cannot have, to show that EM_GETSEL wrote them:
  // "initial" selected from 0 to -1 gives 0 and 7.
  DWORD start = 9, end = 9;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 7u);
  received().clear();
  Win32TypeText("12.5");
  EXPECT_EQ(text(), "12.5");
  // One notification per character: the first one replaces the selection and inserts itself as a
  // single change, so there are four and not five.
  EXPECT_EQ(changeNotifications(), 4);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(text(), "12");
  // Home puts the caret at 0, which is why the Backspace does nothing and the "-" lands in front
  // of "12".
  SendMessageA(edit, WM_KEYDOWN, VK_HOME, 0);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);  // nothing before the caret
  SendMessageA(edit, WM_CHAR, '-', 0);
  EXPECT_EQ(text(), "-12");
  SendMessageA(edit, WM_CHAR, VK_RETURN, 0);  // a single line takes no line break
  EXPECT_EQ(text(), "-12");
}

TEST_F(EditControl, TheLimitBindsTypingButNotSetText) {
  SendMessageA(edit, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
  SetWindowTextA(edit, "");
  Win32TypeText("abcdef");
  EXPECT_EQ(text(), "abc");
  EXPECT_TRUE(receivedMessage(parent, WM_COMMAND));
  SetWindowTextA(edit, "longer than three");
  EXPECT_EQ(text(), "longer than three");
  // Seventeen characters stand against a limit of 3: typing is refused, but the text already there
  // is not shortened.
  SendMessageA(edit, WM_CHAR, 'x', 0);
  EXPECT_EQ(text(), "longer than three") << "over the limit already";
  SetWindowTextA(edit, "abcd");
  // Two of the four characters are selected, so replacing them with one leaves three, exactly the
  // limit.
  SendMessageA(edit, EM_SETSEL, 0, 2);
  SendMessageA(edit, WM_CHAR, 'x', 0);  // replacing a selection makes room
  EXPECT_EQ(text(), "xcd");
}

TEST_F(EditControl, FontFocusNotificationsAndSubclassing) {
  HFONT font = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Verdana");
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)), font);
  EXPECT_NE(SendMessageA(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS, 0);

  // Static, because the lambda has to convert to a plain function pointer and so cannot capture a
  // local.
  static WNDPROC editProc = nullptr;
  editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Returning without calling editProc swallows the character, so "4a2" arrives as "42".
        // Backspace is also a WM_CHAR and must be let through for deleting to work.
        if (m == WM_CHAR && (w < '0' || w > '9') && w != VK_BACK) return 0;  // digits only
        return CallWindowProcA(editProc, h, m, w, l);
      })));
  SetWindowTextA(edit, "");
  Win32TypeText("4a2");
  EXPECT_EQ(text(), "42");

  received().clear();
  SetFocus(parent);
  bool killNotified = false;
  for (auto& r : received()) {
    if (r.hwnd == parent && r.message == WM_COMMAND && HIWORD(r.wParam) == EN_KILLFOCUS) killNotified = true;
  }
  EXPECT_TRUE(killNotified);
  // WM_SETFONT does not hand over the font, so it stays the caller's to delete, after the window
  // that uses it is gone.
  DestroyWindow(edit);
  DeleteObject(font);
}

TEST_F(EditControl, UndoTakesBackTheLastChangeWhereATypedRunIsOneChange) {
  EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0)) << "set text leaves nothing to undo";
  SendMessageA(edit, EM_SETSEL, 0, -1);
  Win32TypeText("abc");
  ASSERT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  // The first character replaced the selection and the other two joined that change, so one undo
  // goes from "abc" straight back to "initial".
  EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(text(), "initial");
  EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));  // undone twice: done again
  EXPECT_EQ(text(), "abc");
  // Backspace begins a change of its own; undoing it brings back just the "c", not the text before
  // the typed run.
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  SendMessageA(edit, WM_UNDO, 0, 0);
  EXPECT_EQ(text(), "abc");
  // Setting the text from outside throws the undo state away.
  SetWindowTextA(edit, "x");
  EXPECT_FALSE(SendMessageA(edit, EM_UNDO, 0, 0));
}

TEST_F(EditControl, CutCopyPasteAndClearGoThroughOneClipboard) {
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(text(), "initial") << "the clipboard starts empty";
  SendMessageA(edit, EM_SETSEL, 0, 2);
  SendMessageA(edit, WM_COPY, 0, 0);
  // An empty selection at 7 is a caret behind the last letter, so the copied "in" is appended.
  SendMessageA(edit, EM_SETSEL, 7, 7);
  received().clear();
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(text(), "initialin");
  EXPECT_EQ(changeNotifications(), 1);
  // This cuts "init" out of "initialin", and the clipboard now holds "init" in place of "in".
  // WM_CLEAR below deletes without touching the clipboard.
  SendMessageA(edit, EM_SETSEL, 0, 4);
  SendMessageA(edit, WM_CUT, 0, 0);
  EXPECT_EQ(text(), "ialin");
  SendMessageA(edit, EM_SETSEL, 0, 1);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(text(), "alin");
  SendMessageA(edit, EM_LIMITTEXT, 6, 0);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  // "alin" uses four of the six characters allowed, which leaves room for "in".
  SendMessageA(edit, WM_PASTE, 0, 0);  // "init", cut to the room left
  EXPECT_EQ(text(), "inalin");
  received().clear();
  SendMessageA(edit, WM_PASTE, 0, 0);  // full: nothing fits
  EXPECT_EQ(text(), "inalin");
  // A paste that inserts nothing is no change: it sends no notification and does not replace the
  // undo step.
  EXPECT_EQ(changeNotifications(), 0);
  EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(text(), "alin") << "the paste that fitted stays the one to undo";
}

TEST_F(EditControl, ARightClickShowsTheMenuWindowsGivesAnEditGreyedWhereItCannotAct) {
  // Select All is greyed in the first row because everything is selected already. Cut, Copy and
  // Delete need a selection, and Paste needs something copied, as in the last row.
  const struct {
    int selectionStart;
    int selectionEnd;
    bool copied;
    std::vector<bool> greyed;  // Undo, Cut, Copy, Paste, Delete, Select All
  } cases[] = {
      {0, -1, false, {true, false, false, true, false, true}},
      {2, 2, false, {true, true, true, true, true, false}},
      {0, 3, true, {true, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    if (c.copied) {
      SendMessageA(edit, EM_SETSEL, 0, 1);
      SendMessageA(edit, WM_COPY, 0, 0);
    }
    SendMessageA(edit, EM_SETSEL, c.selectionStart, c.selectionEnd);
    // The cancel must be queued first, because the menu opens and closes within the mouse call.
    Win32ScriptMenuCancel();
    Win32SendMouse(WM_RBUTTONDOWN, 10, 10, MK_RBUTTON);
    Win32SendMouse(WM_RBUTTONUP, 10, 10, 0);
    const std::vector<Win32MenuRecord> menus = Win32RecordedMenus();
    ASSERT_FALSE(menus.empty());
    std::vector<std::string> texts;
    std::vector<bool> greyed;
    for (const Win32MenuItemRecord& item : menus.back().items) {
      texts.push_back(item.separator ? "-" : item.text);
      // Separators are left out here, so the six flags line up with the expected list while texts
      // keeps all eight entries.
      if (!item.separator) greyed.push_back(item.grayed);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}));
    EXPECT_EQ(greyed, c.greyed) << c.selectionStart << ".." << c.selectionEnd;
  }
  EXPECT_TRUE(modalFailures().empty());
  // The text matches without the "&" of "&Delete". The selection 0..3 left by the last row is what
  // gets deleted: "initial" becomes "tial".
  Win32ScriptMenuChoiceByText("Delete");
  Win32SendMouse(WM_RBUTTONUP, 10, 10, 0);
  EXPECT_EQ(text(), "tial");
}

TEST_F(EditControl, AChildWithoutAContextMenuLeavesTheRightClickToItsParent) {
  HWND plain = child(parent, 100, 0, 50, 50);
  Win32SendMouse(WM_RBUTTONUP, 110, 10, 0);
  ASSERT_TRUE(receivedMessage(plain, WM_CONTEXTMENU));
  ASSERT_TRUE(receivedMessage(parent, WM_CONTEXTMENU));
  for (const Received& r : received()) {
    if (r.hwnd == parent && r.message == WM_CONTEXTMENU) {
      // On its way up to the parent the message still names the window that was clicked, and its
      // position stays in screen coordinates.
      EXPECT_EQ(reinterpret_cast<HWND>(r.wParam), plain);
      EXPECT_EQ(GET_X_LPARAM(r.lParam), 110);
    }
  }
}
