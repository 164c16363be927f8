// A track's numeric info values, typed as REAPER types them by the prefix of
// their names (I_ int, B_ bool, D_ double), each at a stable address so that
// GetSetMediaTrackInfo can hand out a pointer to it as REAPER does.
#pragma once

#include <string_view>

#include "sim/reaper/InfoValues.h"

namespace sim {

// The values a new track starts with; storage and typing are shared with
// items and takes.
class TrackInfo : public InfoValues {
 public:
  TrackInfo();

  int getInt(std::string_view name) const { return static_cast<int>(get(name)); }

  // B_FREEMODE (older) and I_FREEMODE (1 free item positioning, 2 fixed
  // lanes) are one setting under two names: after `changed` was set, the
  // other name follows it.
  void followFreeMode(std::string_view changed);
};

}  // namespace sim
