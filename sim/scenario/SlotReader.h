// A slot of a Gridlark instance as REAPER can see it from outside the
// plug-in: its parameters and its saved state.
//
// - The slot exists when the instance has the parameter "Slot R, C Trigger"
//   (R and C counted from 1, as the plug-in names its parameters).
// - Its state, by default, is that Trigger parameter: 1 when on (the slot is
//   triggered: playing or about to), 0 when off. A reader that knows more can
//   replace this (setStateReader).
// - Its item is the live item whose active take the instance's saved state
//   (the JSON inside its program chunk) names for that slot; none when the
//   state names no take or the take no longer exists, or when the slot only
//   remembers the take: another instance held it when this one was handed
//   its state (that one may have been removed since).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

class Plugin;
class Reaper;

struct SlotView {
  int triggerParam = -1;
  int state = 0;
  // False when the instance's saved state holds no grid description, so
  // which item the slot holds cannot be told from outside.
  bool itemKnown = false;
  MediaItem* item = nullptr;
};

class SlotReader {
 public:
  // row and column from 0; nothing when the slot has no parameters.
  using StateReader = std::function<int(Plugin& plugin, int row, int column, int triggerParam)>;

  explicit SlotReader(Reaper& reaper);
  ~SlotReader();
  SlotReader(const SlotReader&) = delete;
  SlotReader& operator=(const SlotReader&) = delete;

  // An instance's takes as its state names them, when it was last handed a
  // state (0: never) and when it was removed (in the same count of states
  // handed out).
  struct Instance {
    std::vector<std::string> takes;
    unsigned long long loaded = 0;
    unsigned long long closed = 0;
  };

  std::optional<SlotView> read(Plugin& plugin, int row, int column);
  // Every slot the instance has parameters for, row by row (from 0).
  std::vector<std::pair<int, int>> slots(Plugin& plugin);
  void setStateReader(StateReader reader) { stateReader_ = std::move(reader); }

 private:
  // Sets the view's item and whether it could be known.
  void readItemOfSlot(Plugin& plugin, int row, int column, SlotView& view);
  // Remembers what an instance about to be closed named.
  void noteRemoved(Plugin& plugin);

  Reaper& reaper_;
  StateReader stateReader_;
  std::vector<Instance> removed_;
};

// The JSON text of a Gridlark state inside a chunk: a 32-bit little-endian
// length followed by that many bytes of one JSON object. Empty when none.
std::string findStateJson(const std::vector<uint8_t>& chunk);

}  // namespace sim
