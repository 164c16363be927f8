// `print`: human-readable views of the session for the demo and debugging.
#include <cstdio>

#include "sim/host/Plugin.h"
#include "sim/reaper/Guids.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

std::string itemLine(ScenarioContext& c, Item& item) {
  const std::string id = c.session.nameOfItem(handleOf(&item));
  std::string line = (id.empty() ? guidText(item.guid) : id) + ": position " + formatValue(item.position()) +
                     ", length " + formatValue(item.info.get("D_LENGTH")) + ", mute " +
                     formatValue(item.info.get("B_MUTE")) + ", loop " + formatValue(item.info.get("B_LOOPSRC"));
  if (Take* take = item.activeTake()) {
    PCM_source* source = take->source();
    line += ", source " + std::string(source ? source->GetType() : "none") + " " +
            formatValue(source ? source->GetLength() : 0.0) + ", startoffs " +
            formatValue(take->info.get("D_STARTOFFS")) + ", rate " + formatValue(take->info.get("D_PLAYRATE"));
  }
  if (item.selected()) line += ", selected";
  return line;
}

void printItems(ScenarioContext& c) {
  Reaper& reaper = c.session.reaper();
  Project& project = *reaper.project(nullptr);
  for (auto& track : project.tracks) {
    c.out << "track \"" << track->name << "\"\n";
    for (Item* item : reaper.items(handleOf(&project))) {
      if (item->track == track.get()) c.out << "  " << itemLine(c, *item) << "\n";
    }
  }
}

void printSlots(ScenarioContext& c, const std::string& name) {
  Plugin& plugin = c.session.plugin(name);
  const auto slots = c.session.slots().slots(plugin);
  if (slots.empty()) throw ScenarioError("\"" + name + "\" has no slot parameters");
  for (const auto& [row, column] : slots) {
    const std::optional<SlotView> slot = c.session.slots().read(plugin, row, column);
    c.out << "slot " << row + 1 << ", " << column + 1 << ": state " << slot->state;
    Item* item = c.session.reaper().item(slot->item);
    c.out << (item ? ", item " + itemLine(c, *item) : std::string(", empty")) << "\n";
  }
}

void printParams(ScenarioContext& c, const std::string& name) {
  Plugin& plugin = c.session.plugin(name);
  for (int i = 0; i < plugin.numParams(); ++i) {
    c.out << i << " \"" << plugin.paramName(i) << "\" = " << formatValue(plugin.getParameter(i)) << " ("
          << plugin.paramDisplay(i) << ")\n";
  }
}

void printMidiOut(ScenarioContext& c, const std::string& name) {
  for (const MidiOut& message : c.session.plugin(name).log().midiOut) {
    c.out << static_cast<int>(message.status) << " " << static_cast<int>(message.data1) << " "
          << static_cast<int>(message.data2) << " at " << message.offset << "\n";
  }
}

}  // namespace

std::string formatValue(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string result = text;
  while (!result.empty() && result.back() == '0') result.pop_back();
  if (!result.empty() && result.back() == '.') result.pop_back();
  return result == "-0" ? "0" : result;
}

void printVerb(ScenarioContext& c) {
  const std::string kind = c.words.text("what to print");
  Reaper& reaper = c.session.reaper();
  if (kind == "items") {
    c.words.finish();
    printItems(c);
  } else if (kind == "slots" || kind == "params" || kind == "midi-out") {
    const std::string name = c.words.text("fx name");
    c.words.finish();
    if (kind == "slots") printSlots(c, name);
    if (kind == "params") printParams(c, name);
    if (kind == "midi-out") printMidiOut(c, name);
  } else if (kind == "console") {
    c.words.finish();
    c.out << reaper.console() << (reaper.console().empty() || reaper.console().back() == '\n' ? "" : "\n");
  } else if (kind == "undo") {
    c.words.finish();
    int number = 0;
    for (const std::string& title : reaper.undo().titles()) c.out << ++number << " " << title << "\n";
  } else if (kind == "chunk") {
    const std::string name = c.words.text("track name");
    c.words.finish();
    c.out << reaper.trackChunk(c.session.track(name));
  } else {
    throw ScenarioError("unknown print \"" + kind + "\"");
  }
}

}  // namespace sim
