/*
 * Finds a plug-in's slots by parameter name and reads whether each is triggered and which project
 * item it holds. read() finds the trigger parameter, asks stateReader_ for its state, then has
 * readItemOfSlot extract the JSON state from the plug-in's chunk and look for the named take in
 * the open projects. Since several instances can name one take, holds() settles whether this one
 * has it, from the order in which they were handed their states. The close observer records
 * removed instances in removed_, so only removals during the reader's lifetime count.
 */
#include "sim/scenario/SlotReader.h"

#include <algorithm>
#include <cstdio>
#include <picojson.h>

#include "sim/host/Plugin.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/Track.h"

namespace sim {

namespace {

// Names count from 1 and the code from 0: row 0, column 2 is "Slot 1, 3 Trigger".
std::string triggerName(int row, int column) {
  return "Slot " + std::to_string(row + 1) + ", " + std::to_string(column + 1) + " Trigger";
}

constexpr int kFirstCellParam = 100;

// The take GUID text the state's slot list names for the slot (for any
// slot with a row below 0); empty when none.
std::vector<std::string> takesNamedBy(const picojson::value& state, int row = -1, int column = -1) {
  std::vector<std::string> named;
  if (!state.is<picojson::object>()) return named;
  const picojson::value& slots = state.get("slots");
  if (!slots.is<picojson::array>()) return named;
  for (const picojson::value& slot : slots.get<picojson::array>()) {
    if (!slot.is<picojson::object>()) continue;
    const picojson::value& r = slot.get("row");
    const picojson::value& c = slot.get("column");
    const picojson::value& take = slot.get("take");
    // picojson yields a null value for a missing key, so these type tests cover absent fields too.
    // A malformed entry is skipped and the rest still count.
    if (!r.is<double>() || !c.is<double>() || !take.is<std::string>()) continue;
    if (row >= 0 && (static_cast<int>(r.get<double>()) != row || static_cast<int>(c.get<double>()) != column)) continue;
    named.push_back(take.get<std::string>());
  }
  return named;
}

// The live item whose active take has that GUID.
MediaItem* itemOfTake(Reaper& reaper, const std::string& takeGuid) {
  const std::optional<GUID> guid = parseGuid(takeGuid);
  if (!guid) return nullptr;
  for (ReaProject* project : reaper.projects()) {
    for (Item* item : reaper.items(project)) {
      // Only the active take is compared, so an item that has the GUID on another of its takes is
      // not found.
      Take* active = item->activeTake();
      if (active && sameGuid(active->guid, *guid)) return handleOf(item);
    }
  }
  return nullptr;
}

picojson::value stateOf(Plugin& plugin) {
  picojson::value state;
  const std::string json = findStateJson(plugin.getChunk(true));
  // parse() returns its error text, empty on success. On failure a fresh null value goes back
  // instead of a partly filled one.
  if (json.empty() || !picojson::parse(state, json).empty()) return picojson::value();
  return state;
}

// The largest possible value, so no load number exceeds it and a live instance is never taken for
// one already removed.
constexpr unsigned long long kStillThere = ~0ull;

bool names(const SlotReader::Instance& instance, const std::string& takeGuid) {
  return std::find(instance.takes.begin(), instance.takes.end(), takeGuid) != instance.takes.end();
}

// A slot without an item still names the take it remembers from the state
// it was handed, as one whose restoration the user declined because another
// instance held the item. An instance holds a take it names when it was
// never handed a state (it filled the slot itself), or when no instance
// that was there then held it when it was handed its last one; those that
// were removed since count too.
bool holds(const std::vector<SlotReader::Instance>& all, size_t which, const std::string& takeGuid) {
  const SlotReader::Instance& instance = all[which];
  if (instance.loaded == 0) return true;
  for (size_t other = 0; other < all.size(); ++other) {
    const SlotReader::Instance& earlier = all[other];
    // Only instances handed a state earlier, and not removed before this one's load, can block it.
    // If A loaded at 1 and B at 2 and both name the take, A holds it and B does not; had A been
    // removed when the count stood at 1, B would hold it. The recursion ends because each step
    // goes to a strictly smaller load number.
    if (other == which || earlier.loaded >= instance.loaded || instance.loaded > earlier.closed) continue;
    if (names(earlier, takeGuid) && holds(all, other, takeGuid)) return false;
  }
  return true;
}

// Every instance in the projects whose state names slots, the one read first.
std::vector<SlotReader::Instance> liveInstances(Reaper& reaper, Plugin& first, picojson::value firstState) {
  // The plug-in being read goes in at index 0 even when it names no take, because readItemOfSlot
  // asks holds() about that index. Others without takes are left out, as they cannot block anyone.
  std::vector<SlotReader::Instance> found{{takesNamedBy(firstState), first.lastStateLoad(), kStillThere}};
  for (ReaProject* handle : reaper.projects()) {
    Project* project = reaper.project(handle);
    std::vector<Track*> tracks{project->master.get()};
    for (auto& track : project->tracks) tracks.push_back(track.get());
    for (Track* track : tracks) {
      for (FxChain* chain : {&track->fx, &track->inputFx}) {
        for (auto& fx : *chain) {
          if (!fx->hasPlugin() || &fx->plugin() == &first) continue;
          std::vector<std::string> takes = takesNamedBy(stateOf(fx->plugin()));
          if (!takes.empty()) found.push_back({std::move(takes), fx->plugin().lastStateLoad(), kStillThere});
        }
      }
    }
  }
  return found;
}

}  // namespace

// Looks for a four-byte little-endian length followed by that many bytes of JSON object: 02 00 00
// 00 and then {} gives "{}". The length covers both braces. Other bytes can pass the brace test by
// chance, so a candidate must also parse; the first that does is returned, or an empty string when
// there is none.
std::string findStateJson(const std::vector<uint8_t>& chunk) {
  for (size_t at = 0; at + 5 <= chunk.size(); ++at) {
    if (chunk[at + 4] != '{') continue;
    const uint32_t length = static_cast<uint32_t>(chunk[at]) | static_cast<uint32_t>(chunk[at + 1]) << 8 |
                            static_cast<uint32_t>(chunk[at + 2]) << 16 | static_cast<uint32_t>(chunk[at + 3]) << 24;
    if (length < 2 || at + 4 + length > chunk.size() || chunk[at + 4 + length - 1] != '}') continue;
    std::string text(chunk.begin() + static_cast<long>(at + 4), chunk.begin() + static_cast<long>(at + 4 + length));
    picojson::value parsed;
    if (picojson::parse(parsed, text).empty() && parsed.is<picojson::object>()) return text;
  }
  return "";
}

SlotReader::SlotReader(Reaper& reaper)
    : reaper_(reaper), stateReader_([](Plugin& plugin, int, int, int triggerParam) {
        return plugin.getParameter(triggerParam) >= 0.5f ? 1 : 0;
      }) {
  reaper_.host().setCloseObserver([this](Plugin& plugin) { noteRemoved(plugin); });
}

// The observer captures this reader, so it must be cleared before the reader goes away.
SlotReader::~SlotReader() { reaper_.host().setCloseObserver(nullptr); }

void SlotReader::noteRemoved(Plugin& plugin) {
  // Copies the take names out now, because later reads consult removed_ without the plug-in.
  std::vector<std::string> takes = takesNamedBy(stateOf(plugin));
  if (!takes.empty()) removed_.push_back({std::move(takes), plugin.lastStateLoad(), Plugin::stateLoadsSoFar()});
}

std::vector<std::pair<int, int>> SlotReader::slots(Plugin& plugin) {
  std::vector<std::pair<int, int>> found;
  for (int i = kFirstCellParam; i < plugin.numParams(); ++i) {
    int row = 0;
    int column = 0;
    char rest[16] = {};
    const std::string name = plugin.paramName(i);
    // %15s leaves room for the terminator in rest. Comparing with the rebuilt name then refuses
    // what sscanf lets through, such as "Slot 01, 2 Trigger" or text after the last word.
    if (std::sscanf(name.c_str(), "Slot %d, %d %15s", &row, &column, rest) == 3 && std::string(rest) == "Trigger" &&
        name == triggerName(row - 1, column - 1)) {
      found.emplace_back(row - 1, column - 1);
    }
  }
  return found;
}

std::optional<SlotView> SlotReader::read(Plugin& plugin, int row, int column) {
  const std::string wanted = triggerName(row, column);
  for (int i = kFirstCellParam; i < plugin.numParams(); ++i) {
    if (plugin.paramName(i) != wanted) continue;
    SlotView view;
    view.triggerParam = i;
    view.state = stateReader_(plugin, row, column, i);
    readItemOfSlot(plugin, row, column, view);
    return view;
  }
  return std::nullopt;
}

void SlotReader::readItemOfSlot(Plugin& plugin, int row, int column, SlotView& view) {
  const picojson::value state = stateOf(plugin);
  if (!state.is<picojson::object>() || !state.get("slots").is<picojson::array>()) return;
  // Set once the slot list is readable: from here on, a view without an item means that this
  // instance holds none, not that the state could not be read.
  view.itemKnown = true;
  const std::vector<std::string> named = takesNamedBy(state, row, column);
  if (named.empty()) return;
  MediaItem* item = itemOfTake(reaper_, named.front());
  if (!item) return;
  std::vector<Instance> all = liveInstances(reaper_, plugin, state);
  // Removed instances go behind the live ones, which keeps this plug-in at index 0 for holds().
  all.insert(all.end(), removed_.begin(), removed_.end());
  if (holds(all, 0, named.front())) view.item = item;
}

}  // namespace sim
