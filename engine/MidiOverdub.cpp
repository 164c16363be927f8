// MIDI overdub: REAPER itself records on top of a slot's MIDI clip. The clip
// is laid out at the transport start, its track set to overdub and armed
// alone, and REAPER records; the next transport stop gives back the clip's
// loop, REAPER's repeat, the track's record mode and the other tracks'
// arming.
#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/ReaperSources.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

constexpr const char* kOverdubHint = "Press REAPER's stop button after you have finished overdubbing";
// REAPER's record mode "MIDI overdub".
constexpr int kRecordModeMidiOverdub = 7;
constexpr int kSetTimeSelectionToItems = 40290;
constexpr int kRemoveTimeSelection = 40635;

int* projectRecordModeVariable() {
  int size = 0;
  void* value = get_config_var("projrecmode", &size);
  return value && size == static_cast<int>(sizeof(int)) ? static_cast<int*>(value) : nullptr;
}

}  // namespace

void Gridlark::startMidiOverdubbing(Slot* slot) {
  if (midiOverdubActive || !slot) return;
  MediaItem* item = slot->getItem();
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;
  // An audio clip or an empty slot: nothing happens, not even an undo point.
  if (!take || !isMidiSource(GetMediaItemTake_Source(take))) return;
  runWithUndo("Start MIDI overdubbing clip", [this, slot, item, take] {
    // Stopped before the flag is set: while it is set, nothing stops.
    untriggerGroup(sceneGroup);
    untriggerSlot(slot);
    midiOverdubActive = true;

    ReaProject* project = getProject();
    MidiOverdubStart start{slot, item, slot->getTrack(), slot->isItemLooped(), isRepeatOn(),
                           getTakeSourceLength(take, false)};
    ::gridlark::setItemPosition(item, prepareTransportStartPosition());
    SetMediaItemInfo_Value(item, "B_MUTE", 0.0);
    slot->resetStartOffset(0.0);
    ::gridlark::setItemLength(item, getTakeSourceDuration(take, false));
    SelectAllMediaItems(project, false);
    SetMediaItemSelected(item, true);
    Main_OnCommandEx(kSetTimeSelectionToItems, 0, project);
    if (!start.repeatWasOn) setRepeat(true);

    if (const int* projectRecordMode = projectRecordModeVariable()) savedProjectRecordMode = *projectRecordMode;
    setTrackRecordMode(start.track, kRecordModeMidiOverdub);
    disarmOtherRecordTracks();
    setTrackArmed(start.track, true);
    setStatusMessage(kOverdubHint);
    startReaperRecording();
    setTransportStopAction([this, start] { postToMainThread([this, start] { stopMidiOverdubbing(start); }); });
  });
}

void Gridlark::startMidiOverdubbingSelectedSlot() {
  if (Slot* slot = getSelectedSlot()) startMidiOverdubbing(slot);
}

void Gridlark::stopMidiOverdubbing(const MidiOverdubStart& start) {
  runWithUndo("Stop MIDI overdubbing clip", [this, &start] {
    if (isRecording()) CSurf_OnRecord();
    // The slot may have gone, or hold another item by now.
    Slot* slot = isSlotInGrid(start.slot) ? start.slot : nullptr;
    MediaItem* item = slot && isValidItem(start.item) && slot->getItem() == start.item ? start.item : nullptr;
    if (item) {
      if (start.looped) SetMediaItemInfo_Value(item, "B_LOOPSRC", 1.0);
      MediaItem_Take* take = GetActiveTake(item);
      if (take && getTakeSourceLength(take, false) != start.sourceLength) {
        // REAPER made the source longer: the glued item is the clip now.
        SelectAllMediaItems(getProject(), false);
        SetMediaItemSelected(item, true);
        refillSlotWithGluedSelection(slot);
      }
    }
    setRepeat(start.repeatWasOn);
    if (slot) stopSlot(slot);
    Main_OnCommandEx(kRemoveTimeSelection, 0, getProject());
    setTrackArmed(start.track, false);
    restoreRecordingTrackSettings();
    midiOverdubActive = false;
  });
}

void Gridlark::startReaperRecording() {
  if (!isRecording()) CSurf_OnRecord();
}

}  // namespace gridlark
