/*
 * Opens the right-click menus of slots, scenes, groups and the background in a simulated window
 * and checks their entries, which of them are greyed, and what choosing one does to the grid and
 * the undo history. A test first scripts the answer to the coming menu, a cancel or an entry's
 * text, and then clicks; the menu opens and closes within that click, so the script has to be in
 * place beforehand. Afterwards the recorded menu can be read back along with the grid. The tests
 * of numbered choices and beat labels need no click: they call the builders directly and compare
 * the lists or texts returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "sim/reaper/MediaSource.h"
#include "tests/ui/WindowMenusFixture.h"
#include "ui/InteractiveBackground.h"
#include "ui/MainButtons.h"
#include "ui/SectionSubmenus.h"

namespace gridlark {
namespace {

using Strings = std::vector<std::string>;

class ContextMenus : public test::WindowMenusTest {
 protected:
  // Matches on the group itself and not on its column, so a test can find the button again after
  // an insertion has moved the group.
  GroupMainButton* groupButton(Group* group) {
    return find<GroupMainButton>([group](GroupMainButton& b) { return b.getModel()->group == group; });
  }
  // The item is handed over directly; a test whose menu depends on REAPER's selection selects the
  // item itself.
  void fill(int row, int column, MediaItem* item) { grid().fillSlotWithSelectedItem(grid().getSlot(row, column), item); }
  // The top-level menu entries of the slot, with what the menu showed.
  std::vector<test::MenuEntry> slotMenu(int row, int column) {
    // Cancelling lets a test look at the menu without changing the slot.
    Win32ScriptMenuCancel();
    rightClick(*slotButton(row, column));
    return lastMenu();
  }
};

// The order counts: tests compare the whole list and also use positions in it, 12 for the loop
// entry and 15 for "Paste". A filled slot's section entries follow from position 16, so adding an
// entry here shifts those numbers too.
const Strings kSlotEntries = {"Fill with copy of selected item",
                              "Fill with selected item",
                              "Clear and delete item",
                              "Clear and keep item",
                              "Scroll to item",
                              "Show item properties...",
                              "Show track FX...",
                              "Record on track...",
                              "MIDI overdub",
                              "Rename...",
                              "Clear MIDI trigger",
                              "Fill with file...",
                              "Convert to loop",
                              "Copy",
                              "Cut",
                              "Paste"};

TEST_F(ContextMenus, AnEmptySlotOffersRecordingAndNoSectionSubmenus) {
  Win32ScriptMenuCancel();
  rightClick(*slotButton(0, 0));
  EXPECT_EQ(lastMenuTexts(), kSlotEntries);
  // No item is selected, the slot is empty and nothing has been copied. Such entries are greyed
  // but stay in the list, which keeps the positions fixed.
  for (const char* greyed : {"Fill with copy of selected item", "Fill with selected item", "Clear and delete item",
                             "Rename...", "Clear MIDI trigger", "Paste"}) {
    EXPECT_TRUE(lastMenuEntry(greyed).grayed) << greyed;
  }
  EXPECT_FALSE(lastMenuEntry("Record on track...").grayed);
  EXPECT_FALSE(lastMenuEntry("Fill with file...").grayed);
}

TEST_F(ContextMenus, AFilledSlotOffersItsItemsEditsAndSections) {
  MediaItem* item = addItem(0.0, 2.0, 2.0);
  fill(0, 0, item);
  // Needed for "Fill with selected item" to be available below, although the slot is already
  // filled.
  reaper.selectItem(item);
  Win32ScriptMenuCancel();
  rightClick(*slotButton(0, 0));
  Strings expected = kSlotEntries;
  expected[12] = "Convert to one shot";  // filling loops the item
  // These take positions 16 to 20, after the sixteen common entries.
  expected.insert(expected.end(), {"Section start position", "Section length", "Glue clip", "Remove section",
                                   "Anacrusis length"});
  EXPECT_EQ(lastMenuTexts(), expected);
  EXPECT_TRUE(lastMenuEntry("Record on track...").grayed);
  EXPECT_FALSE(lastMenuEntry("Clear and delete item").grayed);
  EXPECT_FALSE(lastMenuEntry("Fill with selected item").grayed);
  // Filling alone sets no section, so there is none to remove yet.
  EXPECT_TRUE(lastMenuEntry("Remove section").grayed);
  // An audio take cannot be overdubbed.
  EXPECT_TRUE(lastMenuEntry("MIDI overdub").grayed);
}

TEST_F(ContextMenus, SeveralSelectedItemsFillTheColumn) {
  MediaItem* first = addItem(0.0, 1.0, 1.0);
  MediaItem* second = addItem(2.0, 1.0, 1.0);
  reaper.selectItem(first);
  reaper.selectItem(second);
  // The fill starts at the clicked slot and goes down: two items land in rows 0 and 1 of column 0.
  Win32ScriptMenuChoiceByText("Fill column-wise with selected items");
  rightClick(*slotButton(0, 0));
  const Strings texts = lastMenuTexts();
  EXPECT_EQ(texts[1], "Fill column-wise with selected items");
  // The column-wise entry replaces the single one at position 1; it is not an addition to it.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fill with selected item"), 0);
  EXPECT_TRUE(grid().getSlot(0, 0)->isFilled());
  EXPECT_TRUE(grid().getSlot(1, 0)->isFilled());
}

TEST_F(ContextMenus, ChoosingAnEntryActsOnTheSlotAsOneUndoPoint) {
  fill(0, 0, addItem(0.0, 2.0, 2.0));
  // Drops what the setup may have recorded, so that the comparison with a one-title list proves
  // the choice made exactly one undo point.
  reaper.undo().clear();
  Win32ScriptMenuChoiceByText("Clear and delete item");
  rightClick(*slotButton(0, 0));
  EXPECT_FALSE(grid().getSlot(0, 0)->isFilled());
  EXPECT_EQ(reaper.undo().titles(), Strings{"Gridlark - Clear slot and delete item"});
}

// REAPER's timers run the plug-in's tasks inside an open menu. Two rebuilds
// of the window there, the second once the first one's old controls could
// go, leave the button whose menu is open whole, and the entry chosen then
// acts on the slot the menu was opened on, which is still in the grid.
TEST_F(ContextMenus, AButtonRebuiltAwayUnderItsOpenMenuOutlivesTheMenu) {
  fill(0, 0, addItem(0.0, 2.0, 2.0));
  // Kept from before the rebuilds: the click goes to this button, and afterwards only its address
  // is compared.
  SlotMainButton* button = slotButton(0, 0);
  ASSERT_NE(button, nullptr);
  grid().postToMainThread([this] { grid().rebuildGui(); });
  grid().postToMainThreadDelayed(11, [this] { grid().rebuildGui(); });
  // The wait of 13 outlasts the delay of 11 above, so both rebuilds run while the menu is open and
  // before the entry is chosen.
  Win32ScriptModalWait(13.0);
  Win32ScriptMenuChoiceByText("Clear and delete item");
  rightClick(*button);
  // Nothing left over means that the menu used up both the wait and the choice.
  EXPECT_EQ(Win32PendingScriptCount(), 0);
  // Shows that a rebuild really took place; without one the test would prove nothing.
  EXPECT_NE(slotButton(0, 0), button);
  EXPECT_FALSE(grid().getSlot(0, 0)->isFilled());
}

TEST_F(ContextMenus, CopyAndPasteThroughTheMenus) {
  fill(0, 0, addItem(0.0, 2.0, 2.0));
  Win32ScriptMenuChoiceByText("Copy");
  rightClick(*slotButton(0, 0));
  // This look at the menu is cancelled, so the slot is still empty when "Paste" is chosen next.
  EXPECT_FALSE(slotMenu(1, 1).at(15).grayed);  // "Paste"
  Win32ScriptMenuChoiceByText("Paste");
  rightClick(*slotButton(1, 1));
  EXPECT_TRUE(grid().getSlot(1, 1)->isFilled());
  // A slot on the clipboard cannot be pasted onto a scene.
  Win32ScriptMenuCancel();
  rightClick(*sceneButton(0));
  EXPECT_TRUE(lastMenuEntry("Paste").grayed);
}

TEST_F(ContextMenus, SceneMenuInsertsAndDeletesScenesOneUndoPointEach) {
  Win32ScriptMenuCancel();
  rightClick(*sceneButton(0));
  EXPECT_EQ(lastMenuTexts(), (Strings{"Clear MIDI trigger", "Build from playing clips", "Insert 1 above",
                                      "Insert 1 below", "Delete scene", "Copy", "Cut", "Paste"}));
  EXPECT_FALSE(lastMenuEntry("Build from playing clips").grayed);
  const int scenes = grid().getSceneCount();
  reaper.undo().clear();
  Win32ScriptMenuChoiceByText("Insert 1 below");
  rightClick(*sceneButton(0));
  EXPECT_EQ(grid().getSceneCount(), scenes + 1);
  // The new scene went in below, so row 0 is still the scene clicked before, and that one is
  // deleted, not the inserted one.
  Win32ScriptMenuChoiceByText("Delete scene");
  rightClick(*sceneButton(0));
  EXPECT_EQ(grid().getSceneCount(), scenes);
  EXPECT_EQ(reaper.undo().titles(), (Strings{"Gridlark - Insert scene", "Gridlark - Delete scene"}));
}

TEST_F(ContextMenus, GroupMenuFollowsTheGroupsTrackAndTheSceneGroupHasOneEntry) {
  Win32ScriptMenuCancel();
  rightClick(*groupButton(grid().getSceneGroup()));
  EXPECT_EQ(lastMenuTexts(), Strings{"Clear MIDI trigger"});

  Group* group = grid().getGroup(1);
  // No group track but one selected track: this greys "Clear group track" and enables "Use
  // selected track as group track".
  group->setTrack(nullptr);
  reaper.selectOnlyTrack(track);
  Win32ScriptMenuCancel();
  rightClick(*groupButton(group));
  EXPECT_EQ(lastMenuTexts(),
            (Strings{"Use selected track as group track", "Clear MIDI trigger", "Clear group track", "Show track FX...",
                     "Insert 1 left", "Insert 1 right", "Delete group", "Rename...", "Copy", "Cut", "Paste"}));
  EXPECT_TRUE(lastMenuEntry("Clear group track").grayed);
  EXPECT_FALSE(lastMenuEntry("Use selected track as group track").grayed);

  Win32ScriptMenuChoiceByText("Use selected track as group track");
  rightClick(*groupButton(group));
  EXPECT_EQ(group->getTrack(), track);

  const int groups = grid().getGroupCount();
  reaper.undo().clear();
  Win32ScriptMenuChoiceByText("Insert 1 left");
  rightClick(*groupButton(group));
  EXPECT_EQ(grid().getGroupCount(), groups + 1);
  // The group was at index 1; the one inserted to its left pushes it to 2.
  EXPECT_EQ(grid().getGroup(2), group);
  EXPECT_EQ(reaper.undo().titles(), Strings{"Gridlark - Insert group"});
}

TEST_F(ContextMenus, RenamingAGroupOpensATextEntryWithItsName) {
  Group* group = grid().getGroup(0);
  group->setName("Drums");
  Win32ScriptMenuChoiceByText("Rename...");
  rightClick(*groupButton(group));
  // Asserted because the window's text is read next.
  ASSERT_NE(gui().GetParamEditWindow(), nullptr);
  char text[64] = "";
  GetWindowTextA(gui().GetParamEditWindow(), text, sizeof text);
  EXPECT_STREQ(text, "Drums");
}

TEST_F(ContextMenus, TheBackgroundMenuSwitchesTheViewFlags) {
  auto* background = find<InteractiveBackground>([](InteractiveBackground&) { return true; });
  ASSERT_NE(background, nullptr);
  Win32ScriptMenuChoiceByText("Toolbar");
  // The press goes to the window at a point, not to a control, so the window itself must find the
  // background there. The second flag is the right button.
  gui().OnMouseDown(2, 2, IMouseMod(false, true));
  // The menu is recorded as it was shown, before the choice took effect: "Toolbar" is still
  // checked here although the toolbar is off afterwards.
  EXPECT_EQ(lastMenu(), (std::vector<test::MenuEntry>{{"Toolbar", true, false},
                                                     {"MIDI triggers", true, false},
                                                     {"Detail view", true, false},
                                                     {"Docked", false, false}}));
  EXPECT_FALSE(grid().isToolbarEnabled());
}

// ------------------------------------------------------------ submenus

std::vector<ContextMenuItem> choices(int first, int rangeEnd, double current, int beatsPerBar, bool separators) {
  // The range includes its end: 1 and 6 give six choices.
  NumberedChoices numbered;
  numbered.first = first;
  numbered.rangeEnd = rangeEnd;
  numbered.current = current;
  numbered.beatsPerBar = beatsPerBar;
  numbered.separatorPerBar = separators;
  numbered.label = [](int n) { return std::to_string(n); };
  numbered.currentLabel = [](double value) { return "at " + beatsLabel(value); };
  // Does nothing, since these tests only look at the list and choose no entry.
  numbered.choose = [](int) {};
  return buildNumberedChoices(numbered);
}

std::string describe(const std::vector<ContextMenuItem>& items) {
  std::string text;
  for (const ContextMenuItem& item : items) {
    // A separator becomes "|", a checked entry gets "*" and a disabled one "!". A space follows
    // each item, hence the one at the end of the expected texts.
    text += item.separator ? "|" : item.label + (item.checked ? "*" : "") + (item.enabled ? "" : "!");
    text += " ";
  }
  return text;
}

TEST_F(ContextMenus, NumberedChoicesShowBarsCheckTheCurrentValueAndMarkValuesBetweenChoices) {
  // A current value that is no choice gets an entry of its own, checked but disabled, at its place
  // in the order: 2.5 after 2, 0.5 before the first, 7 after the last. With 4 beats a bar the
  // separator comes between 4 and 5.
  struct Case {
    int first, rangeEnd;
    double current;
    int beatsPerBar;
    bool separators;
    std::string expected;
  } cases[] = {
      {1, 6, 2.0, 4, true, "1 2* 3 4 | 5 6 "},
      {1, 6, 2.5, 4, true, "1 2 at 2.5 beats*! 3 4 | 5 6 "},
      {1, 3, 0.5, 4, true, "at 0.5 beats*! 1 2 3 "},
      {1, 3, 7.0, 4, true, "1 2 3 at 7 beats*! "},
      {0, 2, 1.0, 3, false, "0 1* 2 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(choices(c.first, c.rangeEnd, c.current, c.beatsPerBar, c.separators)), c.expected)
        << c.current;
  }
}

TEST_F(ContextMenus, NumberedChoicesStopAfterSixteenBarsWithoutMarkingWhatLiesBeyond) {
  // Sixteen bars of 4 beats make 64 entries with 15 separators between them. The current value 80
  // is within the range but past the cut, so unlike 7 after a range ending at 3 it gets no entry.
  const std::vector<ContextMenuItem> items = choices(1, 100, 80.0, 4, true);
  int entries = 0, separators = 0;
  // The conditional yields the counter itself, so the increment applies to whichever was picked.
  for (const ContextMenuItem& item : items) (item.separator ? separators : entries)++;
  EXPECT_EQ(entries, 64);
  EXPECT_EQ(separators, 15);
  EXPECT_EQ(items.back().label, "64");
}

TEST_F(ContextMenus, NumberedChoicesLabelBeatsInTheSingularForOne) {
  EXPECT_EQ(beatsLabel(0), "0 beats");
  EXPECT_EQ(beatsLabel(1), "1 beat");
  EXPECT_EQ(beatsLabel(2.5), "2.5 beats");
}

TEST_F(ContextMenus, AnItemWithoutBeatTimebaseGetsOnlyANoteInEachSubmenu) {
  fill(0, 0, addItem(0.0, 2.0, 2.0));
  Win32ScriptMenuCancel();
  rightClick(*slotButton(0, 0));
  const std::string note = "Only available for items with timebase \"Beats (position, length, rate)\"";
  // The names are positions in the slot's menu: 16 is "Section start position" and 20 "Anacrusis
  // length". The note is unchecked and greyed, so it cannot be chosen.
  EXPECT_EQ(lastMenu("16"), (std::vector<test::MenuEntry>{{note, false, true}}));
  EXPECT_EQ(lastMenu("20"), (std::vector<test::MenuEntry>{{note, false, true}}));
}

}  // namespace
}  // namespace gridlark
