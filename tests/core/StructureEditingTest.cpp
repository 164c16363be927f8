// Structure editing: inserting and deleting groups and scenes with their
// positional parameter blocks, the clean-up of every reference to a cell that
// goes, renaming, swapping, and the grid clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CellParameterBlock.h"
#include "sim/host/HostLog.h"
#include "tests/core/GridTestSupport.h"
#include "tests/engine/ContentFixture.h"

namespace gridlark::test {
namespace {

// One change of the parameter list: the first index concerned and the number of parameters,
// negative when they are removed. The defaulted comparison lets whole vectors of notices be
// compared.
struct Notice {
  int first;
  int count;
  bool operator==(const Notice&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Notice& notice) {
  return out << "{" << notice.first << ", " << notice.count << "}";
}

class StructureEditingTest : public ContentTest {
 protected:
  // The base fixture has already built a grid, so its notices are counted as seen and a test
  // starts from zero.
  StructureEditingTest() { noticesSeen = allNotices().size(); }

  void TearDown() override {
    // Removed slots are destroyed by a later main-thread task.
    runMainThread();
    // The simulated host records its own check failures; comparing with an empty list prints them
    // when a test has caused some. It has to come after the main-thread tasks, so that failures
    // during the late destruction count too.
    EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{});
  }

  // A grid of the given shape, every group on the fixture's track.
  void reshape(int rows, int columns) {
    // The order matters: tasks left by the rebuild run first, and then the undo points and notices
    // are dropped, so that nothing from the set-up shows up in the expectations of a test.
    plug->clearGrid();
    plug->buildGrid(rows, columns);
    for (int column = 0; column < columns; ++column) plug->getGroup(column)->setTrack(track);
    runMainThread();
    reaper.undo().clear();
    noticesSeen = allNotices().size();
  }

  // REAPER's parameter-list notices since the last call.
  std::vector<Notice> newNotices() {
    std::vector<Notice> all = allNotices();
    // The log only grows between calls, so the entries after the remembered count are the new
    // ones. Calling this and ignoring the result is how tests discard the notices of their set-up.
    std::vector<Notice> fresh(all.begin() + static_cast<long>(noticesSeen), all.end());
    noticesSeen = all.size();
    return fresh;
  }
  std::vector<Notice> allNotices() {
    std::vector<Notice> notices;
    for (const sim::HostCall& call : reaper.host().unattributedLog().callsOf(sim::HostCallKind::ParamListChanged)) {
      notices.push_back({call.first, call.count});
    }
    return notices;
  }

  IParam* param(int index) { return plug->GetParam(index); }
  std::string paramName(int index) { return param(index)->GetNameForHost().c_str(); }
  // Looks up the block by position and not by Slot object; after an insertion or deletion the two
  // can disagree, which several tests rely on.
  IParam* slotParam(int row, int column, int k) { return param(plug->getSlotParamBaseAt(row, column) + k); }
  void setPlainValue(int index, double value) { param(index)->Set(value); }

  // Checks that indexes, positions and parameter names agree over the whole grid. The two ASSERTs
  // leave this function at once, so the loops don't reach for rows or columns that are missing;
  // the calling test carries on.
  void expectComplete(int rows, int columns) {
    ASSERT_EQ(plug->getSceneCount(), rows);
    ASSERT_EQ(plug->getGroupCount(), columns);
    // There is one block per slot, scene and group. A grid of 2 by 3 has 6 + 2 + 3 = 11 blocks,
    // which at 20 parameters each after 100 global ones makes 320.
    EXPECT_EQ(plug->NParams(), GLOBAL_PARAM_COUNT + CELL_PARAM_COUNT * (rows * columns + rows + columns));
    // The host reads the count from this VST structure, so it has to follow each change of the
    // grid.
    EXPECT_EQ(plug->GetAEffect().numParams, plug->NParams());
    for (int r = 0; r < rows; ++r) {
      EXPECT_EQ(plug->getScene(r)->getIndex(), r);
      for (int c = 0; c < columns; ++c) {
        EXPECT_EQ(plug->getSlot(r, c)->getRow(), r);
        EXPECT_EQ(plug->getSlot(r, c)->getColumn(), c);
        // Names use positions counted from 1, so a block that kept the name of an old position
        // would fail here.
        EXPECT_EQ(paramName(plug->getSlotParamBaseAt(r, c)),
                  "Slot " + std::to_string(r + 1) + ", " + std::to_string(c + 1) + " Trigger");
      }
    }
    for (int c = 0; c < columns; ++c) {
      EXPECT_EQ(plug->getGroup(c)->getIndex(), c);
      EXPECT_EQ(paramName(plug->getGroupParamBaseAt(c)), "Group " + std::to_string(c + 1) + " Untrigger");
    }
  }

  size_t noticesSeen = 0;
};

// ------------------------------------------------------------ shape changes

TEST_F(StructureEditingTest, DeletingAMiddleGroupKeepsTheBlocksOfPositionsThatStayAndMovesSettingsWithTheSlots) {
  // In a 2 by 3 grid the slot blocks come first, row by row, as blocks 0 to 5, then the scenes as
  // 6 and 7 and the groups as 8 to 10.
  reshape(2, 3);
  Group* first = plug->getGroup(0);
  Group* last = plug->getGroup(2);
  // This slot moves from (1, 2) to (1, 1). Slot (0, 1) goes away with its group, but its position
  // stays.
  Slot* moving = plug->getSlot(1, 2);
  plug->setSlotPlayStartTimeParameter(moving, Start::Immediately);
  plug->setSlotPlayStopTimeParameter(plug->getSlot(0, 1), Stop::ClipEnd);
  plug->setGroupExclusiveModeParameter(last, Group::kOn);
  ASSERT_EQ(moving->getPlayStartTime(), Start::Immediately);
  // Drops what the set-up reported, so that the later call returns the notices of the deletion
  // alone.
  newNotices();

  // Removal runs from the highest index down: group block 10 at 300, then slot blocks 5 at 200 and
  // 2 at 140. Working upwards would shift the blocks still to be removed and make the later
  // indexes wrong.
  plug->deleteGroup(1);

  expectComplete(2, 2);
  EXPECT_EQ(plug->getGroup(0), first);
  EXPECT_EQ(plug->getGroup(1), last);
  EXPECT_EQ(plug->getSlot(1, 1), moving);
  EXPECT_EQ(moving->getPlayStartTime(), Start::Immediately) << "the cell's setting moves with the cell";
  EXPECT_EQ(last->getExclusiveMode(), Group::kOn);
  // Blocks belong to positions: (1, 1) keeps its own value, (0, 1) too.
  EXPECT_EQ(slotParam(1, 1, SlotParam::PlayStartTime)->Int(), 0);
  // The slot that set this value is gone, yet the value stays with the block of its position, now
  // held by the slot from column 2.
  EXPECT_EQ(slotParam(0, 1, SlotParam::PlayStopTime)->Int(), Stop::ClipEnd);
  // The switch was set in the block of position 2, which has been removed. The group keeps the
  // setting, while the block at its new position keeps its own 0.
  EXPECT_EQ(param(plug->getGroupParamBaseAt(1) + GroupParam::ExclusiveMode)->Int(), 0);
  // The last group's block, then the last column's blocks from the bottom up.
  EXPECT_EQ(newNotices(), (std::vector<Notice>{{100 + 20 * 10, -20}, {100 + 20 * 5, -20}, {100 + 20 * 2, -20}}));
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{"Gridlark - Delete group"});
}

TEST_F(StructureEditingTest, InsertingASceneAtTheTopAddsBlocksAtTheEndAndRenumbersTheRows) {
  reshape(2, 3);
  Scene* formerFirst = plug->getScene(0);
  Slot* formerTopLeft = plug->getSlot(0, 0);
  plug->setSlotOffsetModeParameter(formerTopLeft, Offset::Continue);
  plug->getScene(1)->setName("Chorus");
  newNotices();

  // The six old slot blocks end at 100 + 6 * 20 = 220, where the new row adds 3 * 20 = 60
  // parameters. The third scene block then follows nine slot and two scene blocks, at 100 + 11 *
  // 20 = 320.
  plug->insertScene(0);

  expectComplete(3, 3);
  EXPECT_EQ(plug->getScene(0)->getName(), "Scene 1");
  EXPECT_EQ(formerFirst->getIndex(), 1);
  // A scene without a name of its own is named after its index, so the former first one changes to
  // \"Scene 2\", whereas the name \"Chorus\" moves along unchanged.
  EXPECT_EQ(formerFirst->getName(), "Scene 2");
  EXPECT_EQ(plug->getScene(2)->getName(), "Chorus");
  EXPECT_EQ(plug->getSlot(1, 0), formerTopLeft);
  EXPECT_EQ(formerTopLeft->getOffsetMode(), Offset::Continue);
  EXPECT_EQ(slotParam(0, 0, SlotParam::OffsetMode)->Int(), Offset::Continue) << "the value stays with row 1's block";
  // The slot now at (1, 0) is in Continue mode while its block still reads 0: block values don't
  // follow the slot.
  EXPECT_EQ(slotParam(1, 0, SlotParam::OffsetMode)->Int(), 0);
  // The new last row's slot blocks, then the new last scene block.
  EXPECT_EQ(newNotices(), (std::vector<Notice>{{220, 60}, {100 + 20 * 11, 20}}));
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{"Gridlark - Insert scene"});
}

TEST_F(StructureEditingTest, InsertingAGroupAndDeletingASceneKeepTheGridComplete) {
  // Works on the fixture's grid of 8 by 8, so the insertion gives 9 columns and the deletion of
  // index 7, the last scene, leaves 7 rows.
  plug->insertGroup(0);
  expectComplete(8, 9);
  EXPECT_EQ(plug->getGroup(0)->getName(), "Group 1") << "a new group has no track";
  EXPECT_EQ(plug->getGroup(0)->getTrack(), nullptr);
  EXPECT_EQ(plug->getGroup(1)->getTrack(), track);
  plug->deleteScene(7);
  expectComplete(7, 9);
  EXPECT_EQ(newUndoPoints(), (std::vector<std::string>{"Gridlark - Insert group", "Gridlark - Delete scene"}));
}

TEST_F(StructureEditingTest, IndexesOutsideTheGridChangeNothing) {
  // Insertion is tried with 9, one beyond the place after the last cell, and deletion with 8, one
  // beyond the last cell itself.
  for (int index : {-1, 9}) plug->insertGroup(index);
  for (int index : {-1, 9}) plug->insertScene(index);
  for (int index : {-1, 8}) plug->deleteGroup(index);
  for (int index : {-1, 8}) plug->deleteScene(index);
  expectComplete(8, 8);
  EXPECT_TRUE(newUndoPoints().empty());
  EXPECT_TRUE(newNotices().empty());
}

// ---------------------------------------------- deletions of filled slots

struct FilledDeletion {
  const char* name;
  bool scene;  // else a group
  // The row or column to delete, counted from 0 in a grid of 2 by 3.
  int index;
  const char* undoTitle;
};

void PrintTo(const FilledDeletion& c, std::ostream* out) { *out << c.name; }

class FilledDeletionTest : public StructureEditingTest, public testing::WithParamInterface<FilledDeletion> {};

// The leaving slots are emptied while the last row or column still has its
// blocks, so that no other cell's parameters are written on the way.
TEST_P(FilledDeletionTest, ClearsTheSlotsAndDeletesTheirItemsInsideOneUndoPoint) {
  const FilledDeletion& c = GetParam();
  reshape(2, 3);
  std::vector<MediaItem*> leaving;
  // Deleting a scene empties its three slots, deleting a group its two.
  const int count = c.scene ? 3 : 2;
  for (int n = 0; n < count; ++n) {
    MediaItem* item = addAudioItem(2.0);
    fill(c.scene ? c.index : n, c.scene ? n : c.index, item);
    leaving.push_back(item);
  }
  MediaItem* staying = addAudioItem(2.0);
  // Puts one item into a neighbouring row or column that survives. For groups it is the next
  // column, wrapping round: deleting 2 keeps column 0, and deleting 1 keeps column 2, whose slot
  // then moves left.
  fill(c.scene ? 1 - c.index : 0, c.scene ? 0 : (c.index + 1) % 3, staying);
  // Looked up before the deletion, because the slot may change its position; the pointer stays the
  // same.
  Slot* stayingSlot = plug->findSlotByItem(staying);
  // Switches on everywhere, so that a stray write of "off" shows.
  for (int index = GLOBAL_PARAM_COUNT; index < plug->NParams(); ++index) {
    // The remainder is the parameter's place within its block, so this sets the first two
    // parameters of each slot, scene and group block.
    if ((index - GLOBAL_PARAM_COUNT) % CELL_PARAM_COUNT < 2) setPlainValue(index, 1.0);
  }
  std::vector<double> before;
  for (int index = GLOBAL_PARAM_COUNT; index < plug->NParams(); ++index) before.push_back(param(index)->Value());

  if (c.scene) {
    plug->deleteScene(c.index);
  } else {
    plug->deleteGroup(c.index);
  }

  for (MediaItem* item : leaving) EXPECT_FALSE(live(item));
  EXPECT_TRUE(live(staying));
  EXPECT_EQ(stayingSlot->getItem(), staying);
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{c.undoTitle});
  const int rows = plug->getSceneCount();
  const int columns = plug->getGroupCount();
  expectComplete(rows, columns);
  // The blocks of the positions that stay, each against its own value from
  // before; a leaving slot's own position has just shown it stopped.
  const CellParameterLayout old(2, 3);
  for (int r = 0; r < rows; ++r) {
    for (int c2 = 0; c2 < columns; ++c2) {
      // Only the surviving positions outside the deleted row or column are compared. With the
      // first scene or the middle group deleted, that position still exists but holds a
      // neighbour's slot.
      if ((c.scene && r == c.index) || (!c.scene && c2 == c.index)) continue;
      for (int k = 0; k < CELL_PARAM_COUNT; ++k) {
        // The earlier value has to be found through the old layout, since bases shift with the
        // number of columns: without the middle group, the block of (1, 0) moves from 160 to 140.
        // The snapshot starts at the first cell parameter, hence the subtraction.
        EXPECT_EQ(slotParam(r, c2, k)->Value(), before[old.slotBase(r, c2) + k - GLOBAL_PARAM_COUNT]) << r << c2 << k;
      }
    }
  }
  for (int s = 0; s < rows; ++s) {
    // Scene blocks follow the slot blocks, so they move as well: deleting a group takes the first
    // one from 220 to 180.
    EXPECT_EQ(param(plug->getSceneParamBaseAt(s))->Value(), before[old.sceneBase(s) - GLOBAL_PARAM_COUNT]);
  }
}

// The cases cover both a last row or column, where the blocks of the leaving slots go too, and an
// inner one, where those blocks stay for the slots that move up. The names are plain letters, so
// they can serve as test names as they are.
INSTANTIATE_TEST_SUITE_P(
    Deletions, FilledDeletionTest,
    testing::Values(FilledDeletion{"LastScene", true, 1, "Gridlark - Delete scene"},
                    FilledDeletion{"FirstScene", true, 0, "Gridlark - Delete scene"},
                    FilledDeletion{"LastGroup", false, 2, "Gridlark - Delete group"},
                    FilledDeletion{"MiddleGroup", false, 1, "Gridlark - Delete group"}),
    [](const testing::TestParamInfo<FilledDeletion>& info) { return std::string(info.param.name); });

TEST_F(StructureEditingTest, SlotsRemovedWhileAStateLoadsOrBeforeTheFirstRunKeepTheirItems) {
  // A second plug-in instance that has not run yet. removeSceneAt() works on the grid alone,
  // whereas deleteScene() also deletes the items and writes an undo point.
  Gridlark fresh(sim::Host::callback());
  MediaItem* item = addAudioItem(2.0);
  fresh.getSlot(0, 0)->setItem(item);
  fresh.removeSceneAt(0);
  EXPECT_TRUE(live(item));
  EXPECT_TRUE(newUndoPoints().empty());
  // Lets the removed slots be destroyed while the instance they belonged to still exists; it goes
  // at the end of this scope.
  runMainThread();
}

// ------------------------------------------------------------ references

TEST_F(StructureEditingTest, ADeletedCellLeavesNoReferenceBehind) {
  MediaItem* item = addAudioItem(2.0);
  // The slot is entered into each list and role that can point to a cell, so one deletion has to
  // clear them together. A reference left behind would dangle once the slot is destroyed.
  Slot* doomed = fill(2, 3, item);
  Slot* neighbour = plug->getSlot(2, 4);
  plug->addPendingSlot(neighbour);
  plug->addPendingSlot(doomed);
  plug->addLoopingSlot(doomed);
  // A slot right of the deleted group: it has to stay in the list and is found at (5, 3)
  // afterwards, just as the neighbour stays pending.
  plug->addLoopingSlot(plug->getSlot(5, 4));
  plug->selectCell(doomed);
  plug->copyCellToClipboard(doomed);
  plug->setDragSourceCell(doomed);
  plug->startMidiLearn(doomed);
  GridlarkTestPeer::setTempoDetectionSlot(*plug, doomed);
  // Detection is switched on so that its parameter shows whether the deletion turns it off along
  // with the slot.
  setGlobal(GlobalParam::TempoDetectionModeAdvanced, 1.0);

  plug->deleteGroup(3);

  EXPECT_EQ(plug->getPendingSlots(), std::vector<Slot*>{neighbour});
  EXPECT_EQ(plug->getLoopingSlots(), std::vector<Slot*>{plug->getSlot(5, 3)});
  // The selection falls back to a cell that doesn't belong to the grid, whereas the clipboard, the
  // drag source and MIDI learn simply become empty.
  EXPECT_EQ(plug->getSelectedCell(), plug->getLocalSettingsCell());
  EXPECT_EQ(plug->getClipboardCell(), nullptr);
  EXPECT_EQ(plug->getDragSourceCell(), nullptr);
  EXPECT_EQ(plug->getMidiLearnCell(), nullptr);
  EXPECT_EQ(param(GlobalParam::TempoDetectionModeAdvanced)->Value(), 0.0);
  EXPECT_EQ(plug->findSlotByItem(item), nullptr);
  // The slot is destroyed now; the engine then walks its lists while
  // playing, which the sanitizer watches.
  runMainThread();
  EXPECT_EQ(plug->getTempoDetectionSlot(), nullptr);
  play();
  runFor(2.0);
  stop();
}

TEST_F(StructureEditingTest, DeletingTheSceneOnTheClipboardEmptiesItWhileOtherCellsStayPut) {
  // This scene moves from row 4 to 3 and then to 2. The selection and the clipboard have to follow
  // the cell itself; had they remembered a row, they would now mean another scene.
  Scene* kept = plug->getScene(4);
  plug->copyCellToClipboard(plug->getScene(2));
  plug->selectCell(kept);
  plug->deleteScene(2);
  EXPECT_EQ(plug->getClipboardCell(), nullptr);
  EXPECT_EQ(plug->getSelectedCell(), kept) << "a cell that moves stays selected";
  plug->copyCellToClipboard(kept);
  plug->deleteScene(0);
  EXPECT_EQ(plug->getClipboardCell(), kept);
}

// ----------------------------------------------------- renames and swaps

TEST_F(StructureEditingTest, RenamesAreOneUndoPointEach) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  plug->renameGroup(plug->getGroup(1), "Drums");
  plug->renameScene(plug->getScene(2), "Verse");
  plug->renameClip(slot, "Riff");
  // The slot is empty and has no take to name, so four calls leave three undo points.
  plug->renameClip(plug->getSlot(1, 1), "Nothing to name");
  EXPECT_EQ(plug->getGroup(1)->getName(), "Drums");
  EXPECT_EQ(plug->getScene(2)->getName(), "Verse");
  EXPECT_EQ(slot->getTakeName(), "Riff");
  EXPECT_EQ(newUndoPoints(),
            (std::vector<std::string>{"Gridlark - Rename group", "Gridlark - Rename scene", "Gridlark - Rename clip"}));
}

TEST_F(StructureEditingTest, SwappingScenesExchangesNamesAndRowContentsInOneUndoPoint) {
  MediaItem* first = addAudioItem(2.0);
  MediaItem* second = addAudioItem(2.0);
  fill(0, 1, first);
  fill(3, 2, second);
  Scene* top = plug->getScene(0);
  Scene* other = plug->getScene(3);
  top->setName("Intro");
  // Set on the lower scene, so that finding it on the top one shows that settings are exchanged
  // along with the names.
  plug->setCellMidiToggleModeParameter(other, MidiTogglable::kOn);

  plug->swapCells(top, other);

  EXPECT_EQ(top->getIndex(), 0) << "scenes keep their rows";
  // The default name of the lower scene arrives as text. If an empty name were exchanged, the top
  // scene would show \"Scene 1\" after its own row.
  EXPECT_EQ(top->getName(), "Scene 4");
  EXPECT_EQ(other->getName(), "Intro");
  EXPECT_EQ(top->getMidiToggleMode(), MidiTogglable::kOn);
  // Rows are exchanged column by column: (0, 1) goes to (3, 1) and (3, 2) to (0, 2), which leaves
  // (0, 1) empty.
  EXPECT_EQ(plug->getSlot(3, 1)->getItem(), first);
  EXPECT_EQ(plug->getSlot(0, 2)->getItem(), second);
  EXPECT_EQ(plug->getSlot(0, 1)->getItem(), nullptr);
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{"Gridlark - Swap scenes"});
}

TEST_F(StructureEditingTest, SwappingGroupsExchangesTracksAndColumnsSoItemsStayOnTheirTracks) {
  MediaItem* onOther = reaper.addItem(otherTrack(), 0.0, 2.0, std::make_unique<sim::MediaSource>("WAVE", 2.0));
  plug->getGroup(5)->setTrack(otherTrack());
  fill(2, 5, onOther);
  // Tracks and column contents change places together. Swapping just the slots would leave the
  // item in a group whose track is not its own, and it would have to be moved to another track.
  plug->swapCells(plug->getGroup(1), plug->getGroup(5));
  EXPECT_EQ(plug->getGroup(1)->getTrack(), otherTrack());
  EXPECT_EQ(plug->getGroup(5)->getTrack(), track);
  EXPECT_EQ(plug->getSlot(2, 1)->getItem(), onOther);
  EXPECT_EQ(GetMediaItem_Track(onOther), otherTrack());
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{"Gridlark - Swap groups"});

  plug->swapCells(plug->getGroup(1), plug->getSceneGroup());
  plug->swapCells(plug->getGroup(1), plug->getScene(1));
  EXPECT_EQ(plug->getGroup(1)->getTrack(), otherTrack()) << "the scene group and other kinds are not swapped";
  EXPECT_TRUE(newUndoPoints().empty());
}

TEST_F(StructureEditingTest, SwappingSlotsKeepsLaunchListMembershipWithTheContent) {
  MediaItem* item = addAudioItem(2.0);
  Slot* from = fill(0, 0, item);
  Slot* to = plug->getSlot(4, 0);
  // Entered before the swap: the list must then name the slot that has received the item, or
  // looping would carry on with the empty one.
  plug->addLoopingSlot(from);
  plug->swapSlots(from, to);
  EXPECT_EQ(to->getItem(), item);
  EXPECT_EQ(plug->getLoopingSlots(), std::vector<Slot*>{to});
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{"Gridlark - Swap slots"});
}

// -------------------------------------------------------------- clipboard

TEST_F(StructureEditingTest, ACopiedSlotPastesAsCopiesOntoEachTarget) {
  MediaItem* item = addAudioItem(2.0);
  Slot* source = fill(0, 0, item);
  plug->copyCellToClipboard(source);
  // Each paste makes an item of its own and one undo point, while copying to the clipboard makes
  // none. The clipboard keeps the source, so it can be pasted again.
  plug->pasteCell(plug->getSlot(1, 0));
  plug->pasteCell(plug->getSlot(2, 0));
  MediaItem* firstCopy = plug->getSlot(1, 0)->getItem();
  MediaItem* secondCopy = plug->getSlot(2, 0)->getItem();
  // Stops here if a paste made nothing, as two null items would make the comparisons below
  // meaningless.
  ASSERT_NE(firstCopy, nullptr);
  ASSERT_NE(secondCopy, nullptr);
  EXPECT_NE(firstCopy, item);
  EXPECT_NE(secondCopy, firstCopy);
  EXPECT_EQ(source->getItem(), item);
  EXPECT_EQ(plug->getClipboardCell(), source);
  EXPECT_EQ(newUndoPoints(), (std::vector<std::string>{"Gridlark - Copy slot", "Gridlark - Copy slot"}));
}

TEST_F(StructureEditingTest, PastingOntoAnotherKindOrFromAnEmptyClipboardDoesNothing) {
  // The clipboard is still empty here; the next two pastes fail for another kind of cell and for a
  // missing target.
  plug->pasteCell(plug->getSlot(0, 0));
  plug->copyCellToClipboard(plug->getScene(0));
  plug->pasteCell(plug->getGroup(0));
  plug->pasteCell(nullptr);
  EXPECT_EQ(plug->getClipboardCell(), plug->getScene(0));
  plug->cutCellToClipboard(plug->getScene(0));
  plug->pasteCell(plug->getSlot(0, 0));
  EXPECT_EQ(plug->getClipboardCell(), plug->getScene(0)) << "a cut cell stays until pasted onto its own kind";
  EXPECT_TRUE(newUndoPoints().empty());
}

TEST_F(StructureEditingTest, ACutSlotPastedOntoAnotherGroupsSlotSwapsItemsAcrossTheTracks) {
  // The two slots lie in groups on different tracks, so the swap has to take the items along to
  // the other track; this setting turns that on.
  setGlobal(GlobalParam::MoveItemsBetweenTracks, 1.0);
  plug->getGroup(1)->setTrack(otherTrack());
  MediaItem* a = addAudioItem(2.0);
  MediaItem* b = reaper.addItem(otherTrack(), 0.0, 2.0, std::make_unique<sim::MediaSource>("WAVE", 2.0));
  Slot* slotA = fill(0, 0, a);
  Slot* slotB = fill(3, 1, b);

  plug->cutCellToClipboard(slotA);
  EXPECT_TRUE(plug->isClipboardCut());
  // Pasting a cut cell is a swap, so the target's item comes back to the source slot instead of
  // being lost. It also uses up the clipboard, unlike pasting a copy.
  plug->pasteCell(slotB);

  EXPECT_EQ(slotA->getItem(), b);
  EXPECT_EQ(slotB->getItem(), a);
  EXPECT_EQ(GetMediaItem_Track(a), otherTrack());
  EXPECT_EQ(GetMediaItem_Track(b), track);
  EXPECT_EQ(plug->getClipboardCell(), nullptr);
  EXPECT_EQ(newUndoPoints(), std::vector<std::string>{"Gridlark - Swap slots"});
}

TEST_F(StructureEditingTest, ACutPageCellPastedOntoAPageCellOnlyEmptiesTheClipboard) {
  plug->cutCellToClipboard(plug->getAboutCell());
  // Source and target are the same kind, so the paste counts as done and uses up the cut, but
  // there is no content to exchange and hence no undo point.
  plug->pasteCell(plug->getAboutCell());
  EXPECT_EQ(plug->getClipboardCell(), nullptr);
  EXPECT_TRUE(newUndoPoints().empty());
}

}  // namespace
}  // namespace gridlark::test
