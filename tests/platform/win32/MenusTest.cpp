/*
 * Opens popup menus with TrackPopupMenu while a script queued beforehand picks the entry. The
 * choice comes back in one of two ways: as a WM_COMMAND posted to owner, which postedCommand()
 * takes out of the queue, or as the return value when TPM_RETURNCMD is given. Choices that a
 * person could not make end as a cancel plus an entry in modalFailures(). The fixture builds a
 * fresh menu for each test, so tests may change or destroy it.
 */
#include "tests/platform/win32/Win32Fixture.h"

using namespace win32test;

namespace {

// "Play" (0), separator, "More" -> { "Copy\tCtrl+C" (10), "Disabled" (11, grayed) }, "Loop" (2, checked)
class Menus : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    owner = topLevel();
    menu = CreatePopupMenu();
    submenu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 0, "Play");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(submenu, MF_STRING, 10, "&Copy\tCtrl+C");
    AppendMenuA(submenu, MF_STRING | MF_GRAYED, 11, "Disabled");
    // With MF_POPUP the id argument carries the submenu's handle. The submenu then belongs to
    // menu, so TearDown destroys just the outer one.
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), "More");
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
    info.wID = 2;
    info.fState = MFS_CHECKED;
    info.dwTypeData = const_cast<char*>("Loop");
    // TRUE makes 3 a position, which is one past "More" and so puts "Loop" at the end.
    InsertMenuItemA(menu, 3, TRUE, &info);
  }

  void TearDown() override {
    DestroyMenu(menu);
    Win32Test::TearDown();
  }

  // What the kit does after TrackPopupMenu: look for the posted command.
  int postedCommand() {
    MSG msg;
    // No command is answered with -1, because 0 is the real id of "Play". A high word of 0 marks a
    // command from a menu. The message is removed, so the next call does not find it again.
    if (!PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE) || HIWORD(msg.wParam) != 0) return -1;
    return LOWORD(msg.wParam);
  }

  HWND owner = nullptr;
  HMENU menu = nullptr;
  HMENU submenu = nullptr;
};

}  // namespace

TEST_F(Menus, ScriptedChoicesByIdPathAndTextArriveAsPostedCommands) {
  struct Case {
    // A function and not a value, so that a row's answer is queued when its turn comes.
    void (*script)();
    int expected;
  };
  // Paths count positions from 0 with separators included: "2/0" is "More" and then its first
  // entry, id 10. Texts match without the "&" and the shortcut after the tab.
  const Case cases[] = {
      {[] { Win32ScriptMenuChoiceById(10); }, 10},       {[] { Win32ScriptMenuChoiceByPath("2/0"); }, 10},
      {[] { Win32ScriptMenuChoiceByText("Copy"); }, 10}, {[] { Win32ScriptMenuChoiceByPath("0"); }, 0},
      {[] { Win32ScriptMenuChoiceByText("Loop"); }, 2},  {[] { Win32ScriptMenuCancel(); }, -1},
  };
  for (const auto& c : cases) {
    c.script();
    // The call returns TRUE for the cancelled row too, so there the missing command is the only
    // sign of the cancel.
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTBUTTON, 10, 20, 0, owner, nullptr));
    EXPECT_EQ(postedCommand(), c.expected);
  }
  EXPECT_TRUE(modalFailures().empty());
  // None of the queued answers may be left over for a later menu.
  EXPECT_EQ(Win32PendingScriptCount(), 0);
}

TEST_F(Menus, ReturnCommandGivesTheIdInsteadOfPostingIt) {
  Win32ScriptMenuChoiceById(2);
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, owner, nullptr), 2);
  EXPECT_EQ(postedCommand(), -1);
  Win32ScriptMenuCancel();
  // A cancel returns 0 in this mode, the same value that choosing "Play" with its id 0 would give.
  EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, owner, nullptr), 0);
}

TEST_F(Menus, AChoiceAPersonCouldNotMakeIsReportedAndCancels) {
  // In order: a grayed entry, a separator, an entry that merely opens a submenu, and a text that
  // is not there. The "+" turns the lambdas into plain function pointers, giving the list one
  // element type.
  for (auto script : {+[] { Win32ScriptMenuChoiceById(11); }, +[] { Win32ScriptMenuChoiceByPath("1"); },
                      +[] { Win32ScriptMenuChoiceByPath("2"); }, +[] { Win32ScriptMenuChoiceByText("Missing"); }}) {
    script();
    TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr);
    EXPECT_EQ(postedCommand(), -1);
  }
  EXPECT_EQ(modalFailures().size(), 4u);
  EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED);  // the "More" entry
  // With entry 11 itself enabled, the grayed "More" above it is all that can stop the choice.
  EnableMenuItem(menu, 11, MF_ENABLED);
  // Emptied so that the count below covers this one choice.
  modalFailures().clear();
  Win32ScriptMenuChoiceById(11);
  TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr);
  EXPECT_EQ(postedCommand(), -1) << "inside a grayed submenu";
  EXPECT_EQ(modalFailures().size(), 1u);
}

TEST_F(Menus, TheRecordShowsTheMenuAsItWasShown) {
  TrackPopupMenu(menu, 0, 30, 40, 0, owner, nullptr);  // unscripted: cancelled, lenient
  const auto records = Win32RecordedMenus();
  ASSERT_EQ(records.size(), 1u);
  const auto& record = records[0];
  EXPECT_EQ(record.owner, owner);
  EXPECT_EQ(record.x, 30);
  EXPECT_FALSE(record.chosen);
  EXPECT_FALSE(record.scripted);
  // The record is flat, with a submenu's entries right behind the entry that opens it. "Loop" is
  // therefore item 5 here, although its position in the menu is 3.
  ASSERT_EQ(record.items.size(), 6u);
  EXPECT_EQ(record.items[0].text, "Play");
  EXPECT_TRUE(record.items[1].separator);
  EXPECT_TRUE(record.items[2].hasSubmenu);
  EXPECT_EQ(record.items[3].path, "2/0");
  EXPECT_TRUE(record.items[4].grayed);
  EXPECT_TRUE(record.items[5].checked);
  EXPECT_TRUE(modalFailures().empty());

  Win32SetStrictModals(TRUE);
  // The same unscripted menu was accepted silently above; strict mode reports it.
  TrackPopupMenu(menu, 0, 30, 40, 0, owner, nullptr);
  EXPECT_EQ(modalFailures().size(), 1u);
}

TEST_F(Menus, ItemStateQueriesAndChanges) {
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetSubMenu(menu, 2), submenu);
  // An entry that opens a submenu has no id of its own, which is answered with all bits set.
  EXPECT_EQ(GetMenuItemID(menu, 2), 0xFFFFFFFFu);
  // The return value is the state before the change, which is why unchecking "Loop" gives
  // MF_CHECKED.
  EXPECT_EQ(CheckMenuItem(menu, 2, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 10, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED))
      << "by command reaches into submenus";
  EXPECT_EQ(GetMenuState(submenu, 10, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(EnableMenuItem(menu, 11, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
  // An id that is nowhere in the menu also gives all bits set, which cannot be mistaken for a
  // former state.
  EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), 0xFFFFFFFFu);
  char text[32];
  EXPECT_EQ(GetMenuStringA(menu, 3, text, sizeof text, MF_BYPOSITION), 4);
  EXPECT_STREQ(text, "Loop");
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(submenu)) << "destroying a menu destroys its submenus";
  // TearDown destroys menu, so a new one takes the place of the handle that is now gone.
  menu = CreatePopupMenu();
}
