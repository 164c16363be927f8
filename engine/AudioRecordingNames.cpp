/*
 * Works out a recording's file name and channel count from the track's REAPER settings.
 * recordingFileName joins the track number, the cleaned track name and a time stamp, and
 * uniqueRecordingFileName adds the extension and a counter until the name is free in the folder.
 * The channel count comes from the record mode first, and from the input only for modes that
 * record it.
 */
#include "engine/AudioRecordingNames.h"

#include <cstdio>
#include <cstring>

#include "core/TrackHelpers.h"
#include "framework/LocalTime.h"
#include "framework/Paths.h"

namespace gridlark {

namespace {

std::string twoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string trackName(MediaTrack* track) {
  const auto* name = static_cast<const char*>(GetSetMediaTrackInfo(track, "P_NAME", nullptr));
  return name ? name : "";
}

// I_RECINPUT: below 1024 mono, below 2048 stereo, below 4096 multichannel,
// from 4096 on MIDI.
int inputChannelCount(MediaTrack* track) {
  const int input = static_cast<int>(GetMediaTrackInfo_Value(track, "I_RECINPUT"));
  if (input < 0) return 0;
  if (input < 1024) return 1;
  if (input < 2048) return 2;
  // A multichannel input takes its width from the track, not from the input value.
  if (input < 4096) return static_cast<int>(GetMediaTrackInfo_Value(track, "I_NCHAN"));
  return 0;
}

}  // namespace

// Dots are judged on the original name, so both dots of a pair are replaced: "a..b/c" becomes
// "a__b_c", while "v1.2" keeps its single dot.
std::string fileNamePart(const std::string& name) {
  std::string part;
  part.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // Unsigned, so that the bytes of a UTF-8 character, 0x80 and up, do not count as control
    // characters and pass unchanged.
    const auto c = static_cast<unsigned char>(name[i]);
    const bool forbidden = c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
    const bool inDots = c == '.' && ((i > 0 && name[i - 1] == '.') || (i + 1 < name.size() && name[i + 1] == '.'));
    part += forbidden || inDots ? '_' : static_cast<char>(c);
  }
  return part;
}

std::string recordingFileName(MediaTrack* track, std::time_t when) {
  const std::tm local = vessaloft::localTime(when);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%y%m%d_%H%M", &local);
  return twoDigits(getTrackNumber(track)) + "-" + fileNamePart(trackName(track)) + "-" + stamp;
}

std::string uniqueRecordingFileName(MediaTrack* track, const std::string& format, const std::string& folder,
                                    std::time_t when) {
  const std::string base = recordingFileName(track, when);
  const char* extension = PCM_Sink_GetExtension(format.data(), static_cast<int>(format.size()));
  const std::string suffix = std::string(".") + (extension ? extension : "");
  std::string name = base + suffix;
  // The stamp stops at the minute, so a second take on the same track within that minute needs the
  // counter.
  for (int counter = 1; file_exists(vessaloft::joinPath(folder, name).c_str()); ++counter) {
    name = base + twoDigits(counter) + suffix;
  }
  return name;
}

// A mode not listed gives 0, and so does a MIDI input in the modes that ask the input.
int recordChannelCount(MediaTrack* track) {
  switch (static_cast<int>(GetMediaTrackInfo_Value(track, "I_RECMODE"))) {
    case 0:
    case 2:
    case 7:
    case 8:
      return inputChannelCount(track);
    case 1:
    case 3:
      return 2;
    case 5:
    case 6:
      return 1;
    case 10:
    case 11:
      return static_cast<int>(GetMediaTrackInfo_Value(track, "I_NCHAN"));
    default:
      return 0;
  }
}

}  // namespace gridlark
