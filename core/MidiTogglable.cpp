/*
 * Modes are handed over through the owner's parameter call, not by writing the field here, so
 * parameter and cell stay in step.
 */
#include "core/MidiTogglable.h"

#include "core/Gridlark.h"

namespace gridlark {

void MidiTogglable::copyMidiToggleModeTo(MidiTogglable& target) const {
  getOwner().setCellMidiToggleModeParameter(&target, midiToggleMode);
}

void MidiTogglable::swapWith(MidiTogglable& other) {
  swapMidiKeys(other);
  // Saved first, because the next call may overwrite it.
  const int othersMode = other.midiToggleMode;
  getOwner().setCellMidiToggleModeParameter(&other, midiToggleMode);
  getOwner().setCellMidiToggleModeParameter(this, othersMode);
}

}  // namespace gridlark
