// How an audio recording names its file and how many channels a track
// records.
#pragma once

#include <ctime>
#include <string>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// A track name made safe as part of a file name: path separators, drive
// colons, characters Windows refuses in names, control characters and ".."
// become "_", so that the file stays in the recording folder.
std::string fileNamePart(const std::string& name);
// Track number (two digits at least), "-", track name (safe), "-", yymmdd_HHMM of `when` (local time).
std::string recordingFileName(MediaTrack* track, std::time_t when);
// The first of base + "." + ext, base + "01." + ext, ... that does not exist in `folder`.
std::string uniqueRecordingFileName(MediaTrack* track, const std::string& format, const std::string& folder,
                                    std::time_t when);
// By the track's record mode and input; 0 when it records no audio.
int recordChannelCount(MediaTrack* track);

}  // namespace gridlark
