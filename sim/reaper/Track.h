// A track of a simulated project: name, GUID, info values, its FX chain and
// input-FX chain, and the chunk lines this model does not interpret (kept as
// they were set, so a chunk survives a round trip).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "sim/reaper/Fx.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/TrackInfo.h"

namespace sim {

class Project;

// REAPER addresses an FX of the input-FX chain by its index plus this flag.
constexpr int kInputFxFlag = 0x1000000;

class Track {
 public:
  Track(Project* project, const GUID& guid, bool master) : project(project), guid(guid), isMaster(master) {}
  ~Track();
  Track(const Track&) = delete;
  Track& operator=(const Track&) = delete;

  Project* project;  // null once the track was deleted
  GUID guid;
  const bool isMaster;
  std::string name;
  TrackInfo info;
  FxChain fx;
  FxChain inputFx;
  // Media items in the order they were added (the API answers them sorted
  // by position).
  std::vector<std::unique_ptr<Item>> items;
  // Chunk lines and blocks outside the ones modelled, in their order.
  std::vector<std::string> extraLines;

  FxChain& chain(bool input) { return input ? inputFx : fx; }
  // The FX at a REAPER FX index (input chain when the flag is added); null
  // when there is none.
  Fx* fxAt(int index);
  // Channel count for processing: I_NCHAN, at least 2.
  int channelCount() const;
  // Closes every plug-in instance of both chains.
  void closeAllFx();
};

}  // namespace sim
