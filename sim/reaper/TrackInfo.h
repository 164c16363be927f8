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
};

}  // namespace sim
