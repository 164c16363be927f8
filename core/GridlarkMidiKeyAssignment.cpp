// Giving a cell its MIDI key. One operation keeps the cells' keys, the
// destinations that route incoming keys to cells and the controller's lights
// consistent, however the key arrives (learning, the "Assign MIDI"
// parameters, swapping cells).
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "midi/MidiDestination.h"

namespace gridlark {

void Gridlark::assignMidiKeyFromInt(Cell* cell, int packedKey) { assignMidiKey(cell, MidiKey::fromInt(packedKey)); }

void Gridlark::assignMidiNote(Cell* cell, int note) { assignMidiKey(cell, MidiKey::forNote(note)); }

void Gridlark::removeMidiKey(Cell* cell) {
  MidiLearnable* learnable = asMidiLearnable(cell);
  if (!learnable) return;
  const MidiKey old = learnable->getMidiKey();
  if (old == NO_MIDI_KEY) return;
  learnable->setLearnedMidiKey(NO_MIDI_KEY);
  midiDestinations.erase(old);
  removeFixedMidiKeyOf(cell);
  sendLightMessage(old, 0, false);
}

void Gridlark::assignMidiKey(Cell* cell, MidiKey key) {
  MidiLearnable* learnable = asMidiLearnable(cell);
  if (!learnable) return;
  const bool fixed = areTriggersFixed();
  removeMidiKey(cell);
  const int kind = key.getKind();
  const MidiKey assigned = kind == MidiKey::kNoteOn || kind == MidiKey::kControlChange ? key : NO_MIDI_KEY;
  if (fixed) {
    storeFixedMidiKey(cell, assigned);
  } else {
    learnable->setLearnedMidiKey(assigned);
  }
  if (assigned != NO_MIDI_KEY) {
    // A key triggers one cell: the cell that had it loses it.
    MidiLearnable* other = getCellByMidiKey(assigned);
    if (other && other != learnable) {
      other->setLearnedMidiKey(NO_MIDI_KEY);
      if (fixed) storeFixedMidiKey(other, NO_MIDI_KEY);
      // Its parameter follows without a dispatch, or restoring the project's
      // parameters in index order would hand the key back to it.
      const int otherParam = midiKeyParamIndexOfCell(other);
      if (otherParam >= 0) setParamAndInform(otherParam, NO_MIDI_KEY.toInt());
      sendLightMessage(assigned, 0, false);
    }
    midiDestinations[assigned] = createMidiDestination(learnable, fixed);
  }
  refreshGui();
  if (cell->getType() == Cell::kSlot) sendSlotFeedback(static_cast<Slot*>(cell), false);
}

void Gridlark::storeFixedMidiKey(Cell* cell, MidiKey key) {
  MidiLearnable* learnable = asMidiLearnable(cell);
  if (!learnable) return;
  switch (cell->getType()) {
    case Cell::kSlot: {
      const auto* slot = static_cast<const Slot*>(cell);
      learnable->setLearnedMidiKey(NO_MIDI_KEY);
      fixedSlotMidiKeys[GridPosition{slot->getRow() - upmostControlledRow,
                                     slot->getColumn() - leftmostControlledColumn}] = key;
      return;
    }
    case Cell::kScene:
      learnable->setLearnedMidiKey(NO_MIDI_KEY);
      fixedSceneMidiKeys[static_cast<const Scene*>(cell)->getIndex() - upmostControlledRow] = key;
      return;
    case Cell::kGroup:
      if (cell != sceneGroup) {
        learnable->setLearnedMidiKey(NO_MIDI_KEY);
        fixedGroupMidiKeys[static_cast<const Group*>(cell)->getIndex() - leftmostControlledColumn] = key;
        return;
      }
      break;
    default:
      break;
  }
  learnable->setLearnedMidiKey(key);
}

void Gridlark::removeFixedMidiKeyOf(Cell* cell) {
  switch (cell->getType()) {
    case Cell::kSlot: {
      const auto* slot = static_cast<const Slot*>(cell);
      fixedSlotMidiKeys.erase(
          GridPosition{slot->getRow() - upmostControlledRow, slot->getColumn() - leftmostControlledColumn});
      break;
    }
    case Cell::kScene:
      fixedSceneMidiKeys.erase(static_cast<const Scene*>(cell)->getIndex() - upmostControlledRow);
      break;
    case Cell::kGroup:
      if (cell != sceneGroup) {
        fixedGroupMidiKeys.erase(static_cast<const Group*>(cell)->getIndex() - leftmostControlledColumn);
      }
      break;
    default:
      break;
  }
}

}  // namespace gridlark
