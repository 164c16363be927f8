// A simulated REAPER project: its file name, master track, tracks and time map.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/reaper/Playback.h"
#include "sim/reaper/TimeMap.h"
#include "sim/reaper/Track.h"

namespace sim {

class Project {
 public:
  explicit Project(const GUID& masterGuid) : master(std::make_unique<Track>(this, masterGuid, true)) {}

  std::string fileName;  // full path of the .RPP file; empty while unsaved
  std::unique_ptr<Track> master;
  std::vector<std::unique_ptr<Track>> tracks;
  TimeMap timeMap;
  Playback playback;
  // One of the simulator's open project tabs: set when the Reaper opens it,
  // cleared when it closes (the object stays, retired), so that a handle's
  // liveness is read here instead of searched for among the tabs.
  bool open = false;
  // Changes that can take a live take out of the project: an item or track
  // deleted, the project closed. While the count stands still (and no take
  // has left), a take found in it before is still live in it.
  uint64_t takeLookupChanges = 0;

  // Index of the track in `tracks`, -1 when it is not one of them.
  int indexOf(const Track* track) const;
  bool holds(const Track* track) const { return track == master.get() || indexOf(track) >= 0; }
};

}  // namespace sim
