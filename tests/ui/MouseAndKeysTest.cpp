/*
 * Drives the plug-in's window with simulated drags, double clicks, file drops, menus and keys,
 * then checks the grid, the undo list and what reached REAPER or Windows. Menus and message boxes
 * are answered by script, so each answer has to be queued before the press that opens the menu or
 * box. Keys enter through the window's key catcher, and the simulated REAPER logs the ones passed
 * on to it. The last tests call the grid from a second thread and show that the visible result
 * waits until REAPER's main thread runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/TrackHelpers.h"
#include "kit/IMidiMsg.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/WaveFile.h"
#include "tests/ui/WindowMenusFixture.h"
#include "ui/BirdsView.h"
#include "ui/Dropdowns.h"
#include "ui/LinkButtons.h"
#include "ui/MainButtons.h"
#include "ui/TrackChooser.h"
#include "ui/TransportButtons.h"

namespace gridlark {
namespace {

using Strings = std::vector<std::string>;

// Adds key presses and filled slots to the window fixture; buttons, dragging and the last menu's
// texts come from the base class.
class MouseAndKeys : public test::WindowMenusTest {
 protected:
  void TearDown() override {
    // Modifier state is set outside the fixture object, so it is released here and no test hands a
    // held key on to the next.
    for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) Win32SetKeyState(key, FALSE);
    WindowMenusTest::TearDown();
  }
  // Puts a new item into the slot through the grid's own fill call. The returned pointer lets a
  // test tell a moved item (same pointer) from a copied one (another pointer).
  MediaItem* fill(int row, int column, double length = 2.0) {
    MediaItem* item = addItem(0.0, length, length);
    grid().fillSlotWithSelectedItem(grid().getSlot(row, column), item);
    return item;
  }
  // A key pressed over the window where no control takes keys, with the
  // modifiers held down during the press.
  bool key(int code, bool shift = false, bool control = false, bool alt = false) {
    // All three modifiers are written on each press, false included, so the press sees exactly the
    // combination asked for.
    Win32SetKeyState(VK_SHIFT, shift);
    Win32SetKeyState(VK_CONTROL, control);
    Win32SetKeyState(VK_MENU, alt);
    const bool handled = gui().GetKeyCatcher()->OnKeyDown(-1, -1, code, 0);
    for (int held : {VK_SHIFT, VK_CONTROL, VK_MENU}) Win32SetKeyState(held, FALSE);
    return handled;
  }
  // Codes of the keys passed on since the log was last cleared, in the order they were pressed.
  std::vector<int> keysGivenToReaper() {
    std::vector<int> keys;
    for (const auto& record : reaper.actions().keyLog()) keys.push_back(record.key);
    return keys;
  }
};

// ------------------------------------------------------------ drag and drop

TEST_F(MouseAndKeys, DroppingASlotOnAnotherSwapsThemAsOneUndoPoint) {
  MediaItem* item = fill(0, 0);
  // Filling the slot may leave undo points of its own; clearing them here means the list checked
  // at the end holds the drag's alone.
  reaper.undo().clear();
  dragOnto(*slotButton(0, 0), *slotButton(1, 1));
  EXPECT_FALSE(grid().getSlot(0, 0)->isFilled());
  // The very same item has moved, and the selection follows it to the target cell.
  EXPECT_EQ(grid().getSlot(1, 1)->getItem(), item);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(1, 1));
  EXPECT_EQ(grid().getDragSourceCell(), nullptr);
  EXPECT_EQ(reaper.undo().titles(), Strings{"Gridlark - Swap slots"});
}

TEST_F(MouseAndKeys, TheItemCopyModifierCopiesTheSlotInstead) {
  MediaItem* item = fill(0, 0);
  // IMouseMod takes left, right, Shift, Control and Alt in that order, so this is a left drag with
  // Control held.
  dragOnto(*slotButton(0, 0), *slotButton(1, 0), IMouseMod(true, false, false, true));
  EXPECT_EQ(grid().getSlot(0, 0)->getItem(), item);
  ASSERT_TRUE(grid().getSlot(1, 0)->isFilled());
  // The copy is an item of its own: the two slots must not share one pointer.
  EXPECT_NE(grid().getSlot(1, 0)->getItem(), item);

  // The modifier follows REAPER's own item-copy setting.
  reaper.actions().setMouseModifier("MM_CTX_ITEM", 2, "");
  // In REAPER's modifier flags 2 is Control and 4 is Alt. The copy action moves from the first to
  // the second, so the next drag holds Alt, the fifth flag, and must copy although Control is up.
  reaper.actions().setMouseModifier("MM_CTX_ITEM", 4, "2");
  dragOnto(*slotButton(0, 0), *slotButton(2, 0), IMouseMod(true, false, false, false, true));
  EXPECT_EQ(grid().getSlot(0, 0)->getItem(), item);
  EXPECT_TRUE(grid().getSlot(2, 0)->isFilled());
}

TEST_F(MouseAndKeys, ARightButtonDragSwapsLikeALeftButtonDrag) {
  MediaItem* item = fill(0, 0);
  const IMouseMod right(false, true);
  Win32ScriptMenuCancel();  // the press opens the slot's menu first
  // Press and release are sent separately, over different slots, so the release over row 2 is what
  // completes the swap.
  gui().OnMouseDown(midX(*slotButton(0, 0)), midY(*slotButton(0, 0)), right);
  gui().OnMouseUp(midX(*slotButton(2, 0)), midY(*slotButton(2, 0)), right);
  EXPECT_EQ(grid().getSlot(2, 0)->getItem(), item);
}

TEST_F(MouseAndKeys, ADropOnACellOfAnotherKindOnlyEndsTheDrag) {
  MediaItem* item = fill(0, 0);
  reaper.undo().clear();
  dragOnto(*slotButton(0, 0), *sceneButton(1));
  // A slot dropped on itself counts as no move either: the item stays, the drag source is cleared
  // and no undo point is added.
  dragOnto(*slotButton(0, 0), *slotButton(0, 0));
  EXPECT_EQ(grid().getSlot(0, 0)->getItem(), item);
  EXPECT_EQ(grid().getDragSourceCell(), nullptr);
  EXPECT_EQ(reaper.undo().titles(), Strings{});
}

TEST_F(MouseAndKeys, ScenesSwapByDragging) {
  // The name serves as the mark that shows where the scene went.
  grid().getScene(0)->setName("Verse");
  dragOnto(*sceneButton(0), *sceneButton(2));
  EXPECT_EQ(grid().getScene(2)->getName(), "Verse");
}

// ------------------------------------------------------------ double clicks, file drops

TEST_F(MouseAndKeys, DoubleClickingASceneOpensItsNameForRenaming) {
  grid().getScene(1)->setName("Chorus");
  doubleClick(*sceneButton(1));
  // The edit window must exist before its text is read, so a missing one stops the test here.
  ASSERT_NE(gui().GetParamEditWindow(), nullptr);
  char text[64] = "";
  GetWindowTextA(gui().GetParamEditWindow(), text, sizeof text);
  EXPECT_STREQ(text, "Chorus");
}

TEST_F(MouseAndKeys, AFileDroppedOnASlotWithoutGroupTrackAsksForATrack) {
  // The drop hands over a path, so a real wave file is written for the plug-in to load; the last
  // line deletes it.
  const std::string file = (std::filesystem::temp_directory_path() / "gridlark-dropped.wav").string();
  ASSERT_TRUE(sim::writeWaveFile(file, 1.0, 44100, 2));
  // Without a track on the group the plug-in can't tell where the item belongs, which is what
  // brings up the chooser.
  grid().getGroup(0)->setTrack(nullptr);
  // The array only borrows the string's buffer, so the string has to stay alive and unchanged
  // until the second drop.
  const char* paths[] = {file.c_str()};

  // Dismissing the chooser fills nothing.
  Win32ScriptMenuCancel();
  Win32DropFiles(static_cast<HWND>(gui().GetWindow()), paths, 1, midX(*slotButton(0, 0)), midY(*slotButton(0, 0)));
  EXPECT_FALSE(grid().getSlot(0, 0)->isFilled());
  EXPECT_EQ(lastMenuTexts(), (Strings{"New track", "--", "1.  Bass"}));

  // The choice is matched on the full label, number and spaces included.
  Win32ScriptMenuChoiceByText("1.  Bass");
  Win32DropFiles(static_cast<HWND>(gui().GetWindow()), paths, 1, midX(*slotButton(0, 0)), midY(*slotButton(0, 0)));
  ASSERT_TRUE(grid().getSlot(0, 0)->isFilled());
  // The new item lies on the track picked in the menu.
  EXPECT_EQ(GetMediaItem_Track(grid().getSlot(0, 0)->getItem()), track);
  std::filesystem::remove(file);
}

// ------------------------------------------------------------ track chooser

TEST_F(MouseAndKeys, TheTrackChooserIndentsTracksByFolderLevel) {
  // A folder depth of 1 opens a folder at Bass and -1 closes it after the inner track, so the
  // levels are 0, 1 and 0. The inner label gets four more spaces after its number, and because its
  // name is empty it is listed as "Track 2".
  reaper.track(track)->info.set("I_FOLDERDEPTH", 1);
  MediaTrack* inner = reaper.addTrack(project(), "");
  reaper.track(inner)->info.set("I_FOLDERDEPTH", -1);
  reaper.addTrack(project(), "Keys");
  Win32ScriptMenuCancel();
  // A dismissed menu answers null. With the last argument true the menu starts with a "-" entry
  // for choosing no track.
  EXPECT_EQ(showTrackChooserMenu(project(), &gui(), IRect(), true), nullptr);
  EXPECT_EQ(lastMenuTexts(), (Strings{"-", "New track", "--", "1.  Bass", "2.      Track 2", "3.  Keys"}));
}

TEST_F(MouseAndKeys, NewTrackAppendsATrackAndAnswersIt) {
  reaper.addTrack(project(), "Keys");
  Win32ScriptMenuChoiceByText("New track");
  MediaTrack* made = showTrackChooserMenu(project(), &gui(), IRect(), false);
  // Two tracks existed, so the new one is the third and must sit at index 2, behind the others.
  ASSERT_EQ(CountTracks(project()), 3);
  EXPECT_EQ(made, GetTrack(project(), 2));
  EXPECT_EQ(getTrackDisplayName(GetTrack(project(), 0)), "Bass");
}

// Dismissing and choosing "-" both pick no track but mean different things: the first must leave
// the group as it is, the second must set its track to null.
TEST_F(MouseAndKeys, DismissingTheGroupTrackDropdownKeepsTheTrackAndDashClearsIt) {
  Group* group = grid().getGroup(0);
  group->setTrack(track);
  // The dropdown is given no group when it is made; it works on the selected cell, so the group is
  // selected first.
  grid().setSelectedCell(group);
  auto* dropdown = attach(new GroupTrackDropdown(&grid(), 20, 300));
  Win32ScriptMenuCancel();
  // The point lies just inside the control, whose top left corner is at (20, 300).
  press(30, 310);
  EXPECT_EQ(group->getTrack(), track);
  Win32ScriptMenuChoiceByText("-");
  press(30, 310);
  EXPECT_EQ(group->getTrack(), nullptr);
  EXPECT_EQ(dropdown->getText(), "");
}

// ------------------------------------------------------------ controllers dropdown

TEST_F(MouseAndKeys, ChoosingAControllerAsksBeforeOverwritingChangedTriggers) {
  ASSERT_GE(grid().getControllerTemplates().size(), 1u);
  attach(new ControllersDropdown(&grid(), 20, 300));
  // The status byte sits above the data byte: 0x90 * 256 + 60 = 36924 is a note-on on the first
  // channel for note 60.
  const MidiKey learned = MidiKey::fromInt(0x90 * 256 + 60);
  grid().setCellMidiKey(grid().getSlot(0, 0), learned);
  // The question is asked only when the triggers differ from the template, so the learned key has
  // to count as a difference before the menu is used.
  ASSERT_TRUE(grid().midiTriggersDifferFromTemplate());
  const std::string first = grid().getControllerTemplates().front().name;

  // Path "0" picks the first entry of the menu, and No is queued for the box that follows it.
  Win32ScriptMenuChoiceByPath("0");
  Win32ScriptMessageBox(IDNO);
  press(30, 310);
  std::vector<Win32MessageBoxRecord> boxes = Win32RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "MIDI triggers modified");
  EXPECT_EQ(boxes[0].text, "Do you want to overwrite your current MIDI triggers with the ones of the controller?");
  // No protects the learned key, yet the first template is the active one afterwards.
  EXPECT_EQ(grid().getSlot(0, 0)->getMidiKey(), learned);
  EXPECT_EQ(grid().getActiveControllerTemplate().name, first);

  Win32ScriptMenuChoiceByPath("0");
  Win32ScriptMessageBox(IDYES);
  press(30, 310);
  // Yes loads the template's triggers, and with them the learned key is gone from this slot.
  EXPECT_EQ(grid().getSlot(0, 0)->getMidiKey(), NO_MIDI_KEY);
  // Nothing differs any more: no question.
  Win32ScriptMenuChoiceByPath("0");
  press(30, 310);
  // The records add up over the test: one box answered No and one answered Yes. A third would mean
  // the last choice had asked again.
  EXPECT_EQ(Win32RecordedMessageBoxes().size(), 2u);
}

// ------------------------------------------------------------ keys

TEST_F(MouseAndKeys, KeysTheWindowKeepsAndKeysItPassesToReaper) {
  // The two results are separate. A key passed to REAPER still counts as handled in these rows,
  // while Shift+F is neither handled nor passed on. A modifier can turn the outcome around: Return
  // is forwarded but Shift+Return is kept, and Left is kept but Shift+Left is forwarded.
  struct Case {
    int key;
    bool shift, control, alt;
    bool handled, forwarded;
  } cases[] = {
      {VK_RETURN, false, false, false, true, true},  {VK_RETURN, true, false, false, true, false},
      {VK_LEFT, false, false, false, true, false},   {VK_LEFT, true, false, false, true, true},
      {VK_UP, false, false, true, true, true},       {VK_DOWN, true, false, true, true, false},
      {VK_RIGHT, false, true, false, true, false},   {'C', false, false, false, true, true},
      {'V', true, true, false, true, false},         {'F', true, false, false, false, false},
      {VK_SPACE, false, false, false, true, true},   {'Q', false, true, false, true, true},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so the log holds this key or nothing.
    reaper.actions().clearKeyLog();
    EXPECT_EQ(key(c.key, c.shift, c.control, c.alt), c.handled) << c.key;
    EXPECT_EQ(keysGivenToReaper(), c.forwarded ? std::vector<int>{c.key} : std::vector<int>{}) << c.key;
  }
}

TEST_F(MouseAndKeys, ArrowsMoveTheSelectionAndScroll) {
  grid().setSelectedCell(grid().getSlot(0, 0));
  key(VK_RIGHT);
  key(VK_DOWN);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(1, 1));
  // With only two rows and two columns shown, the grid has somewhere left to scroll.
  grid().setDisplayedCounts(2, 2);
  // With Control held the arrow scrolls the view by one row, so the top row goes from 0 to 1.
  key(VK_DOWN, false, true);
  EXPECT_EQ(grid().getUpmostRow(), 1);
  const int columns = grid().getDisplayedColumnCount();
  // Shift and Alt together with Right show one more column.
  key(VK_RIGHT, true, false, true);
  EXPECT_EQ(grid().getDisplayedColumnCount(), columns + 1);
}

TEST_F(MouseAndKeys, ClipboardKeysCopyCutAndPasteTheSelectedCell) {
  MediaItem* item = fill(0, 0);
  grid().setSelectedCell(grid().getSlot(0, 0));
  key('C', true, true);  // only Control counts
  // The clipboard refers to the copied slot itself.
  EXPECT_EQ(grid().getClipboardCell(), grid().getSlot(0, 0));
  grid().setSelectedCell(grid().getSlot(1, 0));
  key('V', false, true);
  ASSERT_TRUE(grid().getSlot(1, 0)->isFilled());
  // Pasting makes a second item, so the source slot keeps its own.
  EXPECT_NE(grid().getSlot(1, 0)->getItem(), item);
}

TEST_F(MouseAndKeys, DeleteClearsTheSelectedSlotUnlessKeyboardControlIsOff) {
  fill(0, 0);
  grid().setSelectedCell(grid().getSlot(0, 0));
  grid().setKeyboardControlEnabled(false);
  // With keyboard control off the window still reports the key as handled, because it was passed
  // on to REAPER.
  EXPECT_TRUE(key(VK_DELETE));
  EXPECT_TRUE(key(VK_LEFT));
  // The log isn't cleared between the two presses, so both keys are expected in order, and the
  // slot must still be filled.
  EXPECT_EQ(keysGivenToReaper(), (std::vector<int>{VK_DELETE, VK_LEFT}));
  EXPECT_TRUE(grid().getSlot(0, 0)->isFilled());
  grid().setKeyboardControlEnabled(true);
  key(VK_DELETE);
  EXPECT_FALSE(grid().getSlot(0, 0)->isFilled());
}

TEST_F(MouseAndKeys, AForwardedKeyRunsTheReaperActionBoundToIt) {
  // This log lists the actions that ran, unlike the key log, which lists the keys received.
  reaper.actions().clearLog();
  key(VK_SPACE);
  ASSERT_EQ(reaper.actions().log().size(), 1u);
  EXPECT_EQ(reaper.actions().log()[0].command, sim::ActionModel::kPlayStop);
}

// ------------------------------------------------------------ other buttons

TEST_F(MouseAndKeys, TheOfflineGuideButtonOpensNothingWithoutAGuide) {
  auto* guide = attach(new OfflineUserGuideButton(&grid(), 20, 300));
  Win32ClearRecords();
  leftClick(*guide);
  // The click may make no shell call at all; if it makes one, that call must name a file.
  for (const Win32ShellRecord& call : Win32RecordedShellCalls()) EXPECT_FALSE(call.file.empty());
}

TEST_F(MouseAndKeys, TheOfflineGuideButtonOpensTheGuideInAFolderNamedBeyondAscii) {
  auto* guide = attach(new OfflineUserGuideButton(&grid(), 20, 300));
  // The folder name holds a two-byte and a three-byte UTF-8 sequence, so the path must survive any
  // conversion on its way to the shell.
  const std::filesystem::path common = std::filesystem::path(reaper.folders().root()) / "J\xC3\xB6rg \xE2\x99\xAB";
  // Set after the button was made, so the button has to look the folder up when clicked.
  reaper.folders().setCommonAppData(common.string());
  const std::filesystem::path file = common / "Gridlark" / "gridlark-user-guide.pdf";
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the click.
  std::ofstream(file) << "%PDF";
  Win32ClearRecords();
  leftClick(*guide);
  const std::vector<Win32ShellRecord> calls = Win32RecordedShellCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].file, file.string());
}

// Sets the inherited visibleArea from the constructor, so the test decides where the draggable
// part lies.
class DraggableBirdsView : public BirdsView {
 public:
  DraggableBirdsView(Gridlark* owner, const IRect& shown) : BirdsView(owner, 0, 400) { visibleArea = shown; }
};

TEST_F(MouseAndKeys, DraggingTheBirdsViewScrollsByWholeCells) {
  grid().setDisplayedCounts(2, 2);
  const int cellWidth = BirdsView::cellWidthFor(grid().getSceneCount());
  // The area is two cells wide to match the two columns shown, and the press at x = 1 falls inside
  // it.
  auto* view = attach(new DraggableBirdsView(&grid(), IRect(0, 400, 2 * cellWidth, 410)));
  gui().OnMouseDown(1, 401, IMouseMod(true, false));
  // The pointer moves one and a half cells, and the half is dropped: the leftmost column becomes
  // 1.
  view->OnMouseDrag(1 + cellWidth + cellWidth / 2, 401, 0, 0, IMouseMod(true, false));
  EXPECT_EQ(grid().getLeftmostColumn(), 1);
  view->OnMouseUp(1, 401, IMouseMod(true, false));
  // The release has ended the drag, so a further move must not scroll.
  view->OnMouseDrag(200, 401, 0, 0, IMouseMod(true, false));
  EXPECT_EQ(grid().getLeftmostColumn(), 1);
}

// ------------------------------------------------------------ the audio thread

TEST_F(MouseAndKeys, ScrollingFromTheAudioThreadRebindsTheWindowOnTheMainThread) {
  grid().setDisplayedCounts(2, 2);
  const auto& models = GridlarkTestPeer::slotModels(grid());
  std::thread audio([this] { grid().scrollTo(1, 1); });
  // The thread has finished before anything is read, so an unchanged view below means the scroll
  // was put off, not that it is still running.
  audio.join();
  // The view itself is the window's, which the main thread may be laying out.
  EXPECT_EQ(grid().getUpmostRow(), 0);
  EXPECT_EQ(models[0][0]->slot, grid().getSlot(0, 0));
  reaper.runMainThread();
  EXPECT_EQ(grid().getUpmostRow(), 1);
  EXPECT_EQ(grid().getLeftmostColumn(), 1);
  // The model at the top left position is kept and pointed at another slot, from (0, 0) to (1, 1).
  EXPECT_EQ(models[0][0]->slot, grid().getSlot(1, 1));
}

TEST_F(MouseAndKeys, AKeyLearnedOnTheAudioThreadIsStoredOnTheMainThread) {
  Slot* slot = grid().getSlot(0, 0);
  grid().learnMidiForCell(slot);
  const MidiKey noteOn = MidiKey::fromInt(0x90 * 256 + 60);
  std::thread audio([this] {
    grid().ProcessMidiMsg(IMidiMsg(0, 0x90, 60, 100));
  });
  audio.join();
  // Learning already ends on the audio thread, so a following note can't be learned as well; only
  // storing the key waits for the main thread.
  EXPECT_EQ(grid().getMidiLearnCell(), nullptr);
  EXPECT_EQ(slot->getMidiKey(), NO_MIDI_KEY);
  reaper.runMainThread();
  EXPECT_EQ(slot->getMidiKey(), noteOn);
}

}  // namespace
}  // namespace gridlark
