// Calls of the parameter dispatch, the actions and the host hooks into parts
// of the plug-in that are not here yet: tempo detection and MIDI overdub.
// Each keeps its final signature and does the least that keeps the
// parameters truthful. Each goes when its own part's definition arrives.
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

void Gridlark::startTempoDetection() {}

void Gridlark::startMidiOverdubbing(Slot*) {}

}  // namespace gridlark
