// A state loaded into a running instance: REAPER's undo and redo hand the
// instance the state of an undo point while the project plays on. The load
// rebuilds the grid; what plays and records is carried over into the
// rebuilt grid, an item REAPER put back as the point stored it (parked, or
// ended) is started again where the play position stands, and a clip put
// back playing whose slot is at rest is parked.
#include <algorithm>
#include <vector>

#include "core/Gridlark.h"
#include "core/Guids.h"
#include "core/ItemAttributes.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

bool itemSoundsAt(MediaItem* item, double position) {
  if (GetMediaItemInfo_Value(item, "B_MUTE") != 0.0) return false;
  const double start = getItemPosition(item);
  return position >= start && position < start + getItemLength(item);
}

}  // namespace

std::vector<Gridlark::LiveSlot> Gridlark::collectLiveSlots() {
  std::vector<LiveSlot> live;
  forEachSlot([this, &live](Slot* slot) {
    const bool pending = isPendingSlot(slot);
    const bool looping = isLoopingSlot(slot);
    if (!slot->isRecording() && !slot->isOn() && !pending && !looping) return;
    live.push_back({slot, slot->getStoredItemTakeGuid(), slot->getRow(), slot->getColumn(), pending, looping});
  });
  return live;
}

void Gridlark::carryLiveSlotsOver(const std::vector<LiveSlot>& live) {
  std::vector<GUID> played;
  for (const LiveSlot& entry : live) {
    Slot* target = nullptr;
    forEachSlot([&](Slot* slot) {
      if (!target && !isNullGuid(&entry.take) && guidsEqual(&slot->getStoredItemTakeGuid(), &entry.take)) target = slot;
    });
    if (!target && entry.slot->isRecording()) {
      Slot* place = getSlot(entry.row, entry.column);
      if (place && !place->holdsItem()) target = place;
    }
    if (!target) continue;
    MediaItem* old = entry.slot->getStoredItem();
    target->takePlayStateFrom(*entry.slot, old && isValidItem(old) ? old : target->getStoredItem());
    if (entry.pending) addPendingSlot(target);
    if (entry.looping) addLoopingSlot(target);
    if (!target->isRecording()) played.push_back(target->getStoredItemTakeGuid());
    updateSlotParams(target);
  }
  if (!hasControlSurfaceRun()) return;
  // REAPER may put the tracks after this instance's own back after the load:
  // what the live slots need of REAPER is done once it has put back all.
  postToMainThread([this, played = std::move(played)] { settleLiveSlotsAfterLoad(played); });
}

void Gridlark::settleLiveSlotsAfterLoad(const std::vector<GUID>& played) {
  const double position = GetPlayPosition2Ex(getProject());
  forEachSlot([&](Slot* slot) {
    if (slot->isRecording()) {
      keepRecordingGoing(slot);
      return;
    }
    const GUID& take = slot->getStoredItemTakeGuid();
    const bool wasPlayed = std::any_of(played.begin(), played.end(), [&](const GUID& g) { return guidsEqual(&g, &take); });
    if (!wasPlayed || !slot->isOn() || !isHostTransportRunning()) return;
    if (MediaItem* item = slot->getItem(); item && !itemSoundsAt(item, position)) {
      startSlotItem(slot, position, position, false);
      updateSlotParams(slot);
    }
  });
  parkClipsPlayingAtRest(position);
}

// The point may have stored a clip playing whose slot is at rest now: REAPER
// would play it on outside the grid.
void Gridlark::parkClipsPlayingAtRest(double position) {
  if (!hasControlSurfaceRun() || !isHostTransportRunning()) return;
  forEachSlot([this, position](Slot* slot) {
    MediaItem* item = slot->getStoredItem();
    if (!item || slot->isOn() || slot->isRecording() || slot->isEditing() || isPendingSlot(slot)) return;
    if (isValidItem(item) && itemSoundsAt(item, position)) parkItem(item);
  });
}

}  // namespace gridlark
