/*
 * Runs action commands on the simulated project. A command reaches run directly or from a key
 * through translateKey; hooks are offered it first, and a native action from the table filled by
 * the constructor follows if no hook took it and the project exists. Native actions work through
 * reaper_, which holds the items, tracks, transport and undo history, while time selections,
 * bindings and logs are kept in the model. Media insertion and UI refresh counting are called
 * directly and bypass run and its log.
 */
#include "sim/reaper/ActionModel.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"
#include "sim/reaper/WaveFile.h"

namespace sim {

namespace {

// GetSetRepeat: any value above 1 toggles.
constexpr int kToggle = 2;

bool isMidiTake(Take* take) {
  PCM_source* source = take ? take->source() : nullptr;
  // The order matters: GetType is called only once the source is known to be non-null and the
  // simulator's own.
  return source && isSimulatorSource(source) && std::strcmp(source->GetType(), "MIDI") == 0;
}

double itemEnd(const Item& item) { return item.position() + item.info.get("D_LENGTH"); }

// `extension` must be lower case and without the dot: "Take.WAV" matches "wav", and a path without
// a dot matches nothing.
bool isExtension(const std::string& path, const char* extension) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string found = path.substr(dot + 1);
  std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return std::tolower(c); });
  return found == extension;
}

bool isNoteOff(const RecordedMidiEvent& event) {
  // The mask drops the channel, so 0x93 counts as 0x90; a note-on with velocity 0 is a note-off by
  // MIDI convention.
  const int kind = event.bytes[0] & 0xf0;
  return kind == 0x80 || (kind == 0x90 && event.bytes[2] == 0);
}

// The MIDI a glued item played, at its time in the glued item that starts
// at `start`: a looped item plays its source's events once per cycle. A
// note-off at the item's start ends a note that ended before it: REAPER
// drops it.
void copyPlayedMidi(Item& item, double start, MediaSource& glued) {
  Take* take = item.activeTake();
  // The casts are unchecked and rest on isMidiTake having accepted the take.
  auto* source = isMidiTake(take) ? static_cast<MediaSource*>(static_cast<SourceBase*>(take->source())) : nullptr;
  if (!source) return;
  const double length = source->GetLength();
  const double offset = take->info.get("D_STARTOFFS");
  // A missing or non-positive rate counts as 1, which keeps the division below valid.
  const double rate = take->info.get("D_PLAYRATE") > 0.0 ? take->info.get("D_PLAYRATE") : 1.0;
  const double itemLength = item.info.get("D_LENGTH");
  const bool loops = item.info.get("B_LOOPSRC") != 0.0 && length > 0.0;
  for (const RecordedMidiEvent& event : source->midiEvents()) {
    // Starts at the last cycle that puts the event at or before the item's start. With offset 2.5,
    // event time 1 and length 2, the cycle is floor(0.75) = 0, giving -1.5, which is skipped;
    // cycle 1 gives 0.5 at rate 1. An unlooped item tries cycle 0 alone.
    for (int cycle = loops ? static_cast<int>(std::floor((offset - event.time) / length)) : 0;; ++cycle) {
      const double time = (event.time + cycle * length - offset) / rate;
      // This ends the loop for a looped source: its positive length makes the time grow with each
      // cycle.
      if (time >= itemLength) break;
      if (time >= 0.0 && !(time == 0.0 && isNoteOff(event))) {
        glued.addMidiEvent({item.position() - start + time, {event.bytes[0], event.bytes[1], event.bytes[2]}});
      }
      if (!loops) break;
    }
  }
}

}  // namespace

// The actions capture `this`, so the model has to stay at the same address while they can be
// called.
ActionModel::ActionModel(Reaper& reaper) : reaper_(reaper) {
  setNativeAction(kSetTimeSelectionToItems, [this](Project& project) { setTimeSelectionToItems(project); });
  setNativeAction(kRemoveTimeSelection,
                  [this](Project& project) { setTimeSelection(handleOf(&project), 0.0, 0.0); });
  setNativeAction(kGlueItems, [this](Project& project) { glueItems(project); });
  setNativeAction(kToggleRepeat,
                  [this](Project& project) { reaper_.transport().getSetRepeat(handleOf(&project), kToggle); });
  setNativeAction(kOpenInMidiEditor, [this](Project& project) { openMidiEditor(project); });
  setNativeAction(kOpenInExternalEditor, [this](Project& project) { openMidiEditor(project); });
  setNativeAction(kUndo, [this](Project& project) { reaper_.undoHistory().undo(project); });
  setNativeAction(kRedo, [this](Project& project) { reaper_.undoHistory().redo(project); });
  setNativeAction(kPlayStop, [this](Project& project) { playOrStop(project); });
  setNativeAction(kStop, [this](Project& project) { reaper_.transport().stop(handleOf(&project)); });
  bindKey(' ', 0, kPlayStop);
  setMouseModifier("MM_CTX_ITEM", 2, "2");
  setMouseModifier("MM_CTX_ITEM", 7, "39");
}

// ---------------------------------------------------------------- transport

// Stopped, it plays; playing, recording or paused, it stops.
void ActionModel::playOrStop(Project& project) {
  TransportModel& transport = reaper_.transport();
  if (project.playback.state == 0) {
    transport.play(handleOf(&project));
  } else {
    transport.stop(handleOf(&project));
  }
}

// ------------------------------------------------------------- MIDI editor

void ActionModel::openMidiEditor(Project& project) {
  for (Item* item : reaper_.items(handleOf(&project))) {
    // The first selected item decides: if its active take is not MIDI, later items are not tried
    // and the editor keeps its earlier take.
    if (!item->selected()) continue;
    if (isMidiTake(item->activeTake())) midiEditorTake_ = handleOf(item->activeTake());
    return;
  }
}

MediaItem_Take* ActionModel::midiEditorTake() {
  // The take may have been deleted since, by a glue for instance, so a handle that no longer
  // resolves is dropped before it is returned.
  if (midiEditorTake_ && !reaper_.take(midiEditorTake_)) midiEditorTake_ = nullptr;
  return midiEditorTake_;
}

void ActionModel::setMouseModifier(const std::string& context, int modifiers, const std::string& action) {
  mouseModifiers_[{context, modifiers}] = action;
}

std::string ActionModel::mouseModifier(const std::string& context, int modifiers) const {
  auto found = mouseModifiers_.find({context, modifiers});
  return found == mouseModifiers_.end() ? std::string() : found->second;
}

void ActionModel::bindKey(int virtualKey, int modifiers, int command) {
  keymap_[{virtualKey, modifiers}] = command;
}

int ActionModel::translateKey(int virtualKey, int modifiers, ReaProject* project) {
  auto binding = keymap_.find({virtualKey, modifiers});
  const int command = binding == keymap_.end() ? 0 : binding->second;
  // Unbound keys are logged as well, with command 0, before the early return.
  keyLog_.push_back(KeyRecord{virtualKey, modifiers, command});
  if (command == 0) return 0;
  run(command, 0, project);
  // A bound key counts as handled even if run found neither a hook nor a native action for its
  // command.
  return 1;
}

void ActionModel::run(int command, int flag, ReaProject* handle) {
  Project* project = reaper_.project(handle);
  // The record is found again by index, because nested runs may append to log_ before the hook
  // returns.
  const size_t index = log_.size();
  log_.push_back(ActionRecord{command, flag, project ? handleOf(project) : handle, false, false});
  // A hook may run further actions, which log after this one.
  const bool hooked = reaper_.runAction(command, flag);
  log_[index].handledByHook = hooked;
  // A hook that takes the command replaces the native action, and the record's `modelled` stays
  // false.
  if (hooked || !project) return;
  auto native = native_.find(command);
  if (native == native_.end()) return;
  log_[index].modelled = true;
  native->second(*project);
}

std::vector<int> ActionModel::modelledCommands() const {
  std::vector<int> commands;
  for (const auto& [command, action] : native_) commands.push_back(command);
  return commands;
}

bool ActionModel::knows(int command) const {
  return isModelled(command) || reaper_.registrations().isCommandId(command);
}

int ActionModel::commandOf(const std::string& nameOrNumber) const {
  // all_of is true for an empty string, so without this check std::stoi would throw
  // invalid_argument, which is not caught below.
  if (nameOrNumber.empty()) return 0;
  if (std::all_of(nameOrNumber.begin(), nameOrNumber.end(), [](unsigned char c) { return std::isdigit(c); })) {
    try {
      return std::stoi(nameOrNumber);
    } catch (const std::out_of_range&) {
      // A number too large for int yields 0, the same answer as an empty name.
      return 0;
    }
  }
  return reaper_.registrations().commandId(nameOrNumber);
}

// --------------------------------------------------------- time selection

bool ActionModel::timeSelection(ReaProject* handle, double* start, double* end) {
  Project* project = reaper_.project(handle);
  // operator[] adds an empty range for a project seen for the first time, so this query can change
  // the map.
  const Range range = project ? timeSelections_[project] : Range{};
  if (start) *start = range.start;
  if (end) *end = range.end;
  return range.end > range.start;
}

void ActionModel::setTimeSelection(ReaProject* handle, double start, double end) {
  Project* project = reaper_.project(handle);
  if (!project) return;
  // An end at or before the start clears the stored selection, which is how the remove action's 0,
  // 0 works. The transport gets the arguments as given.
  timeSelections_[project] = end > start ? Range{start, end} : Range{};
  reaper_.transport().setLoopRange(handleOf(project), start, end);
}

void ActionModel::setTimeSelectionToItems(Project& project) {
  double start = std::numeric_limits<double>::infinity();
  double end = -std::numeric_limits<double>::infinity();
  for (Item* item : reaper_.items(handleOf(&project))) {
    if (!item->selected()) continue;
    start = std::min(start, item->position());
    end = std::max(end, itemEnd(*item));
  }
  // With nothing selected, start is still +infinity and end -infinity, so the test fails and the
  // present selection stays. Selected items that span no time leave it alone too.
  if (end > start) setTimeSelection(handleOf(&project), start, end);
}

// -------------------------------------------------------------------- glue

void ActionModel::glueItems(Project& project) {
  // Each track with selected items is glued separately into one new item of its own.
  for (auto& trackOwner : project.tracks) {
    Track* track = trackOwner.get();
    // Gathered first, so that track->items is not being iterated when the originals are deleted.
    std::vector<Item*> glued;
    for (auto& item : track->items) {
      if (item->selected()) glued.push_back(item.get());
    }
    if (glued.empty()) continue;
    // The earliest item comes first, and its active take names the result.
    std::sort(glued.begin(), glued.end(), [](Item* a, Item* b) { return a->position() < b->position(); });

    double start = glued.front()->position();
    double end = itemEnd(*glued.front());
    bool allMidi = true;
    for (Item* item : glued) {
      start = std::min(start, item->position());
      // The last item to start need not end last: items at 0 to 10 and 2 to 4 give an end of 10.
      end = std::max(end, itemEnd(*item));
      // A single item that is not MIDI turns the whole glue into audio.
      allMidi = allMidi && isMidiTake(item->activeTake());
    }
    Take* first = glued.front()->activeTake();
    const std::string name = first ? first->name : std::string();
    // The counter is shared by all tracks: if two files were glued before, a track named Drums
    // with MIDI items gets "Drums-glued-3.mid".
    const std::string file = (track->name.empty() ? "glued" : track->name) + "-glued-" + std::to_string(++gluedFiles_) +
                             (allMidi ? ".mid" : ".wav");
    std::unique_ptr<PCM_source> source = allMidi ? midiSource(end - start) : audioSource(end - start, file);
    if (allMidi) {
      // Must come before the deletion below, as the events are read from the original items'
      // takes.
      for (Item* item : glued) copyPlayedMidi(*item, start, *static_cast<MediaSource*>(source.get()));
    }

    // The pointers in `glued` are not to be used after this loop; the name was copied earlier for
    // that reason.
    for (Item* item : glued) reaper_.deleteItem(handleOf(item));
    MediaItem* result = reaper_.addItem(handleOf(track), start, end - start, std::move(source));
    Item* model = reaper_.item(result);
    if (Take* take = model->activeTake()) take->name = name.empty() ? "glued" : name + "-glued";
    model->setSelected(true);
  }
}

// ------------------------------------------------------------ insert media

int ActionModel::insertMedia(const std::string& file, int mode) {
  Project* project = reaper_.project(nullptr);
  if (!project || !isExtension(file, "wav")) return 0;
  // The file is read before a track is chosen, so one that cannot be read does not leave an empty
  // new track behind.
  const std::optional<WaveInfo> wave = readWaveInfo(file);
  if (!wave) return 0;

  Track* target = nullptr;
  // Only the two lowest bits choose the target: mode 5 gives 1 and adds a track, just as mode 1
  // does.
  switch (mode & 3) {
    case 0:
      for (auto& track : project->tracks) {
        // The first selected track wins; with none selected the insertion is refused with 0.
        if (!target && track->info.get("I_SELECTED") != 0.0) target = track.get();
      }
      break;
    case 1:
      target = reaper_.track(reaper_.addTrack(handleOf(project)));
      break;
    default:
      return 0;  // adding takes to items is not modelled
  }
  if (!target) return 0;

  // Deselecting waits until nothing can be refused any more, so a failed insertion keeps the
  // user's selection.
  for (Item* item : reaper_.items(handleOf(project))) item->setSelected(false);
  const double position = project->playback.editCursor;
  auto source = std::make_unique<MediaSource>("WAVE", wave->seconds(), file, wave->channels, wave->sampleRate);
  MediaItem* inserted = reaper_.addItem(handleOf(target), position, wave->seconds(), std::move(source));
  reaper_.item(inserted)->setSelected(true);
  return 1;
}

// -------------------------------------------------------------- UI refresh

void ActionModel::preventUiRefresh(int count) {
  // Calls nest by adding up. For +1, -1, -1 the total reaches -1, which is reported as a failed
  // check and reset to 0, so that the next balanced pair is not reported as well.
  uiRefreshPrevention_ += count;
  if (uiRefreshPrevention_ < 0) {
    reaper_.checks().fail("PreventUIRefresh released more often than it was taken");
    uiRefreshPrevention_ = 0;
  }
}

}  // namespace sim
