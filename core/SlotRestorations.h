// What the slot restorations of one state load share.
#pragma once

#include <optional>
#include <unordered_set>

#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

struct SlotRestorations {
  // The answer to "Items already in use": -1 until the question was asked.
  int duplicateChoice = -1;
  // The items that slots of any instance hold. Collected at the first
  // restoration and kept up to date by the restorations themselves, so a
  // grid of n slots is restored with n lookups, not n * n.
  std::optional<std::unordered_set<MediaItem*>> heldItems;
};

}  // namespace gridlark
