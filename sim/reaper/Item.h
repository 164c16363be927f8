// A media item of a simulated track, its takes, and the takes' envelopes.
//
// An item lies on one track (null once deleted), has info values, a list of
// takes and the index of its active take. A take plays one source, which it
// owns, whoever made it (REAPER's rule: whoever replaces a take's
// source through "P_SOURCE" deletes the old one).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "sim/reaper/InfoValues.h"

namespace sim {

class Item;
class Track;

struct EnvelopePoint {
  double time = 0.0;
  double value = 0.0;
  int shape = 0;
  double tension = 0.0;
  bool selected = false;
};

// A take envelope ("Volume", "Pan", "Pitch", ...): points kept in the order
// they were inserted until sorted, as REAPER keeps them with noSort.
class Envelope {
 public:
  explicit Envelope(std::string name) : name(std::move(name)) {}

  std::string name;
  std::vector<EnvelopePoint> points;
  // Chunk lines of the envelope block other than its points ("ACT 1 -1", ...).
  std::vector<std::string> extraLines;
  // Where a point inserted without sorting goes: REAPER promises no place,
  // and the simulator appends it unless a test asks for the front.
  bool unsortedPointsGoFirst = false;

  // Stable by time; allocates nothing while reserveAhead's room lasts.
  void sortPoints();
  // Removes every point with start <= time < end; true when one went.
  bool deleteRange(double start, double end);
  // Makes room ahead for points and their sorting, on the main thread, so
  // that points inserted and sorted from the audio thread (a plug-in looping
  // take envelopes) allocate nothing, as REAPER's calls do not for the
  // plug-in.
  void reserveAhead();

 private:
  std::vector<EnvelopePoint> sortRoom_;
};

class Take {
 public:
  Take(Item* item, const GUID& guid, PCM_source* source);
  ~Take();
  Take(const Take&) = delete;
  Take& operator=(const Take&) = delete;

  Item* item;
  GUID guid;
  std::string name;
  InfoValues info;
  std::vector<std::unique_ptr<Envelope>> envelopes;
  // The take's chunk lines as a chunk last set them, in their order (see
  // ChunkLines.h): lines the model writes stand for its values, the others
  // are kept as they were. Lines added here without a chunk come after the
  // model's.
  std::vector<std::string> extraLines;
  // A chunk gave the take without lines ("TAKE NULL"): it is written so
  // while it has no source.
  bool keptEmpty = false;

  PCM_source* source() const { return source_; }
  // Takes the new source; the old one is the caller's from now on.
  void replaceSource(PCM_source* source) { source_ = source; }
  Envelope* addEnvelope(const std::string& name);
  Envelope* envelopeNamed(const std::string& name);

 private:
  PCM_source* source_;
};

class Item {
 public:
  Item(Track* track, const GUID& guid);
  ~Item();
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  Track* track;  // null once the item was deleted
  GUID guid;
  // The number on the chunk's "IID" line.
  long long iid;
  InfoValues info;
  std::vector<std::unique_ptr<Take>> takes;
  // The item's own chunk lines as a chunk last set them, in their order, as
  // for a take's; lines added without a chunk ("IGNTEMPO 1 120", ...) come
  // after the model's.
  std::vector<std::string> extraLines;

  double position() const { return info.get(infoKey("D_POSITION")); }
  // Null when the item has no takes.
  Take* activeTake() { return takeAt(activeTakeIndex()); }
  int activeTakeIndex() const {
    const int index = static_cast<int>(info.get(infoKey("I_CURTAKE")));
    return std::clamp(index, 0, std::max(0, static_cast<int>(takes.size()) - 1));
  }
  void setActiveTake(int index);
  Take* takeAt(int index) {
    if (index < 0 || index >= static_cast<int>(takes.size())) return nullptr;
    return takes[static_cast<size_t>(index)].get();
  }
  bool selected() const { return info.get(infoKey("B_UISEL")) != 0.0; }
  void setSelected(bool selected) { info.set(infoKey("B_UISEL"), selected ? 1.0 : 0.0); }
};

}  // namespace sim
