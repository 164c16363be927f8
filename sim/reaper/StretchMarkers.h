// A take's stretch markers, as its "SM" chunk line holds them (kept among the
// take's lines as it was set): markers separated by "+", each a position in
// the item and a position in the take's source (counted from the start of
// the take's source, its start offset included), in seconds.
#pragma once

#include <vector>

#include "sim/reaper/Item.h"

namespace sim {

struct StretchMarker {
  double position = 0.0;
  double sourcePosition = 0.0;
};

std::vector<StretchMarker> stretchMarkersOf(const Take& take);

// Where in the media file a marker's sound lies: its source position plus
// the start of every section the take's source is wrapped in.
double fileSecondsOf(const Take& take, const StretchMarker& marker);

}  // namespace sim
