/*
 * Hands a key's resolve call to the plug-in with the stored row or column; no cell pointer is kept
 * between calls.
 */
#include "core/DynamicMidiDestinations.h"

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"

namespace gridlark {

MidiLearnable* DynamicSlotMidiDestination::resolve() const { return owner.getControlledSlot(row, column); }

MidiLearnable* DynamicSceneMidiDestination::resolve() const { return owner.getControlledScene(row); }

MidiLearnable* DynamicGroupMidiDestination::resolve() const { return owner.getControlledGroup(column); }

}  // namespace gridlark
