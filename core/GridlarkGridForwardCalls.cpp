// Operations of later subsystems that the grid calls (light feedback, MIDI
// destinations, the GUI build and view models).
// Each has its final signature and no effect yet; its subsystem replaces the
// definition here.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::sendSlotFeedback(Slot*, bool) {}
void Gridlark::sendLightMessage(MidiKey, int, bool) {}
void Gridlark::rebuildGui() {}
void Gridlark::bindViewModels() {}

}  // namespace gridlark
