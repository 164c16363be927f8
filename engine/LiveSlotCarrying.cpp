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
#include "core/Group.h"
#include "core/ItemPlacement.h"
#include "core/RecordingSession.h"
#include "core/Scene.h"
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
    live.push_back({slot, slot->getStoredItemTakeGuid(), slot->getRow(), slot->getColumn(), cellPlaceOf(slot),
                    getGroup(slot->getColumn())->getTrack(), pending, looping});
  });
  return live;
}

Slot* Gridlark::findSlotOfTake(const GUID& take) {
  Slot* found = nullptr;
  if (isNullGuid(&take)) return found;
  forEachSlot([&](Slot* slot) {
    if (!found && guidsEqual(&slot->getStoredItemTakeGuid(), &take)) found = slot;
  });
  return found;
}

namespace {

// The take a slot holds or a queued restoration will put there.
const GUID& takeComingTo(const Slot* slot) {
  const GUID& stored = slot->getStoredItemTakeGuid();
  return isNullGuid(&stored) ? slot->getTakeGuid() : stored;
}

// Neither a clip nor one on its way, nor a recording carried over already.
bool isFreeForRecording(const Slot* slot) {
  return slot && !slot->holdsItem() && isNullGuid(&takeComingTo(slot)) && !slot->isRecording();
}

// Free, or given back the clip the recording replaced there.
bool isCellOfRecording(const Slot* slot, const RecordingSession& session) {
  if (!slot || slot->isRecording()) return false;
  const GUID& take = takeComingTo(slot);
  return isNullGuid(&take) ? !slot->holdsItem() : guidsEqual(&take, &session.getReplacedTake());
}

}  // namespace

CellPlace Gridlark::cellPlaceOf(const Slot* slot) const {
  return {getScene(slot->getRow())->getIdentity(), getGroup(slot->getColumn())->getIdentity()};
}

Group* Gridlark::findGroupOf(const CellIdentity& identity) const {
  return findGroup([&](Group* g) { return g->getIdentity() == identity; });
}

Slot* Gridlark::findSlotOfCell(const CellPlace& cell) {
  const Scene* scene = findScene([&](Scene* s) { return s->getIdentity() == cell.scene; });
  const Group* group = findGroupOf(cell.group);
  return scene && group ? getSlot(scene->getIndex(), group->getIndex()) : nullptr;
}

Slot* Gridlark::findRecordingCell(const LiveSlot& entry) {
  const RecordingSession& session = *entry.slot->getRecordingSession();
  // The cell it began in first: a point stored before the take began names
  // no take of it, even when a slot swap has moved it since. Then the cell
  // it had just before the load; a clip other than the replaced one there
  // means a slot swap moved the recording since, between rows of other
  // identities.
  if (const std::optional<CellPlace>& began = session.getStartingCell()) {
    if (Slot* cell = findSlotOfCell(*began); isCellOfRecording(cell, session)) return cell;
  }
  if (Slot* cell = findSlotOfCell(entry.cell); isCellOfRecording(cell, session)) return cell;
  // The state lacks the row or column (an undone insert of it), or is older
  // than the identities: the slot at the recording's place, else the first
  // free one of its column.
  const Group* group = findGroupOf(entry.cell.group);
  const int column = group ? group->getIndex() : entry.column;
  if (Slot* place = getSlot(entry.row, column); isCellOfRecording(place, session)) return place;
  for (int row = 0; row < getSceneCount(); ++row) {
    if (Slot* slot = getSlot(row, column); isFreeForRecording(slot)) return slot;
  }
  return nullptr;
}

void Gridlark::carryLiveSlotsOver(const std::vector<LiveSlot>& live) {
  CarriedSlots carried;
  for (const LiveSlot& entry : live) {
    const bool recording = entry.slot->isRecording();
    Slot* target = findSlotOfTake(entry.take);
    const bool foundByTake = target != nullptr;
    if (!target && recording) target = findRecordingCell(entry);
    if (!target) continue;
    if (!foundByTake && !isNullGuid(&takeComingTo(target))) {
      // The recording replaced this clip when it began: it goes again.
      carried.replacedByRecordings.push_back(takeComingTo(target));
    }
    MediaItem* old = entry.slot->getStoredItem();
    MediaItem* played = old && isValidItem(old) ? old : nullptr;
    if (!played && foundByTake) played = target->getStoredItem();
    target->takePlayStateFrom(*entry.slot, played);
    if (entry.pending) addPendingSlot(target);
    if (entry.looping) addLoopingSlot(target);
    if (!target->isRecording()) carried.clips.push_back(target->getStoredItemTakeGuid());
    if (target->isRecording() && entry.groupTrack) {
      carried.recordingGroups.push_back({getGroup(target->getColumn())->getIdentity(), entry.groupTrack});
    }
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
void Gridlark::settleLiveSlotsAfterLoad(const CarriedSlots& carried) {
  deleteClipsReplacedByRecordings(carried.replacedByRecordings);
  keepRecordingGroupsBound(carried.recordingGroups);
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
      const bool wasCarried = std::any_of(carried.clips.begin(), carried.clips.end(),
                                          [&](const GUID& g) { return guidsEqual(&g, &take); });
      if (!wasCarried) return;
      putItemBackWhereItStood(slot);
      updateSlotParams(slot);
    });
    parkClipsPlayingAtRest(position);
  }
  // The window last drew the slots before their items were back.
  refreshGui();
}

// REAPER put the replaced clip's item back with the point; no slot holds it
// now, and left on its track it would play outside the grid.
void Gridlark::deleteClipsReplacedByRecordings(const std::vector<GUID>& takes) {
  bool deleted = false;
  for (const GUID& take : takes) {
    MediaItem* item = itemOfSavedTake(take);
    if (!item || findSlotOfTake(take)) continue;
    DeleteTrackMediaItem(GetMediaItem_Track(item), item);
    deleted = true;
  }
  if (deleted) UpdateArrange();
}

// The point may store the column of a recording bound to another track, or
// to none (a binding made through the group's parameter makes no undo
// point): the column keeps the track it had while the take goes on.
void Gridlark::keepRecordingGroupsBound(const std::vector<GroupBinding>& bindings) {
  for (const GroupBinding& binding : bindings) {
    Group* group = findGroupOf(binding.group);
    if (!group || group->getTrack() == binding.track) continue;
    if (ValidatePtr2(getProject(), binding.track, "MediaTrack*")) group->setTrack(binding.track);
  }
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
