// The plug-in's REAPER actions run through REAPER's action hooks, and the
// commands that reach the model through parameters so that the host sees them.
#include <gtest/gtest.h>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "sim/reaper/Item.h"
#include "tests/core/GridTestSupport.h"

namespace gridlark::test {
namespace {

class ActionHooks : public GridTest {
 protected:
  // The toggle hook goes in at the control surface's first run.
  void SetUp() override { reaper.runMainThread(); }

  // An id of 0 means that no action is registered under the name. The check is an EXPECT because a
  // gtest ASSERT returns without a value, which a function returning int cannot do. The test
  // therefore goes on with id 0, and the streamed name tells which lookup failed.
  int commandId(const char* name) {
    const int id = Gridlark::getCommandId(name);
    EXPECT_NE(id, 0) << name;
    return id;
  }
};

TEST_F(ActionHooks, SectionActionsWithoutASelectedItemAreNotHandled) {
  for (const char* name : {"gridlarkIncSelItemSectionStartPos", "gridlarkDecSelItemSectionStartPos",
                           "gridlarkIncSelItemSectionLength", "gridlarkDecSelItemSectionLength"}) {
    // False means that no hook claimed the command, so an action that needs an item must not
    // swallow its command when there is none. The same four names are claimed in the next test,
    // where an item is selected, so the refusal here comes from the missing selection and not from
    // an unknown command.
    EXPECT_FALSE(reaper.runAction(commandId(name))) << name;
  }
}

TEST_F(ActionHooks, SectionActionsActOnTheFirstSelectedItem) {
  MediaItem* item = addItem(0.0, 4.0, 8.0);
  reaper.selectItem(item);
  for (const char* name : {"gridlarkIncSelItemSectionStartPos", "gridlarkDecSelItemSectionStartPos",
                           "gridlarkIncSelItemSectionLength", "gridlarkDecSelItemSectionLength"}) {
    EXPECT_TRUE(reaper.runAction(commandId(name))) << name;
  }
}

TEST_F(ActionHooks, ShowHideWithoutAnInstanceInAnyProjectIsHandledAndReadsOff) {
  // This instance is not an FX of any track, so no project shows it.
  const int id = commandId("ShowHideGridlark");
  // Claimed even though there is no window to show, unlike the section actions above, which
  // decline when they have nothing to work on.
  EXPECT_TRUE(reaper.runAction(id));
  // 0 reads as a toggle that is off. It differs from -1, which REAPER takes as "not a toggle
  // action".
  EXPECT_EQ(reaper.actionToggleState(id), 0);
}

TEST_F(ActionHooks, OtherCommandsAreLeftToReaper) {
  // A command id the plug-in did not register has to pass through unclaimed, otherwise REAPER's
  // own action would never run. The toggle hook likewise answers -1 instead of 0, since 0 would
  // claim the action and report it as off.
  EXPECT_FALSE(reaper.runAction(40001));
  EXPECT_EQ(reaper.actionToggleState(40001), -1);
}

// ---------------------------------------------------------------- commands

class ParamCommands : public ActionHooks {};

TEST_F(ParamCommands, MidiKeyOfTheSceneGroupIsAGlobalParameterAndPageCellsHaveNone) {
  // The key is set through the grid and then read back on both sides, as the parameter's integer
  // form and as the cell's learned key, so a change that updates only one of them fails.
  grid().setCellMidiKeyToNote(grid().getSceneGroup(), 62);
  EXPECT_EQ(paramValue(GlobalParam::SceneGroupAssignMidi), MidiKey::forNote(62).toInt());
  EXPECT_EQ(grid().getSceneGroup()->getLearnedMidiKey(), MidiKey::forNote(62));

  // A snapshot of every parameter value, taken through a lambda called on the spot so that the
  // vector can be const. It has to come before the page cell's key is set, since the loop below
  // compares against it.
  const std::vector<double> before = [&] {
    std::vector<double> values;
    for (int i = 0; i < grid().NParams(); ++i) values.push_back(paramValue(i));
    return values;
  }();
  grid().setCellMidiKeyParameter(grid().getAboutCell(), 0x9030);
  // Every parameter is compared, not just the MIDI ones, because a cell without a parameter of its
  // own could otherwise write to a neighbour's index. ASSERT stops at the first difference and
  // prints its index.
  for (int i = 0; i < grid().NParams(); ++i) ASSERT_EQ(paramValue(i), before[static_cast<size_t>(i)]) << i;
}

TEST_F(ParamCommands, LearnMidiGoesThroughEachKindsOwnParameter) {
  // The scene group has a fixed index among the global parameters, while an ordinary group's index
  // depends on its column and has to be looked up with paramIndexOfCell.
  grid().learnMidiForCell(grid().getSceneGroup());
  EXPECT_EQ(paramValue(GlobalParam::SceneGroupLearnMidi), 1.0);
  EXPECT_EQ(grid().getMidiLearnCell(), grid().getSceneGroup());

  Group* group = grid().getGroup(2);
  grid().learnMidiForCell(group);
  EXPECT_EQ(paramValue(grid().paramIndexOfCell(GroupParam::LearnMidi, group)), 1.0);
  // Only one cell learns at a time: asking for the group replaces the scene group as the learning
  // cell, with no cancel in between.
  EXPECT_EQ(grid().getMidiLearnCell(), group);
}

TEST_F(ParamCommands, UntriggeringTheSceneGroupPressesGlobalParameterFive) {
  grid().untriggerGroupAndUpdateParam(grid().getSceneGroup());
  EXPECT_EQ(paramValue(GlobalParam::SceneGroupUntrigger), 1.0);
  // The columns' own Untrigger parameters must stay at 0, so the scene group's command shows up in
  // the host as one global press and not as one press for each column. Each index is the column's
  // block base plus the offset within the block.
  for (int column = 0; column < grid().getGroupCount(); ++column) {
    EXPECT_EQ(paramValue(grid().getGroupParamBaseAt(column) + GroupParam::Untrigger), 0.0);
  }
}

TEST_F(ParamCommands, SwitchesSetTheirGlobalParameters) {
  grid().enableWriteMode();
  EXPECT_TRUE(grid().isWriteModeEnabled());
  grid().disableWriteMode();
  EXPECT_FALSE(grid().isWriteModeEnabled());
  grid().setAutoSelectMode(true);
  EXPECT_TRUE(grid().isAutoSelectModeOn());
  grid().enableDefaultExclusiveMode();
  EXPECT_TRUE(grid().isDefaultExclusiveModeEnabled());
  grid().disableDefaultMidiToggleMode();
  // The default has no getter of its own here, so it is read through a slot whose mode was never
  // set and which therefore follows the default.
  EXPECT_FALSE(grid().getEffectiveMidiToggleMode(grid().getSlot(0, 0)));
  grid().setMoveItemsBetweenTracks(true);
  EXPECT_TRUE(grid().isMoveItemsBetweenTracksEnabled());
}

TEST_F(ParamCommands, UseSelectedTrackSetsTheGroupsParameterAndBindsTheTrack) {
  Group* group = grid().getGroup(1);
  reaper.selectOnlyTrack(track);
  grid().useSelectedTrackForGroupAndUpdateParam(group);
  EXPECT_EQ(group->getTrack(), track);
  EXPECT_EQ(paramValue(grid().paramIndexOfCell(GroupParam::UseSelectedTrack, group)), 1.0);
  // No selected track unbinds.
  reaper.selectOnlyTrack(nullptr);
  // The parameter already read 1.0 after the first call, so this second press must act although
  // the value it sets is no change.
  grid().useSelectedTrackForGroupAndUpdateParam(group);
  EXPECT_EQ(group->getTrack(), nullptr);
}

TEST_F(ParamCommands, SelectSlotAtSelectsThroughTheSelectedSlotParameter) {
  grid().selectSlotAt(3, 4);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(3, 4));
  // Slots are numbered row by row from 1 with eight columns to a row, so row 3, column 4 is 3 * 8
  // + 4 + 1 = 29.
  EXPECT_EQ(paramValue(GlobalParam::SelectedSlot), 3 * 8 + 4 + 1);
  // Rows run from 0 to 7, so row 8 is just outside the grid. By the same formula it would be
  // number 65, one past the last slot's 64. The request is ignored and the earlier selection
  // stays.
  grid().selectSlotAt(8, 0);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(3, 4));
}

// ---------------------------------------------------------------- searches

TEST_F(ParamCommands, SearchesForEmptySlotsGoOnInTheNextColumnOrRowAndEndAtTheGrid) {
  // Two filled slots are enough to test the skipping: (1, 0) blocks the way down the first column
  // and also the start of the second row, and (0, 2) blocks the way right along the first row.
  grid().getSlot(1, 0)->setItem(addItem(0.0, 1.0, 1.0));
  grid().getSlot(0, 2)->setItem(addItem(2.0, 1.0, 1.0));
  // The search begins after the given slot: (0, 0) is itself empty but is not returned, and the
  // filled (1, 0) is passed over.
  EXPECT_EQ(grid().findNextNotFilledSlotDown(grid().getSlot(0, 0)), grid().getSlot(2, 0));
  EXPECT_EQ(grid().findNextNotFilledSlotDown(grid().getSlot(7, 0)), grid().getSlot(0, 1));
  EXPECT_EQ(grid().findNextNotFilledSlotRight(grid().getSlot(0, 1)), grid().getSlot(0, 3));
  // The end of row 0 leads on to the start of row 1, where (1, 0) is filled, so the answer is (1,
  // 1).
  EXPECT_EQ(grid().findNextNotFilledSlotRight(grid().getSlot(0, 7)), grid().getSlot(1, 1));
  // From the last slot neither direction starts again at the top, although (0, 0) is empty.
  EXPECT_EQ(grid().findNextNotFilledSlotDown(grid().getSlot(7, 7)), nullptr);
  EXPECT_EQ(grid().findNextNotFilledSlotRight(grid().getSlot(7, 7)), nullptr);
}

TEST_F(ParamCommands, SelectedItemOnATrackIsTheFirstInSelectionOrder) {
  MediaTrack* other = reaper.addTrack(project(), "Keys");
  MediaItem* elsewhere = addItem(0.0, 1.0, 1.0, other);
  MediaItem* first = addItem(1.0, 1.0, 1.0);
  MediaItem* second = addItem(3.0, 1.0, 1.0);
  reaper.selectItem(elsewhere);
  // The later item is selected before the earlier one on purpose, so that click order and project
  // order give different answers.
  reaper.selectItem(second);
  reaper.selectItem(first);
  EXPECT_EQ(grid().findSelectedItemOnTrack(other), elsewhere);
  // REAPER's selection order is the project's order, not the order of clicks.
  EXPECT_EQ(grid().findSelectedItemOnTrack(track), first);
  // Items are still selected on the other two tracks, so null here shows that the search does not
  // fall back to them.
  EXPECT_EQ(grid().findSelectedItemOnTrack(reaper.addTrack(project(), "Empty")), nullptr);
}

}  // namespace
}  // namespace gridlark::test
