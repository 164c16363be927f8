// The tracks of a recording: whether a track is armed (directly, or through
// REAPER's automatic record-arm, which follows the track's selection), what
// it records, which track a slot records on, and the record settings that
// recording changes and gives back afterwards.
#include <string>

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Slot.h"
#include "engine/ItemChunks.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr int kRecordModeNone = 2;
// I_RECINPUT from here on is a MIDI input.
constexpr int kFirstMidiRecordInput = 4096;

int getTrackInt(MediaTrack* track, const char* name) { return static_cast<int>(GetMediaTrackInfo_Value(track, name)); }

void setTrackInt(MediaTrack* track, const char* name, int value) { GetSetMediaTrackInfo(track, name, &value); }

// Null where REAPER does not know the name (versions before it).
const bool* readAutoRecArmSetting(MediaTrack* track) {
  return track ? static_cast<const bool*>(GetSetMediaTrackInfo(track, "B_AUTO_RECARM", nullptr)) : nullptr;
}

// Record modes that record audio (or nothing) whatever the input is.
bool isAudioRecordMode(int mode) {
  return mode == 1 || mode == 3 || mode == 5 || mode == 6 || (mode >= 10 && mode <= 14);
}

}  // namespace

// REAPER answers the setting itself where it knows B_AUTO_RECARM. Older
// versions have it only in the track's chunk, which holds every FX state and
// item of the track: that is read on the main thread only. Another thread (a
// MIDI trigger on the audio thread asks for a recording) takes the main
// thread's last reading: reading a whole chunk there would allocate megabytes.
bool Gridlark::hasAutoRecArm(MediaTrack* track) {
  if (const bool* setting = readAutoRecArmSetting(track)) return *setting;
  if (GetCurrentThreadId() != getMainThreadId()) {
    PluginLockGuard guard(GetLock());
    const auto known = autoRecArmOfTrack.find(track);
    return known != autoRecArmOfTrack.end() && known->second;
  }
  const vessaloft::Chunk chunk = readTrackChunk(track);
  const bool autoRecArm = !isEmptyChunk(chunk) && chunk.getContent()->find("AUTO_RECARM 1") != std::string::npos;
  PluginLockGuard guard(GetLock());
  autoRecArmOfTrack[track] = autoRecArm;
  return autoRecArm;
}

bool Gridlark::isTrackArmed(MediaTrack* track) {
  if (hasAutoRecArm(track)) return IsTrackSelected(track);
  return getTrackInt(track, "I_RECARM") == 1;
}

bool Gridlark::isTrackArmedForRecording(MediaTrack* track) {
  return isTrackArmed(track) && getTrackInt(track, "I_RECMODE") != kRecordModeNone;
}

bool Gridlark::isMidiRecordTrack(MediaTrack* track) {
  if (isAudioRecordMode(getTrackInt(track, "I_RECMODE"))) return false;
  return getTrackInt(track, "I_RECINPUT") >= kFirstMidiRecordInput;
}

void Gridlark::setTrackArmed(MediaTrack* track, bool armed) {
  if (!ValidatePtr2(getProject(), track, "MediaTrack*")) return;
  // With automatic record-arm REAPER arms the selected track: arming is selecting.
  setTrackInt(track, hasAutoRecArm(track) ? "I_SELECTED" : "I_RECARM", armed ? 1 : 0);
}

MediaTrack* Gridlark::findRecordTrack() {
  ReaProject* project = getProject();
  const int count = CountTracks(project);
  for (int index = 0; index < count; ++index) {
    MediaTrack* track = GetTrack(project, index);
    if (track && isTrackArmedForRecording(track)) return track;
  }
  return nullptr;
}

MediaTrack* Gridlark::getRecordTrackForSlot(Slot* slot) {
  Group* group = slot ? slot->getGroup() : nullptr;
  if (MediaTrack* track = group ? group->getTrack() : nullptr) return track;
  return findRecordTrack();
}

void Gridlark::disarmOtherRecordTracks() {
  ReaProject* project = getProject();
  const int count = CountTracks(project);
  for (int index = 0; index < count; ++index) {
    MediaTrack* track = GetTrack(project, index);
    if (!track || !isTrackArmedForRecording(track)) continue;
    setTrackArmed(track, false);
    tracksToRestore.push_back(track);
  }
}

void Gridlark::setTrackRecordMode(MediaTrack* track, int mode) {
  const int previous = getTrackInt(track, "I_RECMODE");
  if (previous == mode) return;
  setTrackInt(track, "I_RECMODE", mode);
  recordModeChangedTrack = track;
  recordModeChangedTrackOldMode = previous;
}

void Gridlark::restoreRecordingTrackSettings() {
  ReaProject* project = getProject();
  if (recordModeChangedTrack && ValidatePtr2(project, recordModeChangedTrack, "MediaTrack*")) {
    setTrackInt(recordModeChangedTrack, "I_RECMODE", recordModeChangedTrackOldMode);
  }
  recordModeChangedTrack = nullptr;
  for (MediaTrack* track : tracksToRestore) {
    if (ValidatePtr2(project, track, "MediaTrack*")) setTrackArmed(track, true);
  }
  tracksToRestore.clear();
  if (savedProjectRecordMode != -1) {
    int size = 0;
    if (void* value = get_config_var("projrecmode", &size); value && size == static_cast<int>(sizeof(int))) {
      *static_cast<int*>(value) = savedProjectRecordMode;
    }
    savedProjectRecordMode = -1;
  }
}

}  // namespace gridlark
