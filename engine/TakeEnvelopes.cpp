// Take envelopes: the fade points of a looped audio recording, the looping
// of a recorded item, and the room every slot needs to loop its envelopes.
#include <cstdint>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// Project seconds recorded; -1 while the session has no end.
double recordedLength(const RecordingSession* session) {
  if (!session || !session->hasStarted() || session->getEndPosition() < 0.0) return -1.0;
  return session->getEndPosition() - session->getStartPosition();
}

}  // namespace

void Gridlark::reserveTakeEnvelopeRoom() {
  forEachSlot([](Slot* slot) { slot->reserveTakeEnvelopeRoom(); });
}

void Gridlark::addLoopFadePoints(Slot* slot, RecordingSession* session) {
  addLoopFadePointsForLength(slot, recordedLength(session));
}

// The volume rises from 0 over the fade time and holds until the fade time
// before the end; the next cycle's first point, copied when the item loops,
// makes the fade-out.
void Gridlark::addLoopFadePointsForLength(Slot* slot, double length) {
  const double fade = GetParam(GlobalParam::DefaultLoopFadeTime)->Int() / 1000.0;
  if (!slot || fade <= 0.0 || length <= 0.0) return;
  MediaItem_Take* take = slot->getTake();
  TrackEnvelope* volume = take ? GetTakeEnvelopeByName(take, "Volume") : nullptr;
  if (!volume) return;
  double time = 0.0;
  double value = 0.0;
  SetEnvelopePoint(volume, 0, &time, &value, nullptr, nullptr, nullptr, nullptr);
  InsertEnvelopePoint(volume, fade, 1.0, 0, 0.0, false, nullptr);
  InsertEnvelopePoint(volume, length - fade, 1.0, 0, 0.0, false, nullptr);
}

// The session's length is taken now: a fade added later on the main thread
// must not read a session that may be gone by then.
void Gridlark::loopRecordedItem(Slot* slot, RecordingSession* session) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return;
  SetMediaItemInfo_Value(item, "B_LOOPSRC", 1.0);
  const double length = recordedLength(session);
  PCM_source* source = slot->getSource();
  if (isMidiSource(source)) {
    if (length < 0.0) return;
    double start = 0.0;
    double end = TimeMap2_timeToQN(getProject(), length);
    // REAPER takes the flags in the pointer argument itself.
    void* const flags = reinterpret_cast<void*>(static_cast<intptr_t>(kMidiSizeInQuarterNotes));
    source->Extended(kSourceExtSetMidiStartAndEnd, &start, &end, flags);
    return;
  }
  runInMainThread([this, slot, length] {
    if (isSlotInGrid(slot)) addLoopFadePointsForLength(slot, length);
  });
}

}  // namespace gridlark
