#include "sim/scenario/ScenarioRecording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "sim/driver/Driver.h"
#include "sim/driver/SystemCalls.h"
#include "sim/host/Plugin.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ConfigVars.h"
#include "sim/reaper/Folders.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Playback.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TimeMap.h"
#include "sim/reaper/Track.h"
#include "sim/reaper/WaveFile.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"
#include "sim/scenario/ScenarioSession.h"
#include "sim/scenario/SlotReader.h"

namespace sim {

namespace {

constexpr size_t kConfigTextCapacity = 4096;

}  // namespace

// An item named by its ID, or `slot NAME ROW COL`: the item the slot holds.
MediaItem* itemWord(ScenarioContext& c) {
  if (!c.words.accept("slot")) return c.session.item(c.words.text("item id"));
  Plugin& plugin = c.session.plugin(c.words.text("fx name"));
  const int row = c.words.integer("row");
  const int column = c.words.integer("column");
  if (row < 1 || column < 1) throw ScenarioError("slot rows and columns count from 1");
  const std::optional<SlotView> slot = c.session.slots().read(plugin, row - 1, column - 1);
  if (!slot || !slot->itemKnown) throw ScenarioError("cannot tell which item the slot holds");
  return slot->item;
}

namespace {

MediaSource* midiSourceOf(Item* item) {
  Take* take = item ? item->activeTake() : nullptr;
  return take ? simulatorMediaSource(take->source()) : nullptr;
}

// "TIME STATUS DATA1 DATA2; ...": seconds from the source start with four
// decimals, bytes in hexadecimal.
std::string listEvents(const std::vector<RecordedMidiEvent>& events) {
  std::string text;
  for (const RecordedMidiEvent& event : events) {
    char line[64];
    std::snprintf(line, sizeof line, "%.4f %02x %02x %02x", event.time, event.bytes[0], event.bytes[1],
                  event.bytes[2]);
    text += (text.empty() ? "" : "; ") + std::string(line);
  }
  return text.empty() ? "none" : text;
}

// expect midi ITEM|slot NAME ROW COL "EVENTS": the events of the item's MIDI
// source, as listEvents writes them ("none" for no event).
void expectMidi(ScenarioContext& c) {
  Item* item = c.session.reaper().item(itemWord(c));
  const std::string wanted = c.words.text("events");
  c.words.finish();
  MediaSource* source = midiSourceOf(item);
  const std::string actual = !item ? "no item" : source ? listEvents(source->midiEvents()) : "no MIDI source";
  c.report(actual == wanted, c.line, actual == wanted ? "" : "actual \"" + actual + "\"");
}

// expect tempo BPM [at TIME]: the project's tempo there (default: at 0).
void expectTempo(ScenarioContext& c) {
  const double wanted = c.words.number("tempo");
  double time = 0.0;
  if (c.words.accept("at")) time = c.words.number("time");
  c.words.finish();
  double actual = 0.0;
  c.session.reaper().project(nullptr)->timeMap.getTimeSigAtTime(time, nullptr, nullptr, &actual);
  const bool ok = std::abs(actual - wanted) < 1e-3;
  c.report(ok, c.line, ok ? "" : "actual " + std::to_string(actual));
}

// expect take-name ITEM|slot NAME ROW COL "NAME": the name of the item's active take.
void expectTakeName(ScenarioContext& c) {
  Item* item = c.session.reaper().item(itemWord(c));
  const std::string wanted = c.words.text("take name");
  c.words.finish();
  Take* take = item ? item->activeTake() : nullptr;
  const std::string actual = take ? take->name : "no take";
  c.report(actual == wanted, c.line, actual == wanted ? "" : "actual \"" + actual + "\"");
}

// expect midi-editor none|ITEM|slot NAME ROW COL: what REAPER's MIDI editor shows.
void expectMidiEditor(ScenarioContext& c) {
  Reaper& reaper = c.session.reaper();
  Take* shown = reaper.take(reaper.actions().midiEditorTake());
  Item* wanted = c.words.accept("none") ? nullptr : reaper.item(itemWord(c));
  c.words.finish();
  Item* actual = shown ? shown->item : nullptr;
  c.report(actual == wanted, c.line, actual == wanted ? "" : actual ? "it shows another item" : "it is closed");
}

// expect config NAME VALUE: an integer configuration variable.
void expectConfig(ScenarioContext& c) {
  const std::string name = c.words.text("variable");
  const int wanted = c.words.integer("value");
  c.words.finish();
  const int actual = c.session.reaper().configVars().value<int>(name);
  c.report(actual == wanted, c.line, actual == wanted ? "" : "actual " + std::to_string(actual));
}

// Where recordings go: "projdefrecpath" resolved against the project folder.
std::filesystem::path recordingFolder(ScenarioContext& c) {
  // As GetProjectPathEx answers it.
  const std::filesystem::path project = os::pathFromUtf8(c.session.reaper().folders().projectFolder());
  const std::vector<uint8_t> bytes = c.session.reaper().configVars().bytes("projdefrecpath");
  const std::string configured(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
  if (configured.empty()) return project;
  const std::filesystem::path path = os::pathFromUtf8(configured);
  return path.is_absolute() ? path : project / path;
}

// expect recordings N [frames F] [channels C] [bits B]: the number of files
// in the recording folder, and the format of each of them.
void expectRecordings(ScenarioContext& c) {
  const int count = c.words.integer("file count");
  std::optional<int64_t> frames;
  std::optional<int> channels;
  std::optional<int> bits;
  while (!c.words.done()) {
    if (c.words.accept("frames")) {
      frames = c.words.integer("frames");
    } else if (c.words.accept("channels")) {
      channels = c.words.integer("channels");
    } else if (c.words.accept("bits")) {
      bits = c.words.integer("bits");
    } else {
      throw ScenarioError("unknown recording check \"" + c.words.peek().text + "\"");
    }
  }
  std::string problems;
  int found = 0;
  std::error_code ignored;
  const std::filesystem::path folder = recordingFolder(c);
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (!entry.is_regular_file()) continue;
    ++found;
    // A file still being recorded has no header yet: only asked-for formats are read.
    if (!frames && !channels && !bits) continue;
    const std::string name = os::utf8FromPath(entry.path().filename());
    const std::optional<WaveInfo> wave = readWaveInfo(os::utf8FromPath(entry.path()));
    if (!wave) {
      problems += name + " is not a WAV file; ";
      continue;
    }
    if (frames && wave->frames != *frames) problems += name + " frames " + std::to_string(wave->frames) + "; ";
    if (channels && wave->channels != *channels) {
      problems += name + " channels " + std::to_string(wave->channels) + "; ";
    }
    if (bits && wave->bitsPerSample != *bits) problems += name + " bits " + std::to_string(wave->bitsPerSample) + "; ";
  }
  if (found != count) problems += std::to_string(found) + " files in " + os::utf8FromPath(folder);
  c.report(problems.empty(), c.line, problems);
}

}  // namespace

void configVerb(ScenarioContext& c) {
  const std::string name = c.words.text("variable");
  const Word value = c.words.take("value");
  c.words.finish();
  ConfigVars& vars = c.session.reaper().configVars();
  if (value.quoted) {
    vars.setText(name, value.text, kConfigTextCapacity);
  } else {
    vars.setValue<int>(name, static_cast<int>(parseNumber(value.text, "value")));
  }
}

void closeVerb(ScenarioContext& c) {
  c.words.expect("midi-editor");
  c.words.finish();
  c.session.reaper().actions().closeMidiEditor();
}

// expect no box: no message box was shown.
void expectNoBox(ScenarioContext& c) {
  c.words.finish();
  std::string shown;
  for (const Win32MessageBoxRecord& box : Win32RecordedMessageBoxes()) {
    shown += (shown.empty() ? "" : " | ") + box.caption + ": " + box.text;
  }
  c.report(shown.empty(), c.line, shown.empty() ? "" : "shown: " + shown);
}

// expect no memory-source: no take of any item in an open project plays a
// source that a plug-in made, such as a recording's copy before it is
// finished. Such a source lives only as long as the plug-in's module, even
// where it names the file it writes.
void expectNoMemorySource(ScenarioContext& c) {
  c.words.finish();
  std::string found;
  for (ReaProject* project : c.session.reaper().projects()) {
    for (Item* item : c.session.reaper().items(project)) {
      for (const std::unique_ptr<Take>& take : item->takes) {
        PCM_source* source = take->source();
        if (!source || isSimulatorSource(source)) continue;
        found += (found.empty() ? "" : "; ") + std::string("an item on \"") +
                 (item->track ? item->track->name : "") + "\" at " + formatValue(item->position());
      }
    }
  }
  c.report(found.empty(), c.line, found.empty() ? "" : "an in-memory source in " + found);
}

// expect transport playing|stopped: whether the current project's transport
// moves, as GetPlayStateEx tells it.
void expectTransport(ScenarioContext& c) {
  const std::string wanted = c.words.text("playing or stopped");
  c.words.finish();
  if (wanted != "playing" && wanted != "stopped") throw ScenarioError("expect transport playing|stopped");
  const bool playing = (c.session.reaper().playback().state & Playback::kPlaying) != 0;
  const bool ok = playing == (wanted == "playing");
  c.report(ok, c.line, ok ? "" : playing ? "actual playing" : "actual stopped");
}

void addRecordingChecks(std::map<std::string, ScenarioVerb>& checks) {
  checks["transport"] = expectTransport;
  checks["midi"] = expectMidi;
  checks["tempo"] = expectTempo;
  checks["take-name"] = expectTakeName;
  checks["midi-editor"] = expectMidiEditor;
  checks["config"] = expectConfig;
  checks["recordings"] = expectRecordings;
}

}  // namespace sim
