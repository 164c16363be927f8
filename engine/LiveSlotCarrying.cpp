// A state loaded into a running instance: REAPER's undo and redo hand the
// instance the state of an undo point while the project plays on. The load
// rebuilds the grid; what plays, waits and records belongs to the session,
// not to the state: it is carried over into the rebuilt grid, an item REAPER
// put back as the point stored it goes back where the clip engine last put
// it, and a clip put back playing whose slot is at rest is parked.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Gridlark.h"
#include "core/Guids.h"
#include "core/ItemAttributes.h"
#include "core/ItemPlacement.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"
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
  std::vector<GUID> carried;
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
    if (!target->isRecording()) carried.push_back(target->getStoredItemTakeGuid());
    updateSlotParams(target);
  }
  if (!hasControlSurfaceRun()) {
    settleLiveSlotsAfterLoad(carried);
    return;
  }
  // REAPER may put the tracks after this instance's own back after the load:
  // what the live slots need of REAPER is done once it has put back all.
  postToMainThread([this, carried = std::move(carried)] { settleLiveSlotsAfterLoad(carried); });
}

// Recordings get their track, worker and item again; every carried clip's
// item goes back where the clip engine last put it.
void Gridlark::settleLiveSlotsAfterLoad(const std::vector<GUID>& carried) {
  forEachSlot([this](Slot* slot) {
    if (slot->isRecording()) keepRecordingGoing(slot);
  });
  {
    // The audio thread plays these slots meanwhile.
    PluginLockGuard guard(GetLock());
    const double position = GetPlayPosition2Ex(getProject());
    forEachSlot([&](Slot* slot) {
      if (slot->isRecording()) return;
      const GUID& take = slot->getStoredItemTakeGuid();
      const bool wasCarried =
          std::any_of(carried.begin(), carried.end(), [&](const GUID& g) { return guidsEqual(&g, &take); });
      if (!wasCarried) return;
      putItemBackWhereItStood(slot);
      updateSlotParams(slot);
    });
    parkClipsPlayingAtRest(position);
  }
  // The window last drew the slots before their items were back.
  refreshGui();
}

namespace {

bool guidLess(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }

}  // namespace

// Whether a slot resumes with the next run is the session's too: a clip the
// user stopped since the point stays stopped.
std::vector<GUID> Gridlark::collectTakesNotOn() {
  std::vector<GUID> takes;
  forEachSlot([&takes](Slot* slot) {
    if (!slot->getWasOn() && !isNullGuid(&slot->getStoredItemTakeGuid())) takes.push_back(slot->getStoredItemTakeGuid());
  });
  std::sort(takes.begin(), takes.end(), guidLess);
  return takes;
}

void Gridlark::keepTakesNotOn(const std::vector<GUID>& takes) {
  forEachSlot([&takes](Slot* slot) {
    if (slot->getWasOn() && std::binary_search(takes.begin(), takes.end(), slot->getStoredItemTakeGuid(), guidLess)) {
      slot->setWasOn(false);
    }
  });
}

// The item may come back as the point stored it, another handle with the
// same take: its start, its lengthening and a waiting cut stay in time.
void Gridlark::putItemBackWhereItStood(Slot* slot) {
  ItemPlacement placement;
  if (!slot->getPlacement(placement)) return;
  if (MediaItem* item = slot->getItem()) placement.applyTo(item);
}

// The point may have stored a clip playing whose slot is at rest now: REAPER
// would play it on outside the grid. One that no longer sounds is parked
// with the others when the transport stops.
void Gridlark::parkClipsPlayingAtRest(double position) {
  if (!hasControlSurfaceRun() || !isHostTransportRunning()) return;
  forEachSlot([this, position](Slot* slot) {
    MediaItem* item = slot->getStoredItem();
    if (!item || slot->isOn() || slot->isRecording() || slot->isEditing() || isPendingSlot(slot)) return;
    if (!isValidItem(item)) return;
    if (itemSoundsAt(item, position)) {
      parkItem(item);
    } else if (!slot->isItemParked()) {
      slot->setUnparked(true);
    }
  });
}

}  // namespace gridlark
