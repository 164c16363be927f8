/*
 * Opens popup menus through the graphics object and checks both what was shown and what the caller
 * gets back. A test scripts the choice before it opens the menu, because CreateIPopupMenu returns
 * only after the menu has closed. The answer is the menu that holds the chosen item, which also
 * keeps the item's index, or null after a cancel. The texts, ids and states that were shown are
 * read from the window system's record of the menu.
 */
#include "kit/IParam.h"
#include "kit/IPopupMenu.h"
#include "kit/ISwitchPopUpControl.h"
#include "tests/kit/gui/GuiFixture.h"

namespace {

class PopupMenus : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Win32SetStrictModals(TRUE);
    window = Open();
    // Ten numbered items; the second opens a submenu of two.
    for (int i = 1; i <= 10; ++i) top.AddItem(("item " + std::to_string(i)).c_str());
    top.GetItem(1)->SetSubmenu(&sub);
    // The prefix becomes part of the shown text, so a script has to ask for "004: item 4". The
    // submenu has none and shows plain "x" and "y".
    top.SetPrefix(IPopupMenu::kThreeDigits);
    sub.AddItem("x");
    sub.AddItem("y");
  }

  Win32MenuRecord LastMenu() {
    const auto menus = Win32RecordedMenus();
    // Calling back() on an empty vector is undefined, so with no menu recorded the caller gets an
    // empty record and fails on its own checks.
    return menus.empty() ? Win32MenuRecord{} : menus.back();
  }

  HWND window = nullptr;
  IPopupMenu top;
  IPopupMenu sub;
};

// Opens a menu from its press, as a dropdown does, and sets its parameter to
// the chosen item.
class MenuOnPress : public IControl {
 public:
  MenuOnPress(IPlugBase* plug, const IRect& rect, int paramIdx, Journal& journal)
      : IControl(plug, rect, paramIdx), journal_(journal) {
    menu_.AddItem("low");
    menu_.AddItem("high");
  }
  void OnMouseDown(int, int, const IMouseMod&) override {
    journal_.push_back("menu opens");
    // The call does not return while the menu is open, so whatever is noted meanwhile lands
    // between the two journal lines.
    IPopupMenu* chosen = GetGUI()->CreateIPopupMenu(&menu_, mRECT);
    journal_.push_back("menu closes");
    // A cancelled menu leaves the value alone. With two items the index is already a normalized
    // value: "low" is 0 and "high" is 1.
    if (chosen) SetValueFromUserInput(chosen->GetChosenItemIdx());
  }
  void OnMouseUp(int, int, const IMouseMod&) override { journal_.push_back("up"); }
  bool Draw(IGraphics*) override { return true; }

 private:
  Journal& journal_;
  IPopupMenu menu_;
};

}  // namespace

TEST_F(PopupMenus, ItemIdsRunDepthFirstAndAChosenSubmenuItemAnswersTheSubmenu) {
  // The path counts from zero: the second top item, then the second item of its submenu, "y".
  Win32ScriptMenuChoiceByPath("1/1");
  IPopupMenu* chosen = gui->CreateIPopupMenu(&top, IRect(20, 30, 60, 40));
  EXPECT_EQ(chosen, &sub);
  EXPECT_EQ(sub.GetChosenItemIdx(), 1);
  // The top menu is left without a choice, so a caller must ask the returned menu for the index.
  EXPECT_EQ(top.GetChosenItemIdx(), -1);

  const Win32MenuRecord menu = LastMenu();
  EXPECT_EQ(menu.owner, window);
  EXPECT_EQ(menu.x, kHostX + 20);  // at the rectangle's left and bottom
  EXPECT_EQ(menu.y, kHostY + 40);
  std::vector<std::pair<std::string, UINT>> items;
  for (const Win32MenuItemRecord& item : menu.items) {
    // The item that opens the submenu is left out, so nine top items and two submenu items make
    // 11. The top menu's ten places use up ids 0 to 9, which is why "x" gets 10 while "item 3"
    // keeps 2.
    if (!item.hasSubmenu) items.emplace_back(item.text, item.id);
  }
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[0], (std::pair<std::string, UINT>{"001: item 1", 0}));
  EXPECT_EQ(items[1], (std::pair<std::string, UINT>{"x", 10}));  // the submenu after all of the top menu
  EXPECT_EQ(items[2], (std::pair<std::string, UINT>{"y", 11}));
  EXPECT_EQ(items[3], (std::pair<std::string, UINT>{"003: item 3", 2}));
  EXPECT_EQ(items[10], (std::pair<std::string, UINT>{"010: item 10", 9}));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));  // the choice was taken
}

TEST_F(PopupMenus, AChosenTopItemAnswersTheTopMenu) {
  Win32ScriptMenuChoiceByText("004: item 4");
  EXPECT_EQ(gui->CreateIPopupMenu(&top, IRect()), &top);
  EXPECT_EQ(top.GetChosenItemIdx(), 3);
}

TEST_F(PopupMenus, ACancelledMenuAnswersNullAndReleasesTheMouse) {
  Attach("bg", IRect(0, 0, kWidth, kHeight));
  // The press gives the background the capture, so the -1 below shows that the cancel released it.
  Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  Win32ScriptMenuCancel();
  EXPECT_EQ(gui->CreateIPopupMenu(&top, IRect()), nullptr);
  EXPECT_EQ(gui->GetMouseCapture(), -1);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));  // the whole window is redrawn
  EXPECT_EQ(update.right, kWidth);
}

TEST_F(PopupMenus, ItemFlagsBecomeMenuStates) {
  IPopupMenu menu;
  menu.AddItem(new IPopupMenuItem("checked", IPopupMenuItem::kChecked));
  menu.AddItem(new IPopupMenuItem("disabled", IPopupMenuItem::kDisabled));
  menu.AddSeparator();
  menu.AddItem("plain");
  // A separator takes up an index and an id like any item, so "plain" is number 3 and not 2.
  Win32ScriptMenuChoiceByPath("3");
  EXPECT_EQ(gui->CreateIPopupMenu(&menu, IRect()), &menu);
  EXPECT_EQ(menu.GetChosenItemIdx(), 3);
  const Win32MenuRecord record = LastMenu();
  ASSERT_EQ(record.items.size(), 4u);
  EXPECT_TRUE(record.items[0].checked);
  EXPECT_TRUE(record.items[1].grayed);
  EXPECT_TRUE(record.items[2].separator);
  EXPECT_EQ(record.items[3].id, 3u);
}

TEST_F(PopupMenus, APopUpSwitchOffersTheDisplayTextsWithTheCurrentOneChecked) {
  auto* modeSwitch = new ISwitchPopUpControl(plug, 10, 10, KitTestPlug::kMode, IBitmap(nullptr, 40, 120, 3));
  gui->AttachControl(modeSwitch);
  // Only the parameter is set, not the control, so the check mark on the second item has to come
  // from the parameter.
  plug->GetParam(KitTestPlug::kMode)->Set(1);
  Win32ScriptMenuChoiceByText("Hot");
  Click(20, 20);
  const Win32MenuRecord record = LastMenu();
  ASSERT_EQ(record.items.size(), 3u);
  EXPECT_EQ(record.items[0].text, "Clean");
  EXPECT_FALSE(record.items[0].checked);
  EXPECT_TRUE(record.items[1].checked);
  // "Hot" is the last of three choices: 2 / (3 - 1) = 1.0 as a normalized value, and 2 as the
  // parameter's integer.
  EXPECT_DOUBLE_EQ(modeSwitch->GetValue(), 1.0);
  EXPECT_EQ(plug->GetParam(KitTestPlug::kMode)->Int(), 2);
  EXPECT_EQ(EditNotices(), (std::vector<std::string>{"begin 1", "end 1"}));
}

TEST_F(PopupMenus, ItemsBeyondAsciiShowAsWritten) {
  IPopupMenu menu;
  menu.AddItem("Caf\xC3\xA9");
  menu.AddItem("\xE2\x99\xAB Keys");
  // The script matches the same UTF-8 bytes that the item was given.
  Win32ScriptMenuChoiceByText("\xE2\x99\xAB Keys");
  EXPECT_EQ(gui->CreateIPopupMenu(&menu, IRect()), &menu);
  EXPECT_EQ(menu.GetChosenItemIdx(), 1);
  EXPECT_EQ(LastMenu().items.at(0).text, "Caf\xC3\xA9");
}

TEST_F(PopupMenus, AMenuOpenedByAPressKeepsTheReleaseEndsTheEditAfterTheChoiceAndLetsTimersRun) {
  gui->AttachControl(new MenuOnPress(plug, IRect(10, 10, 90, 40), KitTestPlug::kGain, journal));
  Tick();
  // The setup tick is cleared as well, so the one tick found later must have fired while the menu
  // was open.
  Take(true);
  Win32AdvanceClock(20);  // the redraw timer is due while the menu is open
  Win32ScriptMenuChoiceByText("high");
  Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  EXPECT_EQ(Take(true), (Journal{"menu opens", "tick", "menu closes"}));
  std::vector<std::string> edit;
  for (const HostCall& call : host.calls) {
    if (call.opcode == audioMasterBeginEdit) edit.push_back("begin");
    if (call.opcode == audioMasterAutomate) edit.push_back("set " + std::to_string(call.opt));
    if (call.opcode == audioMasterEndEdit) edit.push_back("end");
  }
  // The end notice waits for the choice although the control hears no release; sent earlier, it
  // would leave the new value outside the edit. The six decimals come from std::to_string.
  EXPECT_EQ(edit, (std::vector<std::string>{"begin", "set 1.000000", "end"}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(gui->GetMouseCapture(), -1);
  // The menu took the release: the control never sees it.
  EXPECT_EQ(Win32SendMouse(WM_LBUTTONUP, kHostX + 20, kHostY + 20, 0), nullptr);
  EXPECT_EQ(Take(), Journal{});
}

TEST_F(PopupMenus, AnAmpersandShowsAsItselfAndNotAsAnUnderline) {
  IPopupMenu menu;
  menu.AddItem("R&B");
  Win32ScriptMenuChoiceByText("R&B");
  EXPECT_EQ(gui->CreateIPopupMenu(&menu, IRect()), &menu);
  // In a Windows menu a single ampersand underlines the next letter, and a doubled one shows as a
  // plain ampersand. The script above still asks for the text as the user reads it.
  EXPECT_EQ(LastMenu().items.at(0).text, "R&&B");
}
