// The grid's storage and shape, lookups, selection through the parameters,
// keyboard navigation, scrolling and the controller window.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "tests/CaseName.h"
#include "tests/core/GridTestSupport.h"

namespace gridlark::test {
namespace {

using GridStorageTest = GridTest;

// Checks that counts, indices and parameter blocks agree. Each slot, scene and group owns one
// block: 8 by 8 gives 64 + 8 + 8 = 80 blocks after the global parameters.
void expectConsistent(Gridlark& grid, int rows, int columns) {
  // A failed ASSERT leaves only this helper, not the calling test, but it does so before the loops
  // dereference cells that may not exist.
  ASSERT_EQ(grid.getSceneCount(), rows);
  ASSERT_EQ(grid.getGroupCount(), columns);
  EXPECT_EQ(grid.NParams(), GLOBAL_PARAM_COUNT + CELL_PARAM_COUNT * (rows * columns + rows + columns));
  for (int r = 0; r < rows; ++r) {
    EXPECT_EQ(grid.getScene(r)->getIndex(), r);
    for (int c = 0; c < columns; ++c) {
      EXPECT_EQ(grid.getSlot(r, c)->getRow(), r);
      EXPECT_EQ(grid.getSlot(r, c)->getColumn(), c);
    }
  }
  for (int c = 0; c < columns; ++c) EXPECT_EQ(grid.getGroup(c)->getIndex(), c);
}

TEST_F(GridStorageTest, ANewInstanceHasAnEightByEightGridWithEveryBlock) {
  expectConsistent(grid(), 8, 8);
  // The scene group stands outside the numbered columns, so it has index -1 and is not part of the
  // group count.
  EXPECT_EQ(grid().getSceneGroup()->getIndex(), -1);
  EXPECT_TRUE(grid().getSceneGroup()->isSceneGroup());
  EXPECT_FALSE(grid().getGroup(0)->isSceneGroup());
}

TEST_F(GridStorageTest, LookupsAnswerNullOutsideTheGrid) {
  Gridlark& g = grid();
  // Linear indices run along the rows: 9 is 1 * 8 + 1, thus row 1, column 1.
  EXPECT_EQ(g.getSlotByLinearIndex(9), g.getSlot(1, 1));
  EXPECT_EQ(g.getSlotByLinearIndex(64), nullptr);
  EXPECT_EQ(g.getSlotByLinearIndex(-1), nullptr);
  EXPECT_EQ(g.getSlot(8, 0), nullptr);
  EXPECT_EQ(g.getSlot(0, -1), nullptr);
  EXPECT_EQ(g.getGroup(8), nullptr);
  EXPECT_EQ(g.getScene(-1), nullptr);

  struct Case {
    int index;
    Cell* expected;
  };
  // Blocks of 20 parameters start at 100: slots take 100 to 1379, scenes 1380 to 1539, groups 1540
  // to 1699. Any parameter of a block finds its cell: 1371 is 100 + 63 * 20 + 11, so slot 63, and
  // 1399 is the last one of scene 0.
  for (const Case& c : {Case{100, g.getSlot(0, 0)}, Case{1371, g.getSlot(7, 7)}, Case{1380, g.getScene(0)},
                        Case{1399, g.getScene(0)}, Case{1540, g.getGroup(0)}, Case{1685, g.getGroup(7)}}) {
    Cell* found = nullptr;
    if (Slot* slot = g.getSlotByParamIndex(c.index)) found = slot;
    if (Scene* scene = g.getSceneByParamIndex(c.index)) found = scene;
    if (Group* group = g.getGroupByParamIndex(c.index)) found = group;
    EXPECT_EQ(found, c.expected) << c.index;
  }
  // 99 is the last global parameter and 1700 is the first index past the 80 blocks.
  for (int index : {99, 1700, -5}) {
    EXPECT_EQ(g.getSlotByParamIndex(index), nullptr) << index;
    EXPECT_EQ(g.getSceneByParamIndex(index), nullptr) << index;
    EXPECT_EQ(g.getGroupByParamIndex(index), nullptr) << index;
  }
}

TEST_F(GridStorageTest, ClearingAndBuildingKeepsGridAndBlocksInStep) {
  grid().selectCell(grid().getScene(3));
  grid().clearGrid();
  expectConsistent(grid(), 0, 0);
  // The selected scene is gone, so the selection falls back to a cell that exists without a grid.
  EXPECT_EQ(grid().getSelectedCell(), grid().getLocalSettingsCell());
  EXPECT_EQ(grid().getSlotByLinearIndex(0), nullptr);
  EXPECT_EQ(grid().getSlotByParamIndex(100), nullptr);

  grid().buildGrid(2, 3);
  expectConsistent(grid(), 2, 3);
  // The linear index now counts with three columns: 4 is 1 * 3 + 1.
  EXPECT_EQ(grid().getSlotByLinearIndex(4), grid().getSlot(1, 1));
  // Slot (1, 2) has linear index 1 * 3 + 2 = 5, and its name counts row and column from one.
  EXPECT_STREQ(grid().GetParam(100 + 20 * 5)->GetNameForHost().c_str(), "Slot 2, 3 Trigger");
  // Removed slots go by a later main-thread task; running it frees them.
  reaper.runMainThread();
}

TEST_F(GridStorageTest, ScenesFollowTheirRowAfterInsertionAndRemoval) {
  Gridlark& g = grid();
  // The pointer is kept to show that the scene object itself moves with its row: its default name
  // follows the new index, while a custom name such as "Chorus" goes along unchanged from index 5
  // to 6.
  Scene* third = g.getScene(2);
  g.getScene(5)->setName("Chorus");
  g.insertSceneAt(0);
  expectConsistent(g, 9, 8);
  EXPECT_EQ(g.getScene(0)->getName(), "Scene 1");
  EXPECT_EQ(third->getIndex(), 3);
  EXPECT_EQ(third->getName(), "Scene 4");
  EXPECT_EQ(g.getScene(6)->getName(), "Chorus");

  // The slot about to go is put in the pending list and on the clipboard, so both would keep a
  // dangling pointer if the removal did not clear them. The looping slot in row 1 survives and
  // must be found again at row 0.
  Slot* leaving = g.getSlot(0, 4);
  g.addPendingSlot(leaving);
  g.addLoopingSlot(g.getSlot(1, 4));
  g.copyCellToClipboard(leaving);
  g.removeSceneAt(0);
  expectConsistent(g, 8, 8);
  EXPECT_EQ(third->getName(), "Scene 3");
  EXPECT_TRUE(g.getPendingSlots().empty()) << "a removed slot leaves the launch lists";
  EXPECT_EQ(g.getLoopingSlots(), std::vector<Slot*>{g.getSlot(0, 4)});
  EXPECT_EQ(g.getClipboardCell(), nullptr);
  reaper.runMainThread();
}

TEST_F(GridStorageTest, ColumnsRenumberAndKeepTheirTracksWhenAGroupGoes) {
  Gridlark& g = grid();
  g.getGroup(2)->setTrack(track);
  // Removing column 1 shifts this slot from column 2 to 1; comparing pointers proves that it was
  // moved and not built anew.
  Slot* moving = g.getSlot(3, 2);
  g.removeGroupAt(1);
  expectConsistent(g, 8, 7);
  EXPECT_EQ(g.getGroup(1)->getTrack(), track);
  EXPECT_EQ(g.getSlot(3, 1), moving);
  EXPECT_EQ(g.getGroup(6)->getName(), "Group 7");
  g.insertGroupAt(0);
  expectConsistent(g, 8, 8);
  // The inserted group takes index 0, so the former first group is now at index 1 and its default
  // name counts up with it.
  EXPECT_EQ(g.getGroup(1)->getName(), "Group 2");
  reaper.runMainThread();
}

TEST_F(GridStorageTest, AThreadHoldingThePluginLockNeverSeesAShapeChangeHalfDone) {
  Gridlark& g = grid();
  std::promise<void> locked;
  int rowsSeenWhileHolding = 0;
  std::thread audio([&] {
    PluginLockGuard guard(g.GetLock());
    // Signalled only once the lock is held. Without this handshake the insertion could finish
    // first, and the thread would rightly see 9 rows.
    locked.set_value();
    // Gives the main thread time to reach the insertion. If that did not wait for the lock, it
    // would be finished by now and the count below would be 9.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rowsSeenWhileHolding = g.getSceneCount();
  });
  locked.get_future().wait();
  g.insertSceneAt(0);  // waits for the lock
  // The join must come before the read of rowsSeenWhileHolding, which is a plain int written by
  // the other thread.
  audio.join();
  EXPECT_EQ(rowsSeenWhileHolding, 8);
  EXPECT_EQ(g.getSceneCount(), 9);
}

// --------------------------------------------------------------- selection

TEST_F(GridStorageTest, SelectingACellSetsTheSelectionParameters) {
  Gridlark& g = grid();
  struct Case {
    Cell* cell;
    double selectedSlot;
    double horizontally;
    double vertically;
  };
  // SelectedSlot counts from one, with 0 for no slot: (1, 2) gives 1 * 8 + 2 + 1 = 11.
  // Horizontally 8 is the scene column, one past the last group; vertically 0 is the group row and
  // scene r is r + 1. The about cell gives zeros throughout, so only getSelectedCell identifies
  // it.
  for (const Case& c : {Case{g.getSlot(1, 2), 11, 2, 2}, Case{g.getScene(4), 0, 8, 5}, Case{g.getGroup(3), 0, 3, 0},
                        Case{g.getSceneGroup(), 0, 8, 0}, Case{g.getAboutCell(), 0, 0, 0}}) {
    g.selectCell(c.cell);
    EXPECT_EQ(g.getSelectedCell(), c.cell);
    EXPECT_EQ(paramValue(GlobalParam::SelectedSlot), c.selectedSlot);
    EXPECT_EQ(paramValue(GlobalParam::SelectedCellHorizontally), c.horizontally);
    EXPECT_EQ(paramValue(GlobalParam::SelectedCellVertically), c.vertically);
  }
}

TEST_F(GridStorageTest, ASelectedSceneShowsItsTriggeredFlag) {
  grid().getScene(2)->markTriggered();
  grid().selectCell(grid().getScene(2));
  // The parameter is taken over at selection, so choosing an untriggered scene must also put it
  // back to 0.
  EXPECT_EQ(paramValue(GlobalParam::TriggerSelectedCellAdvanced), 1.0);
  grid().selectCell(grid().getScene(1));
  EXPECT_EQ(paramValue(GlobalParam::TriggerSelectedCellAdvanced), 0.0);
}

TEST_F(GridStorageTest, ASlotIsSelectedThroughTheSelectedSlotParameter) {
  reaper.runMainThread();  // the dispatch acts once REAPER drives the plug-in
  grid().setSelectedCell(grid().getSlot(2, 3));
  EXPECT_EQ(paramValue(GlobalParam::SelectedSlot), 2 * 8 + 3 + 1);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(2, 3));
}

// Where moveSelection lands, read from the selection or, for a slot, from
// the parameter through which it is selected.
struct Move {
  const char* from;  // "slot r c", "scene r", "group c", "scenegroup", "page"
  // Row and column for a slot; a scene or group uses only the first number, and the scene group
  // and page use neither. The same goes for toA and toB.
  int fromA;
  int fromB;
  int dx;
  int dy;
  const char* to;
  int toA;
  int toB;
};

// googletest finds this by argument-dependent lookup and uses it to print a case. dx is looked at
// first, so a diagonal move would be described by its horizontal part alone.
void PrintTo(const Move& m, std::ostream* os) {
  const char* direction = m.dx > 0 ? "right" : m.dx < 0 ? "left" : m.dy > 0 ? "down" : "up";
  *os << m.from << " " << m.fromA << " " << m.fromB << " " << direction << " to " << m.to;
}

class MoveSelectionTest : public GridTest, public ::testing::WithParamInterface<Move> {
 protected:
  Cell* cellOf(const std::string& kind, int a, int b) {
    if (kind == "slot") return grid().getSlot(a, b);
    if (kind == "scene") return grid().getScene(a);
    if (kind == "group") return grid().getGroup(a);
    if (kind == "scenegroup") return grid().getSceneGroup();
    // Stands for "page", and equally for any misspelt kind.
    return grid().getAboutCell();
  }
};

TEST_P(MoveSelectionTest, WrapsAroundEveryEdge) {
  const Move& m = GetParam();
  grid().selectCell(cellOf(m.from, m.fromA, m.fromB));
  grid().moveSelection(m.dx, m.dy);
  if (std::string(m.to) == "slot") {
    // The 8 is the column count of a new instance's grid: slot (7, 5) is expected as 7 * 8 + 5 + 1
    // = 62.
    EXPECT_EQ(paramValue(GlobalParam::SelectedSlot), m.toA * 8 + m.toB + 1);
  } else {
    EXPECT_EQ(grid().getSelectedCell(), cellOf(m.to, m.toA, m.toB));
  }
}

// The scene column closes the ring of columns and the group row the ring of rows: right of slot
// (4, 7) comes scene 4, right of scene 3 comes slot (3, 0), and above group 5 comes slot (7, 5). A
// page cell lies outside both rings and enters the grid at group 0.
INSTANTIATE_TEST_SUITE_P(
    Grid, MoveSelectionTest,
    ::testing::Values(Move{"scene", 3, 0, 1, 0, "slot", 3, 0}, Move{"scenegroup", 0, 0, 1, 0, "group", 0, 0},
                      Move{"group", 5, 0, 0, -1, "slot", 7, 5}, Move{"slot", 7, 2, 0, 1, "group", 2, 0},
                      Move{"group", 0, 0, -1, 0, "scenegroup", 0, 0}, Move{"slot", 4, 7, 1, 0, "scene", 4, 0},
                      Move{"page", 0, 0, 1, 0, "group", 0, 0}, Move{"scene", 0, 0, 0, -1, "scenegroup", 0, 0}),
    gridlark::cases::ByPrintedCase());

TEST_F(GridStorageTest, WithoutGroupsAPageCellMovesToTheSceneGroup) {
  grid().clearGrid();
  // Three scenes without a group leave no group 0 for the page cell to move to, so the scene group
  // takes its place; from there, down leads to the first scene.
  grid().buildGrid(3, 0);
  grid().selectCell(grid().getAboutCell());
  grid().moveSelection(0, 1);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSceneGroup());
  grid().moveSelection(0, 1);
  EXPECT_EQ(grid().getSelectedCell(), grid().getScene(0));
  reaper.runMainThread();
}

TEST_F(GridStorageTest, NextSlotDownAndRightWrapIntoTheNextColumnAndRow) {
  Gridlark& g = grid();
  // At the bottom, down goes on at the top of the next column: (7, 2) leads to (0, 3). The last
  // slot of all, (7, 7), wraps to (0, 0), which is parameter value 1. Right from (2, 7) leads to
  // (3, 0), value 25.
  g.selectCell(g.getSlot(7, 2));
  g.selectNextSlotDown();
  EXPECT_EQ(paramValue(GlobalParam::SelectedSlot), 0 * 8 + 3 + 1);
  g.selectCell(g.getSlot(7, 7));
  g.selectNextSlotDown();
  EXPECT_EQ(paramValue(GlobalParam::SelectedSlot), 1);
  g.selectCell(g.getSlot(2, 7));
  g.selectNextSlotRight();
  EXPECT_EQ(paramValue(GlobalParam::SelectedSlot), 3 * 8 + 1);
}

// ---------------------------------------------------------------- scrolling

TEST_F(GridStorageTest, SelectingAnUnseenSlotScrollsItIntoView) {
  Gridlark& g = grid();
  // Twelve columns with eight on display leave something to scroll.
  for (int n = 0; n < 4; ++n) g.insertGroupAt(g.getGroupCount());
  ASSERT_EQ(g.getDisplayedColumnCount(), 8);
  g.selectCell(g.getSlot(0, 10));
  // The view moves just far enough: column 10 becomes the last of eight, so the first is 10 - 7 =
  // 3. Column 1 then lies left of the view and becomes its first.
  EXPECT_EQ(g.getLeftmostColumn(), 3);
  g.selectCell(g.getSlot(0, 1));
  EXPECT_EQ(g.getLeftmostColumn(), 1);
}

TEST_F(GridStorageTest, ScrollingIsRefusedBeyondTheGrid) {
  Gridlark& g = grid();
  g.scrollTo(1, 0);
  EXPECT_EQ(g.getUpmostRow(), 0) << "8 scenes fill 8 displayed rows";
  g.setDisplayedCounts(4, 4);
  g.scrollTo(4, 4);
  EXPECT_EQ(g.getUpmostRow(), 4);
  EXPECT_EQ(g.getLeftmostColumn(), 4);
  // The two directions are judged separately: row 5 is refused because 5 + 4 exceeds 8, while
  // column 3 is accepted in the same call.
  g.scrollBy(1, -1);
  EXPECT_EQ(g.getUpmostRow(), 4) << "row 5 would show past the last scene";
  EXPECT_EQ(g.getLeftmostColumn(), 3);
  // 3 - 4 would be -1. The step is refused as a whole, not shortened to reach column 0.
  g.scrollHorizontally(-4);
  EXPECT_EQ(g.getLeftmostColumn(), 3);
  // 4 - 5 would leave a negative number of rows, so the count stays.
  g.changeNumDisplayedRows(-5);
  EXPECT_EQ(g.getDisplayedRowCount(), 4);
}

// ------------------------------------------------------- controller window

TEST_F(GridStorageTest, TheControllerWindowKeepsUsedPositionsInsideTheGrid) {
  Gridlark& g = grid();
  for (int row = 0; row < 4; ++row) GridlarkTestPeer::fixSlotKey(g, row, 0, MidiKey::forNote(36 + row));
  GridlarkTestPeer::fixGroupKey(g, 5, MidiKey::forNote(60));
  GridlarkTestPeer::fixSceneKey(g, 6, NO_MIDI_KEY);  // holds no key: not counted
  // The highest key position sets the size: slot keys in rows 0 to 3 need 4 rows, and the key of
  // group 5 needs 6 columns. A counted key on scene 6 would have made it 7 rows.
  EXPECT_EQ(g.getHighestControlledRowCount(), 4);
  EXPECT_EQ(g.getHighestControlledColumnCount(), 6);

  // Row 5 plus the 4 used rows gives 9, past the 8 scenes, so the window stays. The next call just
  // fits: 4 + 4 and 2 + 6 are both 8.
  g.setControlledWindow(8 - 3, 0);
  EXPECT_EQ(g.getUpmostControlledRow(), 0);
  g.setControlledWindow(8 - 4, 2);
  EXPECT_EQ(g.getUpmostControlledRow(), 4);
  EXPECT_EQ(g.getLeftmostControlledColumn(), 2);
  g.setLeftmostControlledColumn(3);
  EXPECT_EQ(g.getLeftmostControlledColumn(), 2) << "group key 5 would reach column 8";
  // Controlled lookups add the window's origin (4, 2) to their arguments. A negative one is fine
  // as long as the sum lies in the grid, as -2 + 2 = 0 does.
  EXPECT_EQ(g.getControlledSlot(0, 0), g.getSlot(4, 2));
  EXPECT_EQ(g.getControlledScene(1), g.getScene(5));
  EXPECT_EQ(g.getControlledGroup(-2), g.getGroup(0));
}

TEST_F(GridStorageTest, StartingMidiLearnAsksForTheControllerWindowAtTheOrigin) {
  Gridlark& g = grid();
  g.setControlledWindow(2, 3);
  ASSERT_EQ(g.getUpmostControlledRow(), 2);
  // Both parameters are given nonzero values first, so the zeros checked below can come only from
  // startMidiLearn.
  g.setParamAndInform(GlobalParam::LeftmostControlledColumn, 3);
  g.setParamAndInform(GlobalParam::UpmostControlledRow, 2);
  g.startMidiLearn(g.getSlot(1, 1));
  EXPECT_EQ(g.getMidiLearnCell(), g.getSlot(1, 1));
  EXPECT_EQ(paramValue(GlobalParam::LeftmostControlledColumn), 0.0);
  EXPECT_EQ(paramValue(GlobalParam::UpmostControlledRow), 0.0);
}

}  // namespace
}  // namespace gridlark::test
