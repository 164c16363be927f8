// The selected cell, keyboard navigation over the grid, the visible window
// (scrolling and displayed counts) and the controller window.
#include <algorithm>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/SingletonCell.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// (value mod m), never negative.
int wrap(int value, int m) { return (m + value % m) % m; }

// How far `index` lies outside the window [first, first + count).
int distanceFromWindow(int index, int first, int count) {
  // The result is signed, so adding it to the first index scrolls just far enough. With first 2
  // and count 4 the window covers 2 to 5: index 7 gives 2, which moves the window to 4 to 7, and
  // index 1 gives -1.
  if (index < first) return index - first;
  if (index > first + count - 1) return index - (first + count - 1);
  return 0;
}

// Sets a parameter as the GUI does: the host records it and the parameter
// dispatch acts on it.
void setFromGui(Gridlark& plug, int index, double value) {
  // Callers pass the plain value; it is normalized here because the GUI entry point takes the
  // normalized one. An index without a parameter is ignored.
  if (IParam* param = plug.GetParam(index)) plug.SetParameterFromGUI(index, param->GetNormalized(value));
}

bool isParamOn(const Gridlark& plug, int index) {
  // On/off parameters hold a double, so 0.5 is the dividing line. A parameter that doesn't exist
  // counts as off.
  const IParam* param = plug.GetParam(index);
  return param && param->Value() >= 0.5;
}

}  // namespace

// ------------------------------------------------------------ GUI positions

int Gridlark::getGuiColumnOfCell(const Cell* cell) const {
  // The scenes and the scene group share one extra column to the right of the last group: with 8
  // groups, the groups have columns 0 to 7 and the scenes column 8. Null and cells outside the
  // grid give -1.
  if (!cell) return -1;
  switch (cell->getType()) {
    case Cell::kSlot:
      return static_cast<const Slot*>(cell)->getColumn();
    case Cell::kScene:
      return getGroupCount();
    case Cell::kGroup:
      return cell == sceneGroup ? getGroupCount() : static_cast<const Group*>(cell)->getIndex();
    default:
      return -1;
  }
}

int Gridlark::getGuiRowOfCell(const Cell* cell) const {
  // Row 0 holds the group headers and the scene group, so slots and scenes lie one row lower than
  // their own index: scene 0 is in GUI row 1.
  if (!cell) return -1;
  switch (cell->getType()) {
    case Cell::kSlot:
      return static_cast<const Slot*>(cell)->getRow() + 1;
    case Cell::kScene:
      return static_cast<const Scene*>(cell)->getIndex() + 1;
    case Cell::kGroup:
      return 0;
    default:
      return -1;
  }
}

// --------------------------------------------------------------- selection

Slot* Gridlark::getSelectedSlot() const {
  return isCellOfKind(selectedCell, Cell::kSlot) ? static_cast<Slot*>(selectedCell) : nullptr;
}

Scene* Gridlark::getSelectedScene() const {
  return isCellOfKind(selectedCell, Cell::kScene) ? static_cast<Scene*>(selectedCell) : nullptr;
}

Group* Gridlark::getSelectedGroup() const {
  return isCellOfKind(selectedCell, Cell::kGroup) ? static_cast<Group*>(selectedCell) : nullptr;
}

Slot* Gridlark::getSelectedSlotWithGroupTrack() {
  // Gives the selected slot only if its group is bound to a track, so a caller needs a single null
  // check for both conditions.
  Slot* slot = getSelectedSlot();
  Group* group = slot ? slot->getGroup() : nullptr;
  return group && group->getTrack() ? slot : nullptr;
}

bool Gridlark::selectedSlotHasGroupTrack() { return getSelectedSlotWithGroupTrack() != nullptr; }

void Gridlark::selectCell(Cell* cell) {
  ReaProject* project = getProject();
  // The view belongs to the window. MIDI selects on the audio thread, while
  // the main thread may be laying the window out; the scroll follows there,
  // by the indexes (-1: that direction stays).
  auto scrollIntoView = [this](int row, int column) {
    // The distances are worked out inside the task, against the view as it is by then. The column
    // goes first, and the second call reads leftmostColumn again, so it keeps what the first one
    // changed.
    runInMainThread([this, row, column] {
      if (column >= 0) scrollTo(upmostRow, leftmostColumn + columnDistanceFromView(column));
      if (row >= 0) scrollTo(upmostRow + rowDistanceFromView(row), leftmostColumn);
    });
  };
  switch (cell->getType()) {
    case Cell::kSlot: {
      auto* slot = static_cast<Slot*>(cell);
      updateSelectedSlotParams(slot);
      scrollIntoView(slot->getRow(), slot->getColumn());
      if (isParamOn(*this, GlobalParam::AutoSelectMode)) {
        // The task keeps the item, not the slot, and checks it when it runs.
        MediaItem* item = slot->getItem();
        // The item selection is cleared even when the slot has no item, so selecting an empty slot
        // leaves no media item selected in the project.
        enqueueMainThreadTask([project, item] {
          SelectAllMediaItems(project, false);
          if (item && ValidatePtr2(project, item, "MediaItem*")) SetMediaItemSelected(item, true);
          UpdateArrange();
        });
      }
      break;
    }
    case Cell::kScene: {
      auto* scene = static_cast<Scene*>(cell);
      {
        // A MIDI press marks the scene triggered on the audio thread, under the lock.
        PluginLockGuard guard(GetLock());
        setParamAndInform(GlobalParam::TriggerSelectedCellAdvanced, scene->getTriggeredFlag());
      }
      scrollIntoView(scene->getIndex(), -1);
      break;
    }
    case Cell::kGroup: {
      auto* group = static_cast<Group*>(cell);
      // The scene group has no group column to scroll to and no track is selected for it, but it
      // still becomes the selected cell below.
      if (group == sceneGroup) break;
      scrollIntoView(-1, group->getIndex());
      if (isParamOn(*this, GlobalParam::AutoSelectMode)) {
        // The task keeps the track, not the group, and checks it when it runs.
        MediaTrack* track = group->getTrack();
        enqueueMainThreadTask([project, track] {
          if (track && ValidatePtr2(project, track, "MediaTrack*")) SetOnlyTrackSelected(track);
        });
      }
      break;
    }
    case Cell::kPreferencesPage:
      readLocalSettings();
      break;
    default:
      break;
  }
  {
    // The audio thread reads it under the lock when it updates a slot's
    // parameters.
    PluginLockGuard guard(GetLock());
    // This must come before the parameters are informed below, since getSelectedSlot() reads
    // selectedCell. The lock covers the assignment alone.
    selectedCell = cell;
  }
  const Slot* slot = getSelectedSlot();
  // The parameter counts slots from 1, because 0 means that no slot is selected: the slot with
  // index 0 is reported as 1.
  setParamAndInform(GlobalParam::SelectedSlot, slot ? slot->getIndex() + 1 : 0);
  const int guiColumn = getGuiColumnOfCell(cell);
  const int guiRow = getGuiRowOfCell(cell);
  // A cell without a grid position, such as the preferences page, is reported as 0 in both
  // directions, never as -1.
  const bool placed = guiColumn != -1 && guiRow != -1;
  setParamAndInform(GlobalParam::SelectedCellHorizontally, placed ? guiColumn : 0);
  setParamAndInform(GlobalParam::SelectedCellVertically, placed ? guiRow : 0);
  refreshGui();
}

void Gridlark::setSelectedCell(Cell* cell) {
  // A slot is selected through its parameter, so that the host records the choice, with the same
  // index + 1 that selectCell() reports. Other kinds of cell are selected directly.
  if (!cell) return;
  if (cell->getType() == Cell::kSlot) {
    setFromGui(*this, GlobalParam::SelectedSlot, static_cast<Slot*>(cell)->getIndex() + 1);
  } else {
    selectCell(cell);
  }
}

void Gridlark::selectSlotByLinearIndex(int n) {
  if (Slot* slot = getSlotByLinearIndex(n)) selectCell(slot);
}

void Gridlark::selectCellAt(int guiColumn, int guiRow) {
  // The reverse of getGuiColumnOfCell() and getGuiRowOfCell(). Negative positions count as 0, the
  // column after the last group leads to the scene group or a scene, and a position without a cell
  // leaves the selection alone.
  const int x = std::max(0, guiColumn);
  const bool sceneColumn = x == getGroupCount();
  Cell* cell = nullptr;
  if (guiRow <= 0) {
    cell = sceneColumn ? static_cast<Cell*>(sceneGroup) : getGroup(x);
  } else {
    cell = sceneColumn ? static_cast<Cell*>(getScene(guiRow - 1)) : getSlot(guiRow - 1, x);
  }
  if (cell) setSelectedCell(cell);
}

void Gridlark::moveSelection(int dx, int dy) {
  // With no grid cell selected there is nothing to move from, so the first group is selected
  // whatever the direction, or the scene group when there are no groups.
  if (!selectedCell || !selectedCell->isGridCell()) {
    Cell* first = getGroup(0);
    setSelectedCell(first ? first : sceneGroup);
    return;
  }
  // The + 1 counts the scene column here and the header row below. With 8 groups, one step left
  // from column 0 gives (9 - 1) % 9 = 8, the scene column, and one step right from there leads
  // back to 0.
  const int x = wrap(getGuiColumnOfCell(selectedCell) + dx, getGroupCount() + 1);
  const int y = wrap(getGuiRowOfCell(selectedCell) + dy, getSceneCount() + 1);
  selectCellAt(x, y);
}

void Gridlark::selectNextSlotDown() {
  Slot* slot = getSelectedSlot();
  Slot* next = getSlot(0, 0);
  if (slot) {
    int row = slot->getRow() + 1;
    int column = slot->getColumn();
    // Past the last scene the walk goes on at the top of the next column, and after the last
    // column at the first. With 4 scenes and 3 groups, row 3 of column 1 is followed by row 0 of
    // column 2, and row 3 of column 2 by the first slot.
    if (row == getSceneCount()) {
      row = 0;
      column = column + 1 == getGroupCount() ? 0 : column + 1;
    }
    next = getSlot(row, column);
  }
  if (next) setSelectedCell(next);
}

void Gridlark::selectNextSlotRight() {
  Slot* slot = getSelectedSlot();
  Slot* next = getSlot(0, 0);
  // The same walk as selectNextSlotDown(), but row by row: after the last column comes column 0 of
  // the next row, and after the last row the first one. Without a selected slot it starts at row
  // 0, column 0.
  if (slot) {
    int row = slot->getRow();
    int column = slot->getColumn() + 1;
    if (column == getGroupCount()) {
      column = 0;
      row = row + 1 == getSceneCount() ? 0 : row + 1;
    }
    next = getSlot(row, column);
  }
  if (next) setSelectedCell(next);
}

// --------------------------------------------- operations on the selection

void Gridlark::setSelectedCellMidiKey(int packedKey) {
  if (!selectedCell || !selectedCell->isGridCell()) return;
  // The scene group's key has a global parameter of its own, so it must be told apart before the
  // general path for cells.
  if (selectedCell == sceneGroup) {
    setFromGui(*this, GlobalParam::SceneGroupAssignMidi, packedKey);
  } else {
    setCellMidiKeyParameter(selectedCell, packedKey);
  }
}

void Gridlark::learnMidiForSelectedCell(bool on) {
  // Switching off goes through the first slot's parameter whatever is selected, so it doesn't
  // depend on the selection still being a grid cell.
  if (!on) {
    if (Slot* first = getSlot(0, 0)) setFromGui(*this, paramIndexOfCell(SlotParam::LearnMidi, first), 0);
    return;
  }
  if (!selectedCell || !selectedCell->isGridCell()) return;
  if (selectedCell == sceneGroup) {
    setFromGui(*this, GlobalParam::SceneGroupLearnMidi, 1);
    return;
  }
  // The scene group has been dealt with above, so what is neither a slot nor a scene is treated as
  // an ordinary group.
  const int type = selectedCell->getType();
  const int k = type == Cell::kSlot ? SlotParam::LearnMidi : type == Cell::kScene ? SceneParam::LearnMidi : GroupParam::LearnMidi;
  setFromGui(*this, paramIndexOfCell(k, selectedCell), 1);
}

void Gridlark::setSelectedCellMidiToggleMode(int mode) {
  if (isCellOfKind(selectedCell, Cell::kSlot) || isCellOfKind(selectedCell, Cell::kScene)) {
    setCellMidiToggleModeParameter(selectedCell, mode);
  }
}

void Gridlark::setSelectedSlotPlayStartTime(int choice) {
  if (Slot* slot = getSelectedSlot()) setSlotPlayStartTimeParameter(slot, choice);
}

void Gridlark::setSelectedSlotPlayStopTime(int choice) {
  if (Slot* slot = getSelectedSlot()) setSlotPlayStopTimeParameter(slot, choice);
}

void Gridlark::setSelectedSlotOffsetMode(int choice) {
  if (Slot* slot = getSelectedSlot()) setSlotOffsetModeParameter(slot, choice);
}

void Gridlark::setSelectedGroupExclusiveMode(int choice) {
  Group* group = getSelectedGroup();
  if (group && group != sceneGroup) setGroupExclusiveModeParameter(group, choice);
}

void Gridlark::useSelectedTrackForSelectedGroup() {
  if (Group* group = getSelectedGroup()) {
    // REAPER gives null when no track is selected; the group then gets the same call as in
    // clearSelectedGroupTrack().
    group->setTrack(GetSelectedTrack(getProject(), 0));
    refreshGui();
  }
}

void Gridlark::clearSelectedGroupTrack() {
  if (Group* group = getSelectedGroup()) {
    group->setTrack(nullptr);
    refreshGui();
  }
}

// The tasks keep the slot, which a removal destroys only by a task queued
// after them; a slot that has left the grid meanwhile is not acted on. The
// commands check the slot's content themselves.
void Gridlark::postFillSelectedSlotWithSelectedItem() {
  // The slot is the one selected at the time of the call, while the media item is looked up only
  // when the task runs, so a later change of REAPER's selection counts.
  Slot* slot = getSelectedSlot();
  ReaProject* project = getProject();
  postToMainThread([this, slot, project] {
    if (isInGrid(slot)) fillSlotWithSelectedItem(slot, GetSelectedMediaItem(project, 0));
  });
}

void Gridlark::runFillSelectedSlotWithCopyOfSelectedItem() {
  Slot* slot = getSelectedSlot();
  ReaProject* project = getProject();
  runInMainThread([this, slot, project] {
    if (isInGrid(slot)) fillSlotWithCopyOfSelectedItem(slot, GetSelectedMediaItem(project, 0));
  });
}

void Gridlark::postClearSelectedSlotAndKeepItem() {
  Slot* slot = getSelectedSlot();
  postToMainThread([this, slot] {
    if (isInGrid(slot)) clearSlotAndKeepItem(slot);
  });
}

void Gridlark::runClearSelectedSlotAndDeleteItem() {
  Slot* slot = getSelectedSlot();
  runInMainThread([this, slot] {
    if (isInGrid(slot)) clearSlotAndDeleteItem(slot);
  });
}

// ---------------------------------------------------------------- scrolling

int Gridlark::columnDistanceFromView(int column) const {
  return distanceFromWindow(column, leftmostColumn, getDisplayedColumnCount());
}

int Gridlark::rowDistanceFromView(int row) const {
  return distanceFromWindow(row, upmostRow, getDisplayedRowCount());
}

void Gridlark::scrollTo(int row, int column) {
  // MIDI scrolls on the audio thread, while the main thread may be laying the
  // window out from the same view; the view and its models change there.
  if (GetCurrentThreadId() != getMainThreadId()) {
    // The task carries the absolute target and enters this method again, so the limits are checked
    // against the grid as it is when the task runs.
    enqueueMainThreadTask([this, row, column] { scrollTo(row, column); });
    return;
  }
  // Compared as a difference of counts: a row from a corrupt state may be
  // close to the int limit, where the sum would overflow.
  const bool rowTaken = row != upmostRow && row >= 0 && row <= getSceneCount() - getDisplayedRowCount();
  const bool columnTaken =
      column != leftmostColumn && column >= 0 && column <= getGroupCount() - getDisplayedColumnCount();
  if (rowTaken) upmostRow = row;
  if (columnTaken) leftmostColumn = column;
  // Row and column are judged separately, so one may move while the other is refused. The view
  // models are bound again only if something changed.
  if (rowTaken || columnTaken) bindViewModels();
}

// A step that would pass the end is refused whole: with a limit of 3, a delta of 4 from row 2 asks
// for row 6 and the view stays at 2.
void Gridlark::scrollVertically(int delta) { scrollTo(upmostRow + delta, leftmostColumn); }

void Gridlark::scrollHorizontally(int delta) { scrollTo(upmostRow, leftmostColumn + delta); }

void Gridlark::scrollBy(int rowDelta, int columnDelta) { scrollTo(upmostRow + rowDelta, leftmostColumn + columnDelta); }

void Gridlark::changeNumDisplayedColumns(int delta) {
  // A reference to the count of the current mode, so the full-screen size and the normal size
  // change independently.
  int& columns = isFullScreen ? numDisplayedColumnsFullScreen : numDisplayedColumns;
  const int rows = getDisplayedRowCount();
  // A step beyond 0 or kMaxDisplayedCount is dropped entirely, unlike in setDisplayedCounts(),
  // which lowers too large a count to the maximum.
  if (columns + delta < 0 || columns + delta > kMaxDisplayedCount || rows < 0) return;
  columns += delta;
  rebuildGui();
}

void Gridlark::changeNumDisplayedRows(int delta) {
  int& rows = isFullScreen ? numDisplayedRowsFullScreen : numDisplayedRows;
  const int columns = getDisplayedColumnCount();
  if (rows + delta < 0 || rows + delta > kMaxDisplayedCount || columns < 0) return;
  rows += delta;
  rebuildGui();
}

void Gridlark::setDisplayedCounts(int rows, int columns) {
  // One negative count rejects both, so that the pair is never taken by half.
  if (rows < 0 || columns < 0) return;
  rows = std::min(rows, kMaxDisplayedCount);
  columns = std::min(columns, kMaxDisplayedCount);
  (isFullScreen ? numDisplayedRowsFullScreen : numDisplayedRows) = rows;
  (isFullScreen ? numDisplayedColumnsFullScreen : numDisplayedColumns) = columns;
  rebuildGui();
}

// -------------------------------------------------------- controller window

int Gridlark::getHighestControlledRowCount() const {
  // Starting at -1 makes the result 0 when no key is assigned. Entries holding NO_MIDI_KEY don't
  // count: with keys in rows 0 and 7 the result is 8, however many rows between them have none.
  int highest = -1;
  for (const auto& [position, key] : fixedSlotMidiKeys) {
    if (key != NO_MIDI_KEY) highest = std::max(highest, position.row);
  }
  for (const auto& [index, key] : fixedSceneMidiKeys) {
    if (key != NO_MIDI_KEY) highest = std::max(highest, index);
  }
  return highest + 1;
}

int Gridlark::getHighestControlledColumnCount() const {
  int highest = -1;
  for (const auto& [position, key] : fixedSlotMidiKeys) {
    if (key != NO_MIDI_KEY) highest = std::max(highest, position.column);
  }
  // Groups take the place that scenes have in the row count: a group key lies in a column, a scene
  // key in a row.
  for (const auto& [index, key] : fixedGroupMidiKeys) {
    if (key != NO_MIDI_KEY) highest = std::max(highest, index);
  }
  return highest + 1;
}

void Gridlark::setControlledWindow(int row, int column) {
  // The view follows with its own limits, so it may move even when the controlled window below is
  // refused, and the other way round.
  scrollTo(row, column);
  const int highestRow = getHighestControlledRowCount() - 1;
  const int highestColumn = getHighestControlledColumnCount() - 1;
  // The last row that has a key must still fall on a scene. With 8 scenes and keys up to row 3,
  // rows 0 to 4 are accepted; from 4, the keys reach rows 4 to 7.
  const bool rowTaken = row != upmostControlledRow && row >= 0 && row < getSceneCount() - highestRow;
  const bool columnTaken = column != leftmostControlledColumn && column >= 0 && column < getGroupCount() - highestColumn;
  if (rowTaken) upmostControlledRow = row;
  if (columnTaken) leftmostControlledColumn = column;
  if (!rowTaken && !columnTaken) return;
  refreshAllLights();
  refreshGui();
}

// Passing the current controlled row keeps that direction of the controlled window, but the view
// is asked to go to that row too, rather than to stay at its own.
void Gridlark::setLeftmostControlledColumn(int column) { setControlledWindow(upmostControlledRow, column); }

void Gridlark::setUpmostControlledRow(int row) { setControlledWindow(row, leftmostControlledColumn); }

void Gridlark::startMidiLearn(Cell* cell) {
  {
    // MIDI input reads the learning cell on the audio thread, under the lock.
    PluginLockGuard guard(GetLock());
    midiLearnCell = cell;
  }
  // Learning starts with the controlled window at the top left. Each direction is set only if it
  // isn't there already, and after the lock has been released.
  if (leftmostControlledColumn != 0) setFromGui(*this, GlobalParam::LeftmostControlledColumn, 0);
  if (upmostControlledRow != 0) setFromGui(*this, GlobalParam::UpmostControlledRow, 0);
  refreshGui();
}

}  // namespace gridlark
