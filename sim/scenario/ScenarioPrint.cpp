// `print`: human-readable views of the session for the demo and debugging.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "sim/host/Plugin.h"
#include "sim/reaper/Guids.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// What a scenario calls the item: the ID it was given, else "TRACK#N" (its
// place on its track), the reference that checks accept for it.
std::string itemName(ScenarioContext& c, Item& item) {
  // An item without a reference goes by its GUID, so its row can still be told from others.
  const std::string reference = c.session.referenceOf(handleOf(&item));
  return reference.empty() ? guidText(item.guid) : reference;
}

// The state is a set of bits that can be on together, so the order of the tests decides: paused
// wins over recording, and recording over playing.
std::string transportState(const Playback& playback) {
  if ((playback.state & Playback::kPaused) != 0) return "paused";
  if ((playback.state & Playback::kRecording) != 0) return "recording";
  return (playback.state & Playback::kPlaying) != 0 ? "playing" : "stopped";
}

// One table row per item, track by track in REAPER's order (by position), so
// that successive prints read as a timeline.
void printItems(ScenarioContext& c) {
  Reaper& reaper = c.session.reaper();
  Project& project = *reaper.project(nullptr);
  c.out << "  at " << formatValue(project.playback.playPosition) << " s, " << transportState(project.playback) << "\n";
  // The headings are an ordinary row, so the widths below allow for them. They also fix the number
  // of columns: each item row must push exactly nine cells, or the index into `widths` runs past
  // its end.
  std::vector<std::vector<std::string>> rows{
      {"item", "track", "position", "length", "mute", "loop", "startoffs", "rate", "source"}};
  for (auto& track : project.tracks) {
    for (MediaItem* handle : c.session.itemsOn(handleOf(track.get()))) {
      Item& item = *reaper.item(handle);
      std::vector<std::string> row{itemName(c, item), track->name, formatValue(item.position()),
                                   formatValue(item.info.get("D_LENGTH")), formatValue(item.info.get("B_MUTE")),
                                   formatValue(item.info.get("B_LOOPSRC"))};
      // An item can lack an active take, and a take can lack a source. The missing cells are
      // filled with "-" and "none" to keep the row at nine.
      Take* take = item.activeTake();
      PCM_source* source = take ? take->source() : nullptr;
      row.push_back(take ? formatValue(take->info.get("D_STARTOFFS")) : "-");
      row.push_back(take ? formatValue(take->info.get("D_PLAYRATE")) : "-");
      row.push_back(source ? std::string(source->GetType()) + " " + formatValue(source->GetLength()) : "none");
      // Joined to the last cell, which is not padded, so the mark needs no column of its own.
      if (item.selected()) row.back() += ", selected";
      rows.push_back(std::move(row));
    }
  }
  std::vector<size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    std::string line = " ";
    for (size_t i = 0; i < row.size(); ++i) {
      line += " " + row[i];
      // Each cell but the last is filled up to its column's width: in a column five wide, "item"
      // gets one space, and the next cell adds its own leading space. The last is left bare to
      // avoid trailing blanks.
      if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size(), ' ');
    }
    c.out << line << "\n";
  }
}

// The grid one row (scene) a line: each slot's Trigger state, 1 on, 0 off;
// a run of rows that are all off is one line. Then the item of each slot
// whose item the instance's state tells.
void printSlots(ScenarioContext& c, const std::string& name) {
  // Builds the rows in memory first, because whether a row can be folded into a run depends on all
  // its slots and on the rows after it.
  Plugin& plugin = c.session.plugin(name);
  const auto slots = c.session.slots().slots(plugin);
  if (slots.empty()) throw ScenarioError("\"" + name + "\" has no slot parameters");
  std::vector<std::string> rows;
  std::vector<bool> rowOn;
  std::string items;
  for (const auto& [row, column] : slots) {
    const std::optional<SlotView> slot = c.session.slots().read(plugin, row, column);
    // Grows on demand, as the number of rows is not known beforehand. A row number that is passed
    // over stays empty and counts as off.
    if (static_cast<size_t>(row) >= rows.size()) {
      rows.resize(row + 1);
      rowOn.resize(row + 1, false);
    }
    rows[row] += " " + std::to_string(slot->state);
    if (slot->state != 0) rowOn[row] = true;
    // An item is listed only when the instance's state tells it and REAPER still finds it. Rows
    // and columns count from 0 inside and from 1 in the text.
    if (Item* item = slot->itemKnown ? c.session.reaper().item(slot->item) : nullptr) {
      items += "  slot " + std::to_string(row + 1) + ", " + std::to_string(column + 1) + ": " + itemName(c, *item) + "\n";
    }
  }
  for (size_t row = 0; row < rows.size();) {
    // `end` stops at the first row that is on, or at the end of the grid. With indexes 1 to 4 off,
    // row is 1 and end becomes 5, which prints "scenes 2 to 5".
    size_t end = row;
    while (end < rows.size() && !rowOn[end]) ++end;
    // A single off row (a difference of 1) and a row that is on (0) are both printed in full; only
    // two or more are folded. Both branches move `row` forward, so the loop ends.
    if (end - row > 1) {
      c.out << "  scenes " << row + 1 << " to " << end << ": all off\n";
      row = end;
    } else {
      c.out << "  scene " << row + 1 << ":" << rows[row] << "\n";
      ++row;
    }
  }
  // Held back until now so that the item lines follow the grid instead of breaking it up.
  c.out << items;
}

void printParams(ScenarioContext& c, const std::string& name) {
  Plugin& plugin = c.session.plugin(name);
  // Parameters keep their index from 0 here, unlike the slots, which print from 1.
  for (int i = 0; i < plugin.numParams(); ++i) {
    c.out << i << " \"" << plugin.paramName(i) << "\" = " << formatValue(plugin.getParameter(i)) << " ("
          << plugin.paramDisplay(i) << ")\n";
  }
}

void printMidiOut(ScenarioContext& c, const std::string& name) {
  // Reads the log without clearing it, so a second print shows the same messages again. The bytes
  // come out in decimal: a note-on for the first channel, 0x90, reads 144.
  for (const MidiOut& message : c.session.plugin(name).log().midiOut) {
    c.out << static_cast<int>(message.status) << " " << static_cast<int>(message.data1) << " "
          << static_cast<int>(message.data2) << " at " << message.offset << "\n";
  }
}

}  // namespace

// Writes six decimals, then strips trailing zeros and a bare point: 1.5 goes from "1.500000" to
// "1.5", and 100 from "100.000000" through "100." to "100". The point stops the stripping, so the
// zeros of a whole number stay.
std::string formatValue(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string result = text;
  while (!result.empty() && result.back() == '0') result.pop_back();
  if (!result.empty() && result.back() == '.') result.pop_back();
  // A tiny negative such as -0.0000001 rounds to "-0.000000" and is stripped to "-0", which is
  // shown as plain 0.
  return result == "-0" ? "0" : result;
}

// Puts one space between words, and prints an empty line when there are none.
void sayVerb(ScenarioContext& c) {
  std::string text;
  while (!c.words.done()) text += (text.empty() ? "" : " ") + c.words.text("text");
  c.out << text << "\n";
}

// The kinds handled here call finish() before they print, so the line's words are dealt with ahead
// of any output. `text` passes the cursor on with its words unread, for printText() to take.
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
    // Adds a line end only to text that lacks one, so the next output starts on its own line; an
    // empty console prints nothing.
    c.out << reaper.console() << (reaper.console().empty() || reaper.console().back() == '\n' ? "" : "\n");
  } else if (kind == "undo") {
    c.words.finish();
    const Project& project = *reaper.project(nullptr);
    int number = 0;
    // Only the steps that can be undone are numbered, from 1 in the order the history gives them;
    // the redo titles carry a word instead.
    for (const std::string& title : reaper.undoHistory().undoable(project)) c.out << ++number << " " << title << "\n";
    for (const std::string& title : reaper.undoHistory().redoable(project)) c.out << "redo: " << title << "\n";
  } else if (kind == "chunk") {
    const std::string name = c.words.text("track name");
    c.words.finish();
    c.out << reaper.trackChunk(c.session.track(name));
  } else if (kind == "text") {
    printText(c);
  } else {
    throw ScenarioError("unknown print \"" + kind + "\"");
  }
}

}  // namespace sim
