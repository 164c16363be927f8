/*
 * Reads item GUIDs from REAPER and finds an item again by comparing them one by one.
 */
#include "core/ItemIdentity.h"

#include "core/Guids.h"

namespace gridlark {

GUID itemGuidOf(MediaItem* item) {
  // A null third argument makes the call a read; the GUID is copied out of REAPER's memory.
  const auto* guid = item ? static_cast<const GUID*>(GetSetMediaItemInfo(item, "GUID", nullptr)) : nullptr;
  return guid ? *guid : GUID{};
}

MediaItem* findItemByGuid(ReaProject* project, const GUID& guid) {
  if (isNullGuid(&guid)) return nullptr;
  const int count = CountMediaItems(project);
  // The search takes time in proportion to the project's items.
  for (int index = 0; index < count; ++index) {
    MediaItem* candidate = GetMediaItem(project, index);
    const auto* candidateGuid =
        candidate ? static_cast<const GUID*>(GetSetMediaItemInfo(candidate, "GUID", nullptr)) : nullptr;
    if (guidsEqual(candidateGuid, &guid)) return candidate;
  }
  return nullptr;
}

}  // namespace gridlark
