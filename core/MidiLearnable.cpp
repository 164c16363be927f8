#include "core/MidiLearnable.h"

#include <utility>

#include "core/Gridlark.h"
#include "ui/ViewModels.h"

namespace gridlark {

MidiLearnable::MidiLearnable(Gridlark& owner) : owner(&owner) {}

MidiLearnable::~MidiLearnable() = default;

void MidiLearnable::setMidiTriggerHeld(bool held) {
  midiTriggerHeld = held;
  redrawMidiControlButton();
}

void MidiLearnable::redrawMidiControlButton() const {
  if (const MidiLearnableModel* shown = getViewModel()) shown->redrawMidiControlButton();
}

void MidiLearnable::swapMidiKeys(MidiLearnable& other) {
  if (owner->areTriggersFixed()) return;
  const MidiKey othersKey = other.getMidiKey();
  const MidiKey ownKey = getMidiKey();
  owner->setCellMidiKey(&other, ownKey);
  owner->setCellMidiKey(this, othersKey);
  std::swap(midiTriggerHeld, other.midiTriggerHeld);
  redrawMidiControlButton();
  other.redrawMidiControlButton();
}

}  // namespace gridlark
