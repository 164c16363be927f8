/*
 * Captures an item's position, length, mute state and active take's offset and rate, and writes
 * them back to an item.
 */
#include "core/ItemPlacement.h"

#include "core/ItemAttributes.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

bool ItemPlacement::read(MediaItem* item, ItemPlacement& out) {
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;
  // An item without an active take is refused before anything is written to the output.
  if (!take) return false;
  out.position = getItemPosition(item);
  out.length = getItemLength(item);
  out.startOffset = GetMediaItemTakeInfo_Value(take, "D_STARTOFFS");
  out.playRate = GetMediaItemTakeInfo_Value(take, "D_PLAYRATE");
  out.muted = GetMediaItemInfo_Value(item, "B_MUTE") != 0.0;
  return true;
}

void ItemPlacement::applyTo(MediaItem* item) const {
  MediaItem_Take* take = item ? GetActiveTake(item) : nullptr;
  // Checked before the first write, so such an item is not changed in part.
  if (!take) return;
  setItemPosition(item, position);
  setItemLength(item, length);
  SetMediaItemTakeInfo_Value(take, "D_STARTOFFS", startOffset);
  SetMediaItemTakeInfo_Value(take, "D_PLAYRATE", playRate);
  SetMediaItemInfo_Value(item, "B_MUTE", muted ? 1.0 : 0.0);
}

}  // namespace gridlark
