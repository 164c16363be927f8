// An item's identity beyond its handle. REAPER makes a track's items anew
// when it sets the track's state from text (a plug-in's track chunk, undo):
// the handles change, the GUIDs stay.
#pragma once

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// The item's GUID; the null GUID for no item.
GUID itemGuidOf(MediaItem* item);

// The item of the project with that GUID; null for none (and for the null GUID).
MediaItem* findItemByGuid(ReaProject* project, const GUID& guid);

}  // namespace gridlark
