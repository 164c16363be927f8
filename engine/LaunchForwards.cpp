// Calls from launching into recording, item edits, content commands and
// light feedback. They keep their final signatures and do nothing until
// those parts of the plug-in replace them.
#include "core/Gridlark.h"

namespace gridlark {

void Gridlark::recordSlot(Slot*, MediaTrack*) {}
void Gridlark::finishRecordingAt(Slot*, double) {}
void Gridlark::discardRecording(Slot*, MediaItem*) {}
void Gridlark::setTrackArmed(MediaTrack*, bool) {}
void Gridlark::sendSceneFeedback(Scene*) {}

}  // namespace gridlark
