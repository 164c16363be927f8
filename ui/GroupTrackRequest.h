// The track an empty slot is filled or recorded on: its group's track, or one
// the user chooses at the button. The group is not bound to the chosen track;
// the caller decides.
#pragma once

#include "platform/reaper/ReaperApi.h"

class IControl;

namespace gridlark {

class Gridlark;
class Slot;

MediaTrack* ensureGroupTrackForSlot(Gridlark* owner, Slot* slot, IControl& button);

// Asks the user for a track at the button, with a hint in the status line.
MediaTrack* promptForTrack(Gridlark* owner, IControl& button);

}  // namespace gridlark
