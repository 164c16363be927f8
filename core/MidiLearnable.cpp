#include "core/MidiLearnable.h"

#include "core/CellView.h"
#include "core/Gridlark.h"

namespace gridlark {

MidiLearnable::MidiLearnable(Gridlark& owner) : owner(&owner) {}

MidiLearnable::~MidiLearnable() = default;

void MidiLearnable::setMidiTriggerHeld(bool held) {
  midiTriggerHeld.store(held, std::memory_order_relaxed);
  // The view models and their controls belong to the main thread, which may
  // be rebinding them to other cells right now.
  if (GetCurrentThreadId() == Gridlark::getMainThreadId()) {
    redrawMidiControlButton();
  } else {
    owner->noteMidiTriggerHeldChanged();
  }
}

void MidiLearnable::redrawMidiControlButton() const {
  if (model) model->redrawMidiControlButton();
}

void MidiLearnable::swapMidiKeys(MidiLearnable& other) {
  if (owner->areTriggersFixed()) return;
  const MidiKey othersKey = other.getMidiKey();
  const MidiKey ownKey = getMidiKey();
  owner->setCellMidiKey(&other, ownKey);
  owner->setCellMidiKey(this, othersKey);
  const bool otherHeld = other.isMidiTriggerHeld();
  other.midiTriggerHeld.store(isMidiTriggerHeld(), std::memory_order_relaxed);
  midiTriggerHeld.store(otherHeld, std::memory_order_relaxed);
  redrawMidiControlButton();
  other.redrawMidiControlButton();
}

}  // namespace gridlark
