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
#include "sim/reaper/LanePlays.h"
#include "sim/reaper/TrackInfo.h"

namespace sim {

class Project;

// REAPER addresses an FX of the input-FX chain by its index plus this flag.
constexpr int kInputFxFlag = 0x1000000;

class Track {
 public:
  Track(Project* project, const GUID& guid, bool master);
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
  // by position: itemsByPosition).
  std::vector<std::unique_ptr<Item>> items;
  // The track's chunk lines as a chunk last set them, in their order (see
  // ChunkLines.h): lines and blocks the model writes stand for its values,
  // the others are kept as they were.
  std::vector<std::string> extraLines;
  // The chunk's opening line (without "<"), written again while the track
  // keeps its GUID ("TRACK '{GUID}'" in older projects).
  std::string chunkOpening;
  // Each FX chain's lines other than its FX, as a chunk set them.
  std::vector<std::string> fxChainLines;
  std::vector<std::string> inputFxChainLines;
  // The item positioning the arrange view shows (I_FREEMODE's values): a
  // changed mode shows once REAPER is asked to update the timeline, or the
  // track's chunk is set.
  double timelineFreeMode = 0.0;
  // Which of its fixed lanes play (C_LANEPLAYS:N, "LANESOLO").
  LanePlays lanePlays;
  // The track's FX chain window is shown (TrackFX_Show with 1; 0 hides it).
  bool chainWindowOpen = false;
  // REAPER hands out no state chunk for the track: GetTrackStateChunk
  // answers false with an empty text.
  bool stateUnreadable = false;

  FxChain& chain(bool input) { return input ? inputFx : fx; }
  // The FX at a REAPER FX index (input chain when the flag is added); null
  // when there is none.
  Fx* fxAt(int index);
  // Channel count for processing: I_NCHAN, at least 2.
  int channelCount() const;
  // Closes every plug-in instance of both chains.
  void closeAllFx();

  // The items sorted by position, ties in the order they were added. The
  // order is kept between calls while no item was added, removed or moved
  // (itemsChanged) and no position changed, so a walk over the items by
  // index sorts once.
  const std::vector<Item*>& itemsByPosition();
  // To be called whenever `items` changes.
  void itemsChanged() { ++itemsVersion_; }

 private:
  std::vector<Item*> byPosition_;
  std::vector<double> sortedPositions_;
  unsigned long long itemsVersion_ = 0;
  unsigned long long sortedVersion_ = ~0ull;
};

}  // namespace sim
