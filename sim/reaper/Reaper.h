// The simulated REAPER: a Host that loads plug-ins, the API they call, and
// the in-memory project model that answers it. Tests and the demo build a
// session through this class and read back what happened.
//
// One Reaper is active at a time (the API functions, plain C-style functions
// called by the plug-ins, find it through Reaper::active()). Everything is
// driven from the constructing thread, which is REAPER's main thread; audio
// runs on the host's audio thread in lockstep (processTrack).
//
//   sim::Reaper reaper;                                // one empty project, current
//   MediaTrack* bass = reaper.addTrack(reaper.currentProject(), "Bass");
//   int fx = reaper.addFx(bass, "GridlarkWorker");     // or "Gridlark Worker (Vessaloft)"
//   auto out = reaper.processTrack(bass, input);       // one block through the chains
//   reaper.console();                                  // what ShowConsoleMsg wrote
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "sim/host/AudioBuffer.h"
#include "sim/host/Host.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Checks.h"
#include "sim/reaper/Clock.h"
#include "sim/reaper/ConfigVars.h"
#include "sim/reaper/Docker.h"
#include "sim/reaper/Folders.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/ObjectRegistry.h"
#include "sim/reaper/TakeGuidIndex.h"
#include "sim/reaper/PluginCatalog.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/Registrations.h"
#include "sim/reaper/UndoHistory.h"
#include "sim/reaper/StandInFiles.h"
#include "sim/reaper/UndoLog.h"

namespace sim {

class ActionModel;
class TransportModel;

// What came out of a track's FX chains for one block.
struct TrackOutput {
  AudioBuffer<float> audio;
  std::vector<MidiOut> midi;
};

class Reaper {
 public:
  // Starts with one empty, unsaved project. Plug-ins are looked for in
  // `pluginFolder` (default: the build's plug-in folder).
  explicit Reaper(const std::string& pluginFolder = defaultPluginFolder());
  ~Reaper();
  Reaper(const Reaper&) = delete;
  Reaper& operator=(const Reaper&) = delete;

  // The running simulator; null when none.
  static Reaper* active() { return active_.load(std::memory_order_acquire); }
  // The active REAPER for the API functions plug-ins call; a call with none
  // running aborts with a message, as it can only be a test's mistake.
  // Inline, like the handle look-ups below: every API call starts here.
  [[gnu::always_inline]] static Reaper& running() {
    Reaper* reaper = active();
    if (!reaper) [[unlikely]] noneRunning();
    return *reaper;
  }
  static std::string defaultPluginFolder();

  Host& host() { return *host_; }
  ApiTable& api() { return api_; }
  // What REAPER answers when a plug-in asks for an API function by name.
  void* lookup(const char* name) const { return api_.lookup(name); }
  void withhold(const std::string& name) { api_.withhold(name); }
  bool knowsInfoName(std::string_view name) const { return api_.knowsInfoName(name); }

  // --- projects -----------------------------------------------------------
  // A new project tab; it becomes the current project.
  ReaProject* addProject(const std::string& fileName = "");
  void setCurrentProject(ReaProject* project);
  ReaProject* currentProject();
  // Closes the project's plug-ins; its pointer stops validating.
  void closeProject(ReaProject* project);
  std::vector<ReaProject*> projects();
  // The open project at a tab index; null out of range.
  ReaProject* projectAt(int index);
  // Null project handle means the current project, as in REAPER's API.
  Project* project(ReaProject* handle) {
    if (!handle) return projects_.empty() ? nullptr : projects_[current_].get();
    return findProject(handle);
  }

  // --- tracks -------------------------------------------------------------
  MediaTrack* addTrack(ReaProject* project, const std::string& name = "");
  // Clamped into 0..count, as REAPER does.
  MediaTrack* insertTrack(ReaProject* project, int index, const std::string& name = "");
  // Closes the track's plug-ins; its pointer stops validating and is never
  // given to another track of this session.
  void deleteTrack(MediaTrack* track);
  // The model behind a handle; null when the handle is not a live track.
  Track* track(MediaTrack* track);
  // UpdateTimeline: the arrange view shows every track's item positioning as
  // it is now.
  void updateTimeline();
  Project* projectOf(Track* track) { return track ? track->project : nullptr; }

  // --- items, takes and sources (ReaperItems.cpp) ---------------------------
  // A new item on the track. With a source it gets one take playing it (the
  // take adopts the source); without, it has no take.
  MediaItem* addItem(MediaTrack* track, double position, double length, std::unique_ptr<PCM_source> source = nullptr);
  // A further take; it becomes the active one.
  MediaItem_Take* addTake(MediaItem* item, std::unique_ptr<PCM_source> source);
  // Takes the item off its track; its pointer stops validating and is never
  // given to another item of this session.
  void deleteItem(MediaItem* item);
  // What REAPER does with a track's items when it sets the track's state
  // from text (a track chunk, a project opened, a track put back by undo), in
  // two steps, so that a caller can do whatever else may fail in between.
  // First, new items (not yet on the track) from the "<ITEM" texts, with the
  // GUIDs they name; none, with `error` set, when a text cannot be read.
  std::optional<std::vector<std::unique_ptr<Item>>> itemsFromChunks(Track& track,
                                                                     const std::vector<std::string>& itemChunks,
                                                                     std::string& error);
  // Then every item of the track goes, as deleteItem takes it, and the new
  // ones, with new handles, take their place.
  void replaceTrackItems(Track& track, std::vector<std::unique_ptr<Item>> items);
  void selectItem(MediaItem* item, bool selected = true);
  // Selects the track alone (null: no track selected).
  void selectOnlyTrack(MediaTrack* track);
  // Moves the item to another track of its project; false otherwise.
  bool moveItem(MediaItem* item, MediaTrack* destination);
  // The models behind handles; null when the handle is not a live one.
  // An item is live while it lies on a live track (a deleted item has none);
  // a take while its item is live. Only the handle needs the registry: the
  // track, item and project objects behind a registered one are never freed
  // while the simulator runs (deleted ones are retired), so they are read
  // directly.
  [[gnu::always_inline]] Item* item(MediaItem* handle) {
    if (!ObjectRegistry<Item>::contains(handle)) return nullptr;
    Item* candidate = reinterpret_cast<Item*>(handle);
    return isLive(candidate) ? candidate : nullptr;
  }
  [[gnu::always_inline]] Take* take(MediaItem_Take* handle) {
    if (!ObjectRegistry<Take>::contains(handle)) return nullptr;
    return liveTake(reinterpret_cast<Take*>(handle));
  }
  // A take object known to exist, when it is live.
  static Take* liveTake(Take* existing) { return isLive(existing->item) ? existing : nullptr; }
  Envelope* envelope(TrackEnvelope* envelope);
  // The project's items, track by track, each track's sorted by position.
  std::vector<Item*> items(ReaProject* project);
  // The first take of the project with the GUID; null for none.
  MediaItem_Take* takeByGuid(ReaProject* project, const GUID& guid);
  // Null project handle means the current project.
  Playback& playback(ReaProject* project = nullptr);

  // --- FX -----------------------------------------------------------------
  // Inserts a plug-in (effect name as REAPER shows it, or file name) at the
  // end of the chain, or at `position`; answers its REAPER FX index (with
  // the input-chain flag when `input`). Throws LoadError when no such
  // plug-in exists.
  int addFx(MediaTrack* track, const std::string& name, bool input = false, int position = -1);
  // TrackFX_AddByName: an FX of the chain matching `name` (shown name with or
  // without "VST: ", effect name, or file name with or without extension,
  // ignoring letter case) for instantiate 0 and 1; a new instance at the end
  // for 1 (none found) and -1, at position -1000 - instantiate (clamped) for
  // values <= -1000. Answers the index within the chain, -1 for none.
  int addFxByName(MediaTrack* track, const std::string& name, bool input, int instantiate);
  // Removes the FX at a REAPER FX index; the host closes the instance.
  void removeFx(MediaTrack* track, int fx);
  Plugin* fxPlugin(MediaTrack* track, int fx);
  Fx* fx(MediaTrack* track, int fx);
  // Gives the FX parameter an automation envelope (or takes it away).
  void setParamAutomated(MediaTrack* track, int fx, int param, bool automated);

  // --- state chunks -------------------------------------------------------
  std::string trackChunk(MediaTrack* track);
  // Applies a chunk as SetTrackStateChunk does: FX whose FXID survives keep
  // their instance (in the new order), new ones are loaded, removed ones are
  // closed; the track's items are made anew from the chunk's "<ITEM" blocks
  // (itemsFromChunks, replaceTrackItems). False, and nothing changed, for malformed text or
  // an FX that cannot be loaded (`error` tells why).
  bool setTrackChunk(MediaTrack* track, const std::string& chunk, std::string* error = nullptr);

  // --- registry, console, settings, folders ----------------------------------
  Registrations& registrations() { return registrations_; }
  // REAPER's main thread: every registered control surface runs once, then
  // every plug-in whose editor is open in a floating FX window gets its idle
  // call (effEditIdle), as REAPER's message loop sends it.
  void runMainThread();
  // Runs an action through the plug-ins' "hookcommand" hooks; true when one
  // handled it.
  bool runAction(int commandId, int flag = 0);
  // The first answer other than -1 of the "toggleaction" hooks; -1 when none.
  int actionToggleState(int commandId);
  // time_precise; it moves only when told to.
  Clock& clock() { return clock_; }
  UndoLog& undo() { return undo_; }
  UndoHistory& undoHistory() { return undoHistory_; }
  // An edit the user makes in REAPER itself: REAPER makes its own undo
  // point for it in the current project, as a block of the plug-ins does.
  void makeUndoPoint(const std::string& title, int flags);
  // Ends the project's open undo block, recording the point it made in the
  // history; false when no block was open.
  bool endUndoBlock(ReaProject* project, const std::string& title, int flags);
  // What the plug-ins did that REAPER would take badly; empty when all is well.
  Checks& checks() { return checks_; }
  // The thread that made this REAPER is its main thread.
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
  ConfigVars& configVars() { return configVars_; }
  const std::string& console() const { return console_; }
  void appendConsole(const std::string& text) { console_ += text; }
  void clearConsole() { console_.clear(); }
  Folders& folders() { return folders_; }
  StandInFiles& standInFiles() { return standInFiles_; }
  PluginCatalog& catalog() { return catalog_; }

  // --- audio ---------------------------------------------------------------
  // One block through the track on the audio thread: the input-FX chain
  // first when the track is armed for recording, then the FX chain. The
  // track's channel count (I_NCHAN, at least 2) decides the buffers; input
  // channels beyond it are dropped, missing ones are silent. MIDI runs
  // through the chains with the audio.
  TrackOutput processTrack(MediaTrack* track, const AudioBuffer<float>& input, const std::vector<MidiOut>& midiIn = {});
  // While REAPER records, a track armed in record mode 7 (MIDI overdub) with
  // a MIDI input adds the MIDI that comes in to the MIDI item under the play
  // position, at its time in the item's source. An unmuted item that does
  // not loop grows with its source while the recording goes on past its end.
  void overdubMidi(Track& track, const std::vector<MidiOut>& midiIn, double blockSeconds);

  // --- transport and actions (TransportModel.h, ActionModel.h) -------------
  TransportModel& transport() { return *transport_; }
  ActionModel& actions() { return *actions_; }
  // GetGlobalAutomationOverride: -1 (off) or the mode every track uses.
  int globalAutomationOverride = -1;

  // --- docker and arrange view ------------------------------------------------
  Docker& docker() { return docker_; }
  // The arrange view's horizontal zoom in pixels per second.
  double arrangeZoom = 100.0;

  GUID newGuid() { return guids_.next(); }
  // Whether chunks carry the plug-ins' bank state ("vstfullstate" bit 0x80)
  // rather than their current program's state.
  bool fullPluginState() const;

 private:
  [[noreturn]] static void noneRunning();
  Project* findProject(ReaProject* handle) {
    for (auto& project : projects_) {
      if (reinterpret_cast<ReaProject*>(project.get()) == handle) return project.get();
    }
    return nullptr;
  }
  // Whether an existing item object lies on a track of an open project.
  static bool isLive(const Item* candidate) {
    return candidate->track && candidate->track->project && candidate->track->project->open;
  }
  // The master first, then the tracks in order.
  template <typename Visit>
  static void forEachTrack(Project& project, Visit visit) {
    visit(*project.master);
    for (auto& track : project.tracks) visit(*track);
  }
  std::unique_ptr<Fx> createFx(const PluginInfo& info);
  // Takes the item off its track for good: see deleteItem.
  void retireItem(Item& item);
  void applyFolders();
  // Take envelopes get room for points a plug-in inserts from the audio thread.
  void reserveEnvelopesAhead();
  void idleOpenEditors();
  bool guidInUse(const GUID& guid, const Fx* except);

  std::thread::id mainThread_ = std::this_thread::get_id();
  std::unique_ptr<Host> host_;
  Registrations registrations_;
  Clock clock_;
  UndoLog undo_;
  UndoHistory undoHistory_{*this};
  Checks checks_;
  ApiTable api_;
  ConfigVars configVars_;
  Folders folders_;
  StandInFiles standInFiles_;
  PluginCatalog catalog_;
  Docker docker_;
  GuidGenerator guids_;
  TakeGuidIndex takeGuids_;
  std::string console_;
  std::vector<std::unique_ptr<Project>> projects_;
  size_t current_ = 0;
  // Deleted tracks and closed projects stay allocated, so their addresses
  // never come back as live handles during the session.
  std::vector<std::unique_ptr<Track>> retiredTracks_;
  std::vector<std::unique_ptr<Project>> retiredProjects_;
  std::vector<std::unique_ptr<Item>> retiredItems_;
  // Last, so that they go first: the transport answers the host's time info.
  std::unique_ptr<TransportModel> transport_;
  std::unique_ptr<ActionModel> actions_;

  static inline std::atomic<Reaper*> active_{nullptr};
};

// Handles are the model objects' addresses.
inline MediaTrack* handleOf(Track* track) { return reinterpret_cast<MediaTrack*>(track); }
inline ReaProject* handleOf(Project* project) { return reinterpret_cast<ReaProject*>(project); }
inline MediaItem* handleOf(Item* item) { return reinterpret_cast<MediaItem*>(item); }
inline MediaItem_Take* handleOf(Take* take) { return reinterpret_cast<MediaItem_Take*>(take); }
inline TrackEnvelope* handleOf(Envelope* envelope) { return reinterpret_cast<TrackEnvelope*>(envelope); }

}  // namespace sim
