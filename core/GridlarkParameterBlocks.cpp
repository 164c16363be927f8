// The parameter blocks of the grid's cells: index arithmetic for the current
// grid, insertion and removal as the grid changes shape, the cells' settings
// set through their parameters, and the effective settings.
#include "core/Cell.h"
#include "core/EffectiveSettings.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/ParameterListEditor.h"
#include "core/Scene.h"
#include "core/Slot.h"

namespace gridlark {

// --- Index arithmetic.

CellParameterLayout Gridlark::getCellParameterLayout() const {
  // Built anew from the current sizes at each call, so an index taken from it holds until a scene
  // or group is added or removed. Don't keep one across a change of the grid's shape.
  return CellParameterLayout(static_cast<int>(scenes.size()), static_cast<int>(groups.size()));
}

// Gives the list index of the parameter at offset k in the cell's block, or -1 if there is none.
// The offset is not checked against the block's size, so k must belong to the cell's own type: the
// same number means different settings in slots, scenes and groups.
int Gridlark::paramIndexOfCell(int k, const Cell* cell) const {
  if (!cell) return -1;
  // The type is compared with CellParamType here and with Cell's own constants elsewhere, so the
  // two sets of numbers must stay equal.
  switch (cell->getType()) {
    case CellParamType::Slot:
      return getSlotParamBase(static_cast<const Slot*>(cell)) + k;
    case CellParamType::Scene:
      return getSceneParamBase(static_cast<const Scene*>(cell)) + k;
    case CellParamType::Group: {
      const Group* group = static_cast<const Group*>(cell);
      if (group != sceneGroup) return getGroupParamBase(group) + k;
      // The scene group has no block; three global parameters stand in for it.
      switch (k) {
        case GroupParam::Untrigger:
          return GlobalParam::SceneGroupUntrigger;
        case GroupParam::LearnMidi:
          return GlobalParam::SceneGroupLearnMidi;
        case GroupParam::AssignMidi:
          return GlobalParam::SceneGroupAssignMidi;
        default:
          return -1;
      }
    }
    default:
      return -1;
  }
}

int Gridlark::getSlotParamBase(const Slot* slot) const {
  return getSlotParamBaseAt(slot->getRow(), slot->getColumn());
}

// Needs just the position and the grid's size, so it also tells where a block that is still to be
// inserted belongs.
int Gridlark::getSlotParamBaseAt(int row, int column) const {
  return getCellParameterLayout().slotBase(row, column);
}

int Gridlark::getSceneParamBase(const Scene* scene) const { return getSceneParamBaseAt(scene->getIndex()); }

int Gridlark::getSceneParamBaseAt(int index) const { return getCellParameterLayout().sceneBase(index); }

int Gridlark::getGroupParamBase(const Group* group) const { return getGroupParamBaseAt(group->getIndex()); }

int Gridlark::getGroupParamBaseAt(int index) const { return getCellParameterLayout().groupBase(index); }

int Gridlark::getSlotParamCount() const { return getCellParameterLayout().slotParamCount(); }

int Gridlark::getSceneParamCount() const { return getCellParameterLayout().sceneParamCount(); }

int Gridlark::getGroupParamCount() const { return getCellParameterLayout().groupParamCount(); }

int Gridlark::getFirstSceneParamIndex() const { return getCellParameterLayout().firstSceneParamIndex(); }

int Gridlark::getFirstGroupParamIndex() const { return getCellParameterLayout().firstGroupParamIndex(); }

int Gridlark::getCellParamEnd() const { return getCellParameterLayout().cellParamEnd(); }

int Gridlark::getSceneParamOffset(int index) const { return getCellParameterLayout().sceneParamOffset(index); }

int Gridlark::getGroupParamOffset(int index) const { return getCellParameterLayout().groupParamOffset(index); }

int Gridlark::getCellTypeOfParam(int index) const { return getCellParameterLayout().cellTypeOfParam(index); }

// --- Insertion and removal.

void Gridlark::defineSlotParameters(int row, int column) {
  // The scenes and groups must already have their new sizes, because the base is computed from
  // them. The editor is a temporary; the trigger states it works with belong to the plug-in.
  ParameterListEditor(*this, paramTriggerStates)
      .insertParams(getSlotParamBaseAt(row, column), CELL_PARAM_COUNT,
                    [&](int first) { defineSlotBlock(*this, first, row, column); });
}

void Gridlark::defineLastSceneParameters() {
  // The new scene must already be in the list: its index and its base both come from the grown
  // count.
  const int index = static_cast<int>(scenes.size()) - 1;
  if (index < 0) return;
  ParameterListEditor(*this, paramTriggerStates)
      .insertParams(getSceneParamBaseAt(index), CELL_PARAM_COUNT,
                    [&](int first) { defineSceneBlock(*this, first, index); });
}

void Gridlark::defineLastGroupParameters() {
  // As with scenes, the group is added to the list first and its parameters follow.
  const int index = static_cast<int>(groups.size()) - 1;
  if (index < 0) return;
  ParameterListEditor(*this, paramTriggerStates)
      .insertParams(getGroupParamBaseAt(index), CELL_PARAM_COUNT,
                    [&](int first) { defineGroupBlock(*this, first, index); });
}

void Gridlark::defineLastColumnSlotParameters() {
  const int rows = static_cast<int>(scenes.size());
  const int lastColumn = static_cast<int>(groups.size()) - 1;
  if (lastColumn < 0) return;
  // Top down, because each base assumes that the rows above are already widened. When two rows
  // grow from 2 to 3 columns, the new blocks take places 2 and 5 among the slot blocks. Starting
  // with place 5 would reach past the four blocks present.
  for (int row = 0; row < rows; ++row) defineSlotParameters(row, lastColumn);
}

// The row's blocks lie side by side: they go into the list at once and are
// told to the host as one range.
void Gridlark::defineLastRowSlotParameters() {
  const int lastRow = static_cast<int>(scenes.size()) - 1;
  const int columns = static_cast<int>(groups.size());
  // A row without columns has no blocks to insert.
  if (lastRow < 0 || columns == 0) return;
  const int first = getSlotParamBaseAt(lastRow, 0);
  ParameterListEditor(*this, paramTriggerStates)
      .insertBlocks(first, columns, CELL_PARAM_COUNT, [&](int block) {
        // The callback gets the index of a block's first parameter, and the distance from the
        // row's start gives back the column. If blocks held 20 parameters and the row began at
        // 200, the block at 240 would be column 2.
        defineSlotBlock(*this, block, lastRow, (block - first) / CELL_PARAM_COUNT);
      });
}

void Gridlark::removeSlotParameters(int row, int column) {
  // Removal mirrors insertion: the grid must still count the slot, or the base would be computed
  // for the smaller grid and point at other parameters.
  ParameterListEditor(*this, paramTriggerStates).removeParams(getSlotParamBaseAt(row, column), CELL_PARAM_COUNT);
}

void Gridlark::removeLastSceneParameters() {
  // Run this while the scene is still in the list; afterwards the last index would name the scene
  // before it.
  const int index = static_cast<int>(scenes.size()) - 1;
  if (index < 0) return;
  ParameterListEditor(*this, paramTriggerStates).removeParams(getSceneParamBaseAt(index), CELL_PARAM_COUNT);
}

void Gridlark::removeLastGroupParameters() {
  // The group, too, must still be in the list at this point.
  const int index = static_cast<int>(groups.size()) - 1;
  if (index < 0) return;
  ParameterListEditor(*this, paramTriggerStates).removeParams(getGroupParamBaseAt(index), CELL_PARAM_COUNT);
}

// From the last row up, so that the blocks still to go keep their indices.
void Gridlark::removeLastColumnSlotParameters() {
  const int lastColumn = static_cast<int>(groups.size()) - 1;
  if (lastColumn < 0) return;
  // The number of groups stays the same throughout the loop, so the bases are still those of the
  // wide grid. With two rows of 3 columns, block 5 goes first and then block 2; removing block 2
  // first would move the other to place 4.
  for (int row = static_cast<int>(scenes.size()) - 1; row >= 0; --row) removeSlotParameters(row, lastColumn);
}

// The whole row at once, told to the host as one range.
void Gridlark::removeLastRowSlotParameters() {
  const int lastRow = static_cast<int>(scenes.size()) - 1;
  const int columns = static_cast<int>(groups.size());
  if (lastRow < 0 || columns == 0) return;
  ParameterListEditor(*this, paramTriggerStates)
      .removeBlocks(getSlotParamBaseAt(lastRow, 0), columns, CELL_PARAM_COUNT);
}

void Gridlark::notifyParametersInserted(int first, int count) {
  ParameterListEditor(*this, paramTriggerStates).notifyParametersInserted(first, count);
}

void Gridlark::notifyParametersRemoved(int first, int count) {
  ParameterListEditor(*this, paramTriggerStates).notifyParametersRemoved(first, count);
}

void Gridlark::updateParameterCount() {
  PluginLockGuard guard(GetLock());
  // Comes before the count is taken, so that parameters defined here are included in it.
  defineSelectionParameters();
  // Equal to getCellParamEnd() whenever the grid is complete; the list itself
  // is what the host may ask about.
  GetAEffect().numParams = NParams();
}

// --- Cell settings through their parameters.

namespace {

// Sets a parameter to a plain value through the dispatch, as the GUI does.
void setFromGui(Gridlark& plug, int index, int value) {
  // Covers a null cell as well as a setting that the scene group lacks, since paramIndexOfCell
  // gives -1 for both.
  if (index < 0) return;
  if (IParam* param = plug.GetParam(index)) plug.SetParameterFromGUI(index, param->GetNormalized(value));
}

}  // namespace

int Gridlark::midiKeyParamIndexOfCell(const Cell* cell) const {
  if (!cell) return -1;
  const int type = cell->getType();
  // Types other than slot and scene take the group's offset. That does no harm for a type without
  // parameters, as paramIndexOfCell answers -1 for it whatever the offset.
  const int k = type == CellParamType::Slot    ? SlotParam::AssignMidi
                : type == CellParamType::Scene ? SceneParam::AssignMidi
                                               : GroupParam::AssignMidi;
  return paramIndexOfCell(k, cell);
}

// The key itself is not stored here. The parameter change comes back through OnParamChange to
// assignMidiKeyFromInt, which updates the cell, the destinations and the lights.
void Gridlark::setCellMidiKeyParameter(Cell* cell, int packedKey) {
  setFromGui(*this, midiKeyParamIndexOfCell(cell), packedKey);
}

// The key travels as a packed integer, which MidiKey::fromInt unpacks when the change is
// dispatched.
void Gridlark::setCellMidiKey(Cell* cell, MidiKey key) { setCellMidiKeyParameter(cell, key.toInt()); }

void Gridlark::setCellMidiToggleModeParameter(Cell* cell, int mode) {
  if (!cell) return;
  const int type = cell->getType();
  // Slots and scenes have separate offsets for this setting, so the type selects one. Groups have
  // no toggle mode and are passed over.
  if (type == CellParamType::Slot) setFromGui(*this, paramIndexOfCell(SlotParam::MidiToggleMode, cell), mode);
  if (type == CellParamType::Scene) setFromGui(*this, paramIndexOfCell(SceneParam::MidiToggleMode, cell), mode);
}

// Does nothing for the scene group, which has no parameter for this mode.
void Gridlark::setGroupExclusiveModeParameter(Group* group, int mode) {
  setFromGui(*this, paramIndexOfCell(GroupParam::ExclusiveMode, group), mode);
}

void Gridlark::setSlotPlayStartTimeParameter(Slot* slot, int choice) {
  setFromGui(*this, paramIndexOfCell(SlotParam::PlayStartTime, slot), choice);
}

void Gridlark::setSlotPlayStopTimeParameter(Slot* slot, int choice) {
  setFromGui(*this, paramIndexOfCell(SlotParam::PlayStopTime, slot), choice);
}

void Gridlark::setSlotOffsetModeParameter(Slot* slot, int choice) {
  setFromGui(*this, paramIndexOfCell(SlotParam::OffsetMode, slot), choice);
}

// --- Effective settings.

int Gridlark::getEffectivePlayStartTime(const Slot* slot) const {
  // Combines the slot's own choice with the grid's default. The slot must not be null, here and in
  // the two getters that follow.
  return effectivePlayStartTime(slot->getPlayStartTime(), defaultPlayStartTime);
}

int Gridlark::getEffectivePlayStopTime(const Slot* slot) const {
  // The stop time is resolved against the effective start time, not the slot's own start choice,
  // so changing the default start can also alter the stop of a slot.
  return effectivePlayStopTime(slot->getPlayStopTime(), defaultPlayStopTime, getEffectivePlayStartTime(slot));
}

int Gridlark::getEffectiveOffsetMode(const Slot* slot) const {
  return effectiveOffsetMode(slot->getOffsetMode(), defaultOffsetMode);
}

bool Gridlark::isGroupExclusive(const Group* group) const {
  // The leading qualification is needed: inside the class the plain name finds this method, which
  // hides the free function of the same name.
  return ::gridlark::isGroupExclusive(group->getExclusiveMode(), getTriggerAction(), isDefaultExclusiveModeEnabled());
}

bool Gridlark::isGroupActuallyExclusive(const Group* group) const {
  return ::gridlark::isGroupActuallyExclusive(group->getExclusiveMode(), getTriggerAction(),
                                              isDefaultExclusiveModeEnabled());
}

bool Gridlark::isDefaultExclusive() const {
  return ::gridlark::isDefaultExclusive(getTriggerAction(), isDefaultExclusiveModeEnabled());
}

bool Gridlark::shouldAutoPlayRecordedClips() const {
  // The trigger action is passed along with the switch, so the switch alone need not decide the
  // answer.
  return ::gridlark::shouldAutoPlayRecordedClips(getTriggerAction(), isAutoPlayRecordedClipsEnabled());
}

}  // namespace gridlark
