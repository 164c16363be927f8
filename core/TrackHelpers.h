// Track names and numbers as the user interface shows them.
#pragma once

#include <string>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// IP_TRACKNUMBER: 1 for the first track, 0 when not found, -1 for the master.
int getTrackNumber(MediaTrack* track);
// The track's name; for an unnamed track "Track " and its number; empty for null.
std::string getTrackDisplayName(MediaTrack* track);
// Opens the track's FX chain window.
void showTrackFxChain(MediaTrack* track);

}  // namespace gridlark
