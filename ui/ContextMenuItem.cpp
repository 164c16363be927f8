/*
 * Builds the entry that clears a cell's MIDI trigger: the getter is called once to settle the
 * enabled state and again on choosing, when a null cell leaves the action without effect.
 */
#include "ui/ContextMenuItem.h"

#include "core/Gridlark.h"
#include "core/MidiLearnable.h"

namespace gridlark {

ContextMenuItem makeClearMidiTriggerItem(Gridlark* owner, std::function<MidiLearnable*()> cellGetter) {
  ContextMenuItem item;
  item.label = "Clear MIDI trigger";
  MidiLearnable* cell = cellGetter();
  item.enabled = cell && cell->getMidiKey() != NO_MIDI_KEY;
  item.action = [owner, cellGetter] {
    if (MidiLearnable* current = cellGetter()) owner->setCellMidiKey(current, NO_MIDI_KEY);
  };
  return item;
}

}  // namespace gridlark
