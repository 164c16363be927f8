// A take in progress across REAPER's undo and redo and a track's chunk set
// by a script: REAPER deletes the take's item or makes it anew. The take
// belongs to the recording, not to the state REAPER puts back: it goes on,
// in an item that carries the GUIDs of its first one.
#include "core/Gridlark.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

void Gridlark::carryTakeGuids(MediaItem* item, RecordingSession& session) {
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;
  if (!take) return;
  if (const auto& known = session.getTakeGuids()) {
    GUID itemGuid = known->item;
    GUID takeGuid = known->take;
    GetSetMediaItemInfo(item, "GUID", &itemGuid);
    GetSetMediaItemTakeInfo(take, "GUID", &takeGuid);
    return;
  }
  const auto* itemGuid = static_cast<const GUID*>(GetSetMediaItemInfo(item, "GUID", nullptr));
  const auto* takeGuid = static_cast<const GUID*>(GetSetMediaItemTakeInfo(take, "GUID", nullptr));
  if (itemGuid && takeGuid) session.setTakeGuids({*itemGuid, *takeGuid});
}

void Gridlark::keepRecordingGoing(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session) return;
  if (session->isMidi()) {
    keepMidiRecordingGoing(slot);
  } else {
    keepAudioRecordingGoing(slot);
  }
  keepScheduledStop(slot, session);
}

// The stop asked for before the load looped the take's item and placed it
// to play on from the end; REAPER put the item back, or made it anew, as the
// point stored it, which may be from before that.
void Gridlark::keepScheduledStop(Slot* slot, RecordingSession* session) {
  if (!session->isStopScheduled() || session->getState() != RecordingSession::kStopped) return;
  loopRecordedItem(slot, session);
  if (session->isAutoPlay()) placeAutoPlayItem(slot, session->getEndPosition());
}

void Gridlark::keepMidiRecordingGoing(Slot* slot) {
  RecordingSession* session = slot->getRecordingSession();
  if (session->getState() == RecordingSession::kIdle) return;
  setTrackArmed(session->getTrack(), true);
  if (!session->getWorker()) {
    if (Worker* worker = bindIdleWorker(session)) {
      session->replaceLostWorker(worker);
      listenToMidiWorker(worker, session);
    }
  }
  MediaItem* item = slot->getItem();
  if (item && item == session->getMidiItem()) return;
  // A remade item holds the events of the point REAPER put back, not all.
  if (item) {
    slot->setItem(nullptr);
    DeleteTrackMediaItem(GetMediaItem_Track(item), item);
  }
  if (!makeMidiRecordingItem(slot, *session)) return;
  PCM_source* source = slot->getSource();
  for (const RecordedMidiEvent& event : session->getWrittenMidi()) {
    writeMidiEvent(event, source, session->getSampleRate(), session->getMidiEventList());
  }
  UpdateArrange();
}

}  // namespace gridlark
