// Where a slot's item stands on the timeline and what of its take plays
// there: what the clip engine writes when it starts, lengthens and cuts a
// clip. Kept with each slot, so that a clip REAPER makes anew as an undo
// point stored it can be put back where it stood.
#pragma once

#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

struct ItemPlacement {
  double position = 0.0;
  double length = 0.0;
  double startOffset = 0.0;
  double playRate = 1.0;
  bool muted = true;

  // False without item or take.
  static bool read(MediaItem* item, ItemPlacement& out);
  void applyTo(MediaItem* item) const;
};

}  // namespace gridlark
