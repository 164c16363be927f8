/*
 * Finds a track's position by comparing addresses in a linear search.
 */
#include "sim/reaper/Project.h"

namespace sim {

int Project::indexOf(const Track* track) const {
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i].get() == track) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace sim
