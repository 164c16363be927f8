// The grid's storage and shape: building and emptying it, inserting and
// removing rows and columns with their parameter blocks, and the clean-up of
// every reference to a cell that leaves.
//
// Each change of shape holds the plug-in lock, which the audio block holds
// too, so the audio thread sees the grid only before or after a change. The
// grid is complete after every primitive: R rows of G slots, indexes equal to
// positions, and a parameter block for every cell.
#include <algorithm>
#include <memory>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/SingletonCell.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"

namespace gridlark {

namespace {

template <typename T>
void eraseValue(std::vector<T*>& list, const T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

void Gridlark::createSceneGroup() {
  if (!sceneGroup) sceneGroup = new Group(*this, Group::kSceneGroupIndex);
}

void Gridlark::buildGrid(int sceneCount, int groupCount) {
  {
    PluginLockGuard guard(GetLock());
    // The lists grow block by block: room for the whole grid at once.
    const CellParameterLayout built(getSceneCount() + sceneCount, getGroupCount() + groupCount);
    ReserveParams(built.cellParamEnd());
    paramTriggerStates.reserve(static_cast<std::size_t>(built.cellParamEnd()));
    for (int n = 0; n < groupCount; ++n) {
      groups.push_back(new Group(*this, getGroupCount()));
      defineLastGroupParameters();
    }
    // The selection parameters' ranges follow the scene count once, at the end.
    for (int n = 0; n < sceneCount; ++n) insertSceneKeepingSelectionRanges(getSceneCount());
    if (sceneCount > 0) updateParameterCount();
  }
  rebuildGui();
  refreshAllLights();
}

void Gridlark::clearGrid() {
  PluginLockGuard guard(GetLock());
  const int sceneCount = getSceneCount();
  for (int n = 0; n < sceneCount; ++n) removeSceneKeepingSelectionRanges(getSceneCount() - 1);
  if (sceneCount > 0) updateParameterCount();
  const int groupCount = getGroupCount();
  for (int n = 0; n < groupCount; ++n) {
    removeLastGroupParameters();
    removeGroup(getGroupCount() - 1);
  }
}

void Gridlark::destroyGrid() {
  PluginLockGuard guard(GetLock());
  for (auto& row : slots) {
    for (Slot* slot : row) delete slot;
  }
  slots.clear();
  for (Scene* scene : scenes) delete scene;
  scenes.clear();
  for (Group* group : groups) delete group;
  groups.clear();
  delete sceneGroup;
  sceneGroup = nullptr;
  pendingSlots.clear();
  loopingSlots.clear();
  selectedCell = aboutCell.get();
  midiLearnCell = nullptr;
  learnedKeyCell = nullptr;
  dragSourceCell = nullptr;
  clipboardCell = nullptr;
  tempoDetectionSlot = nullptr;
  slotAwaitingTransportStart = nullptr;
}

// ---------------------------------------------------------------- insertion

void Gridlark::insertGroupObject(int index) {
  groups.insert(groups.begin() + index, new Group(*this, index));
}

void Gridlark::insertSlotRow(int index) {
  slots.insert(slots.begin() + index, std::vector<Slot*>());
  std::vector<Slot*>& row = slots[static_cast<size_t>(index)];
  for (int column = 0; column < getGroupCount(); ++column) row.push_back(new Slot(*this, index, column));
}

void Gridlark::insertSlotColumn(int index) {
  for (size_t row = 0; row < slots.size(); ++row) {
    slots[row].insert(slots[row].begin() + index, new Slot(*this, static_cast<int>(row), index));
  }
}

void Gridlark::insertGroupAt(int index) {
  PluginLockGuard guard(GetLock());
  insertGroupObject(index);
  insertSlotColumn(index);
  for (int row = 0; row < getSceneCount(); ++row) defineSlotParameters(row, getGroupCount() - 1);
  defineLastGroupParameters();
  renumberColumnsFrom(index + 1);
  updateParameterCount();
}

void Gridlark::insertSceneAt(int index) {
  PluginLockGuard guard(GetLock());
  insertSceneKeepingSelectionRanges(index);
  updateParameterCount();
}

void Gridlark::insertSceneKeepingSelectionRanges(int index) {
  PluginLockGuard guard(GetLock());
  scenes.insert(scenes.begin() + index, new Scene(*this, index));
  insertSlotRow(index);
  defineLastRowSlotParameters();
  defineLastSceneParameters();
  renumberRowsFrom(index + 1);
}

// Shortcuts at the end of the grid.
void Gridlark::appendGroupObject() { insertGroupObject(getGroupCount()); }

void Gridlark::appendScene() { insertSceneAt(getSceneCount()); }

void Gridlark::appendSlotRow() { insertSlotRow(static_cast<int>(slots.size())); }

void Gridlark::appendGroupWithParameters() {
  PluginLockGuard guard(GetLock());
  insertGroupObject(getGroupCount());
  defineLastGroupParameters();
}

void Gridlark::removeLastGroupObjectWithParameters() {
  if (getGroupCount() == 0) return;
  PluginLockGuard guard(GetLock());
  removeLastGroupParameters();
  removeGroup(getGroupCount() - 1);
}

void Gridlark::removeLastScene() {
  if (getSceneCount() > 0) removeSceneAt(getSceneCount() - 1);
}

// ------------------------------------------------------------------ removal

// A removed slot may still be named by a task queued before its removal, so
// it is destroyed by a task queued after it. The task owns the slot: when the
// queue is dropped at teardown, the slot goes with it.
void Gridlark::destroySlotLater(Slot* slot) {
  std::shared_ptr<Slot> removed(slot);
  enqueueMainThreadTask([removed]() mutable { removed.reset(); });
}

void Gridlark::cleanUpSlotColumn(int index) {
  for (auto& row : slots) onSlotRemoved(row[static_cast<size_t>(index)]);
}

void Gridlark::cleanUpSlotRow(int index) {
  // Copied: the clean-up must not depend on the row staying untouched.
  const std::vector<Slot*> row = slots[static_cast<size_t>(index)];
  for (Slot* slot : row) onSlotRemoved(slot);
}

void Gridlark::takeOutSlotColumn(int index) {
  for (auto& row : slots) {
    Slot* slot = row[static_cast<size_t>(index)];
    row.erase(row.begin() + index);
    destroySlotLater(slot);
  }
}

void Gridlark::takeOutSlotRow(int index) {
  std::vector<Slot*> removedRow = std::move(slots[static_cast<size_t>(index)]);
  slots.erase(slots.begin() + index);
  for (Slot* slot : removedRow) destroySlotLater(slot);
}

void Gridlark::removeSlotColumn(int index) {
  cleanUpSlotColumn(index);
  takeOutSlotColumn(index);
}

void Gridlark::removeSlotRow(int index) {
  cleanUpSlotRow(index);
  takeOutSlotRow(index);
}

void Gridlark::removeGroup(int index) {
  Group* group = groups[static_cast<size_t>(index)];
  onCellRemoved(group);
  groups.erase(groups.begin() + index);
  delete group;
}

void Gridlark::removeScene(int index) {
  Scene* scene = scenes[static_cast<size_t>(index)];
  onCellRemoved(scene);
  scenes.erase(scenes.begin() + index);
  delete scene;
}

// The leaving slots are cleaned up before any block goes: clearing a filled
// slot writes its "Trigger" and "Record" parameters, and once the last
// column's blocks are gone its row and column would address another cell's
// block (a scene's, or a slot of the next row).
void Gridlark::removeGroupAt(int index) {
  PluginLockGuard guard(GetLock());
  const int groupCount = getGroupCount();
  cleanUpSlotColumn(index);
  removeLastGroupParameters();
  // Upwards, so that the blocks still to go keep their indexes.
  for (int row = getSceneCount() - 1; row >= 0; --row) removeSlotParameters(row, groupCount - 1);
  takeOutSlotColumn(index);
  removeGroup(index);
  renumberColumnsFrom(index);
  updateParameterCount();
}

void Gridlark::removeSceneAt(int index) {
  PluginLockGuard guard(GetLock());
  removeSceneKeepingSelectionRanges(index);
  updateParameterCount();
}

void Gridlark::removeSceneKeepingSelectionRanges(int index) {
  PluginLockGuard guard(GetLock());
  cleanUpSlotRow(index);
  removeLastSceneParameters();
  removeLastRowSlotParameters();
  takeOutSlotRow(index);
  removeScene(index);
  renumberRowsFrom(index);
}

void Gridlark::renumberColumnsFrom(int column) {
  for (int c = column; c < getGroupCount(); ++c) {
    groups[static_cast<size_t>(c)]->setIndex(c);
    for (auto& row : slots) row[static_cast<size_t>(c)]->setColumn(c);
  }
}

void Gridlark::renumberRowsFrom(int row) {
  for (int r = row; r < getSceneCount(); ++r) {
    scenes[static_cast<size_t>(r)]->setIndex(r);
    for (Slot* slot : slots[static_cast<size_t>(r)]) slot->setRow(r);
  }
}

void Gridlark::afterStructureChange() {
  rebuildGui();
  refreshAllLights();
}

// --------------------------------------------------------------- clean-up

void Gridlark::onCellRemoved(Cell* cell) {
  if (selectedCell == cell) selectedCell = localSettingsCell.get();
  if (midiLearnCell == cell) midiLearnCell = nullptr;
  if (learnedKeyCell == cell) learnedKeyCell = nullptr;
  // With fixed triggers the destinations address positions, not cells.
  if (!areTriggersFixed()) eraseMidiDestinationsOf(cell);
  if (dragSourceCell == cell) dragSourceCell = nullptr;
  if (clipboardCell == cell) clipboardCell = nullptr;
  detachViewModelsFrom(cell);
}

void Gridlark::onSlotRemoved(Slot* slot) {
  if (slotAwaitingTransportStart == slot) slotAwaitingTransportStart = nullptr;
  if (tempoDetectionSlot == slot) {
    setParamAndInform(GlobalParam::TempoDetectionModeAdvanced, 0);
    endTempoDetection();
    // Compares addresses only: the slot may be gone when the task runs.
    const Slot* removed = slot;
    postToMainThread([this, removed] {
      if (tempoDetectionSlot == removed) tempoDetectionSlot = nullptr;
    });
  }
  eraseValue(pendingSlots, slot);
  eraseValue(loopingSlots, slot);
  const bool itemWaitsForDeletion = std::any_of(itemsToDelete.begin(), itemsToDelete.end(),
                                                [slot](const auto& entry) { return entry.second == slot; });
  if (itemWaitsForDeletion) deletePendingItems();
  onCellRemoved(slot);
  if (isReady()) clearSlotAndDeleteItem(slot);
}

void Gridlark::clearSlot(Slot* slot) {
  // A started item is parked while the slot still holds it: once out of the
  // slot nothing would stop or shorten it.
  if (slot->getItem() && !slot->isRecording() && (slot->isOn() || slot->isUnparked())) stopSlot(slot);
  slot->setItem(nullptr);
  slot->setEditing(false);
  sendSlotFeedback(slot, true);
  slot->setWasOn(false);
  if (slot->isRecording()) {
    // The recording goes on without the item: its scheduled end is still
    // to be finished from the pending list.
    PluginLockGuard guard(GetLock());
    slot->resetPlayState();
    removeLoopingSlot(slot);
  } else {
    stopSlot(slot);
  }
  // The host must not go on showing an emptied slot as triggered.
  updateSlotParams(slot);
  refreshGui();
}

}  // namespace gridlark
