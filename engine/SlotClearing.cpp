// Taking items out of slots: clearing with or without deleting the item, and
// releasing an item from every slot that holds it.
#include "core/Gridlark.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

void Gridlark::clearSlotAndKeepItem(Slot* slot) {
  if (!slot || !slot->getItem()) return;
  changeSlotContent(slot, "Clear slot and keep item", [&] { clearSlot(slot); });
}

// A recording slot is left alone; true tells the caller the slot was busy.
bool Gridlark::clearSlotAndDeleteItem(Slot* slot) {
  MediaItem* item = slot ? slot->getItem() : nullptr;
  if (!item) return false;
  changeSlotContent(slot, "Clear slot and delete item", [&] {
    MediaTrack* track = GetMediaItem_Track(item);
    clearSlot(slot);
    // The item no longer waits for a deletion of its own.
    itemsToDelete.erase(item);
    if (track && isValidItem(item)) DeleteTrackMediaItem(track, item);
    UpdateArrange();
  });
  return true;
}

void Gridlark::clearSelectedSlotAndDeleteItem() {
  if (Slot* slot = getSelectedSlot()) clearSlotAndDeleteItem(slot);
}

void Gridlark::releaseItemFromSlots(MediaItem* item) {
  if (!item) return;
  forEachSlot([this, item](Slot* slot) {
    if (slot->getItem() == item) clearSlotAndKeepItem(slot);
  });
}

}  // namespace gridlark
