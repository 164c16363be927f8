#include "sim/scenario/SlotReader.h"

#include <cstdio>
#include <picojson.h>

#include "sim/host/Plugin.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

std::string triggerName(int row, int column) {
  return "Slot " + std::to_string(row + 1) + ", " + std::to_string(column + 1) + " Trigger";
}

constexpr int kFirstCellParam = 100;

// The live item whose active take the state's slot list names for the slot.
MediaItem* itemNamedBy(Reaper& reaper, const picojson::value& slots, int row, int column) {
  for (const picojson::value& slot : slots.get<picojson::array>()) {
    if (!slot.is<picojson::object>()) continue;
    const picojson::value& r = slot.get("row");
    const picojson::value& c = slot.get("column");
    const picojson::value& take = slot.get("take");
    if (!r.is<double>() || !c.is<double>() || !take.is<std::string>()) continue;
    if (static_cast<int>(r.get<double>()) != row || static_cast<int>(c.get<double>()) != column) continue;
    const std::optional<GUID> guid = parseGuid(take.get<std::string>());
    if (!guid) return nullptr;
    for (ReaProject* project : reaper.projects()) {
      for (Item* item : reaper.items(project)) {
        Take* active = item->activeTake();
        if (active && sameGuid(active->guid, *guid)) return handleOf(item);
      }
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace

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
      }) {}

std::vector<std::pair<int, int>> SlotReader::slots(Plugin& plugin) {
  std::vector<std::pair<int, int>> found;
  for (int i = kFirstCellParam; i < plugin.numParams(); ++i) {
    int row = 0;
    int column = 0;
    char rest[16] = {};
    const std::string name = plugin.paramName(i);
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
  const std::string json = findStateJson(plugin.getChunk(true));
  picojson::value state;
  if (json.empty() || !picojson::parse(state, json).empty() || !state.is<picojson::object>()) return;
  const picojson::value& slots = state.get("slots");
  if (!slots.is<picojson::array>()) return;
  view.itemKnown = true;
  view.item = itemNamedBy(reaper_, slots, row, column);
}

}  // namespace sim
