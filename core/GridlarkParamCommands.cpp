// Commands of the GUI, the keyboard and the MIDI input that go through VST
// parameters, so that the host sees, and can record, every one of them; the
// queries over the debounce state; and the grid searches the commands and
// the recording code use.
#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "core/SteadyClock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// Stands in for an elapsed time when no change has been noted. It equals 1,000 seconds, nearly 17
// minutes, so it reads as a change made long ago.
constexpr int64_t kNoChangeMs = 1'000'000;

// Sets a parameter to a plain value through the dispatch, as the GUI does.
void setThroughDispatch(Gridlark& plug, int index, double value) {
  // A negative index is how paramIndexOfCell says that the cell has no such parameter.
  if (index < 0) return;
  // SetParameterFromGUI takes the normalized value, so the plain one is converted through the
  // range of the parameter itself.
  if (IParam* param = plug.GetParam(index)) plug.SetParameterFromGUI(index, param->GetNormalized(value));
}

void setSwitchThroughDispatch(Gridlark& plug, int index, bool on) { setThroughDispatch(plug, index, on ? 1.0 : 0.0); }

// The offset of the learn switch depends on the cell's type. The -1 for other types must be caught
// before it reaches paramIndexOfCell, which adds the offset to the block's base: with a base of
// 100 it would give 99, a parameter outside the block.
int learnMidiOffset(const Cell* cell) {
  switch (cell->getType()) {
    case Cell::kSlot:
      return SlotParam::LearnMidi;
    case Cell::kScene:
      return SceneParam::LearnMidi;
    case Cell::kGroup:
      return GroupParam::LearnMidi;
    default:
      return -1;
  }
}

}  // namespace

// ------------------------------------------------------- through the dispatch

void Gridlark::selectSlotAt(int row, int column) {
  if (Slot* slot = getSlot(row, column)) setSelectedCell(slot);
}

// Goes through the cell's AssignMidi parameter, whereas assignMidiNote changes the key directly.
void Gridlark::setCellMidiKeyToNote(Cell* cell, int note) { setCellMidiKey(cell, MidiKey::forNote(note)); }

void Gridlark::learnMidiForCell(Cell* cell) {
  if (!cell) return;
  const int k = learnMidiOffset(cell);
  // For the scene group this resolves to the global SceneGroupLearnMidi, since that group has no
  // block.
  if (k >= 0) setSwitchThroughDispatch(*this, paramIndexOfCell(k, cell), true);
}

void Gridlark::cancelMidiLearn() {
  // The learning cell need not be known: switching LearnMidi off for a slot leads to
  // endMidiLearnFromParam, which clears midiLearnCell whichever cell it holds. The first slot
  // merely carries the message, and an empty grid leaves nothing to send it through.
  if (Slot* first = getSlot(0, 0))
    setSwitchThroughDispatch(*this, paramIndexOfCell(SlotParam::LearnMidi, first), false);
}

// The request can be refused: while MIDI overdub is active, setWriteModeFromParam puts the
// parameter back to off.
void Gridlark::enableWriteMode() { setSwitchThroughDispatch(*this, GlobalParam::WriteMode, true); }

void Gridlark::disableWriteMode() { setSwitchThroughDispatch(*this, GlobalParam::WriteMode, false); }

void Gridlark::enableDefaultExclusiveMode() {
  setSwitchThroughDispatch(*this, GlobalParam::DefaultExclusiveMode, true);
}

void Gridlark::disableDefaultExclusiveMode() {
  setSwitchThroughDispatch(*this, GlobalParam::DefaultExclusiveMode, false);
}

void Gridlark::enableDefaultMidiToggleMode() {
  setSwitchThroughDispatch(*this, GlobalParam::DefaultMidiToggleMode, true);
}

void Gridlark::disableDefaultMidiToggleMode() {
  setSwitchThroughDispatch(*this, GlobalParam::DefaultMidiToggleMode, false);
}

void Gridlark::setMoveItemsBetweenTracks(bool on) {
  setSwitchThroughDispatch(*this, GlobalParam::MoveItemsBetweenTracks, on);
}

void Gridlark::setAutoSelectMode(bool on) { setSwitchThroughDispatch(*this, GlobalParam::AutoSelectMode, on); }

// The fit is checked in setControlledColumnFromParam, not here. With 10 groups and a widest layout
// of 8 columns, column 2 passes (2 + 8 - 1 = 9 < 10) and column 3 does not; the parameter then
// returns to the current position.
void Gridlark::setLeftmostControlledColumnParameter(int column) {
  setThroughDispatch(*this, GlobalParam::LeftmostControlledColumn, column);
}

void Gridlark::setUpmostControlledRowParameter(int row) {
  setThroughDispatch(*this, GlobalParam::UpmostControlledRow, row);
}

void Gridlark::moveControlledColumns(int delta) {
  // Counts from the window's real position, which a refused value leaves unchanged.
  setLeftmostControlledColumnParameter(leftmostControlledColumn + delta);
}

void Gridlark::moveControlledRows(int delta) { setUpmostControlledRowParameter(upmostControlledRow + delta); }

// ------------------------------------------------------------ set, then act

void Gridlark::recordSlotAndUpdateParam(Slot* slot, MediaTrack* track) {
  if (!slot) return;
  setParamAndInformHost(paramIndexOfCell(SlotParam::Record, slot), 1.0);
  // Called directly because the parameter cannot carry a track: its dispatch calls recordSlot with
  // nullptr.
  recordSlot(slot, track);
}

bool Gridlark::untriggerSlotAndUpdateRecordParam(Slot* slot) {
  if (!slot) return false;
  const bool endedRecording = untriggerSlot(slot);
  // Set after the untrigger, which mirrors the session the slot keeps until
  // the recording ends: the host sees the press, where automation writes it.
  setParamAndInformHost(paramIndexOfCell(SlotParam::Record, slot), 0.0);
  return endedRecording;
}

void Gridlark::useSelectedTrackForGroupAndUpdateParam(Group* group) {
  // The scene group stands for the scene column: it has no track.
  if (!group || group->isSceneGroup()) return;
  setParamAndInformHost(paramIndexOfCell(GroupParam::UseSelectedTrack, group), 1.0);
  // With no track selected, GetSelectedTrack gives null, and that is what the group receives.
  group->setTrack(GetSelectedTrack(getProject(), 0));
  refreshGui();
}

void Gridlark::setTempoDetectionAndUpdateParam(bool on) {
  setParamAndInformHost(GlobalParam::TempoDetectionModeAdvanced, on ? 1.0 : 0.0);
  setTempoDetection(on);
}

// ------------------------------------------------------------------ queries

bool Gridlark::isAutoSelectModeOn() const {
  const IParam* param = GetParam(GlobalParam::AutoSelectMode);
  return param && param->Value() >= 0.5;
}

// Applies the same test as shouldHandleParamChange but stores nothing, so asking does not use up
// the press. From 0.2 to 0.7 is a crossing, from 0.6 to 0.9 is not, and a last value of -1.0,
// meaning none noted yet, counts as one.
bool Gridlark::valueCrossedSinceLastChange(int index) {
  const ParamTriggerState* state = getParamTriggerState(index);
  const IParam* param = GetParam(index);
  if (!state || !param) return false;
  return state->lastValue == -1.0 || (state->lastValue >= 0.5) != (param->GetNormalized() >= 0.5);
}

// Ask before isPress handles the change, because that sets lastChangeTime to now and the answer
// drops to about zero.
int64_t Gridlark::msSinceLastParamChange(int index) {
  const ParamTriggerState* state = getParamTriggerState(index);
  if (!state || state->lastValue == -1.0 || state->lastChangeTime == 0) return kNoChangeMs;
  return (steadyClockNs() - state->lastChangeTime) / 1'000'000;
}

// ----------------------------------------------------------------- searches

Slot* Gridlark::findNextNotFilledSlotDown(Slot* slot) const {
  if (!slot) return nullptr;
  int row = slot->getRow() + 1;
  // The first column starts just below the slot, later ones at row 0, which the loop's step
  // resets. In a grid of 4 rows and 3 columns, a search from row 2, column 1 visits row 3 of
  // column 1, then column 2 from the top, and ends there: it does not wrap round to earlier slots.
  for (int column = slot->getColumn(); column < getGroupCount(); ++column, row = 0) {
    for (; row < getSceneCount(); ++row) {
      Slot* candidate = getSlot(row, column);
      if (candidate && !candidate->isFilled()) return candidate;
    }
  }
  return nullptr;
}

Slot* Gridlark::findNextNotFilledSlotRight(Slot* slot) const {
  if (!slot) return nullptr;
  int column = slot->getColumn() + 1;
  // The same search with the axes exchanged: from the last column the inner loop is skipped at
  // first, and the search goes on at column 0 of the next row.
  for (int row = slot->getRow(); row < getSceneCount(); ++row, column = 0) {
    for (; column < getGroupCount(); ++column) {
      Slot* candidate = getSlot(row, column);
      if (candidate && !candidate->isFilled()) return candidate;
    }
  }
  return nullptr;
}

MediaItem* Gridlark::findSelectedItemOnTrack(MediaTrack* track) const {
  if (!track) return nullptr;
  ReaProject* project = getProject();
  const int count = CountSelectedMediaItems(project);
  for (int i = 0; i < count; ++i) {
    MediaItem* item = GetSelectedMediaItem(project, i);
    // With several selected items on the track, the first in the project's selection order wins.
    if (item && GetMediaItem_Track(item) == track) return item;
  }
  return nullptr;
}

}  // namespace gridlark
