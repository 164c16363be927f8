/*
 * Runs the simulated REAPER: it keeps the open projects and their tracks, creates and removes FX,
 * reads and sets track chunks, and passes blocks of audio and MIDI through a track's FX. Callers
 * hold opaque handles, which are resolved to live objects, or to null, at the start of a call.
 * Plug-ins can call back into this class while they load or close, so positions in lists are
 * worked out after such calls. Deleted tracks and closed projects move to retired lists instead of
 * being destroyed at once, so an old handle can still be recognised as dead.
 */
#include "sim/reaper/Reaper.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "sim/host/VstEventList.h"
#include "sim/reaper/CoreModel.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ModelLock.h"
#include "sim/reaper/ModelledFunctions.h"
#include "sim/reaper/ObjectRegistry.h"
#include "sim/reaper/StateText.h"
#include "sim/reaper/TrackChunk.h"
#include "sim/reaper/TransportModel.h"

#ifndef GRIDLARK_SIM_REAPER_PLUGIN_DIR
// Fallback for a build that does not define the folder itself; being relative, it depends on the
// working directory.
#define GRIDLARK_SIM_REAPER_PLUGIN_DIR "plugins"
#endif

namespace sim {

namespace {

// An FX answers to any of five spellings, from the full display name down to the file stem. Empty
// spellings are skipped, so an FX without a file name does not match an empty name.
bool fxMatchesName(const Fx& fx, const std::string& name) {
  const PluginInfo& info = fx.info();
  for (const std::string& candidate :
       {info.displayName(), info.shortDisplayName(), info.effectName, info.fileName, info.fileStem()}) {
    if (!candidate.empty() && sameNameIgnoringCase(candidate, name)) return true;
  }
  return false;
}

}  // namespace

Reaper::Reaper(const std::string& pluginFolder)
    : host_(std::make_unique<Host>()), api_(registrations_), catalog_(*host_, pluginFolder) {
  Reaper* expected = nullptr;
  // Claims the single active slot atomically. When the claim fails, the throw leaves the slot with
  // the instance that holds it, because no destructor runs for an object whose constructor threw.
  if (!active_.compare_exchange_strong(expected, this)) {
    throw std::logic_error("simulated REAPER: only one Reaper may run at a time");
  }
  installModelledFunctions(api_);
  installCoreModel(*this);
  transport_ = std::make_unique<TransportModel>(*this);
  actions_ = std::make_unique<ActionModel>(*this);
  // Names are looked up in api_ at the time a plug-in asks. The lambda holds this, which is why
  // the destructor takes the resolver out again.
  host_->setApiResolver([this](const char* name) { return api_.lookup(name); });
  applyFolders();
  // There is a current project from the start; this comes last because the project takes its
  // sample rate from the host.
  addProject();
}

Reaper::~Reaper() {
  // Plug-ins may call REAPER while they close, so they close while the model
  // and this simulator are still whole.
  for (auto& project : projects_) {
    for (auto& track : project->tracks) track->closeAllFx();
    project->master->closeAllFx();
  }
  // By now the FX of the open projects are closed, so destroying the projects and the retired
  // objects no longer closes those plug-ins.
  projects_.clear();
  retiredTracks_.clear();
  retiredProjects_.clear();
  host_->setApiResolver(nullptr);
  host_->setParamListHook(nullptr);
  active_ = nullptr;
}

void Reaper::noneRunning() {
  std::fprintf(stderr, "simulated REAPER: an API function was called with no Reaper running\n");
  std::abort();
}

std::string Reaper::defaultPluginFolder() { return GRIDLARK_SIM_REAPER_PLUGIN_DIR; }

// ---------------------------------------------------------------- projects

ReaProject* Reaper::addProject(const std::string& fileName) {
  auto project = std::make_unique<Project>(guids_.next());
  project->fileName = fileName;
  project->timeMap.setSampleRate(host_->sampleRate());
  project->open = true;
  projects_.push_back(std::move(project));
  // A new project always becomes the current one.
  current_ = projects_.size() - 1;
  return handleOf(projects_.back().get());
}

void Reaper::setCurrentProject(ReaProject* handle) {
  for (size_t i = 0; i < projects_.size(); ++i) {
    // A handle that matches no open project leaves the current project as it was.
    if (handleOf(projects_[i].get()) == handle) current_ = i;
  }
}

ReaProject* Reaper::currentProject() { return projects_.empty() ? nullptr : handleOf(projects_[current_].get()); }

void Reaper::closeProject(ReaProject* handle) {
  Project* closing = findProject(handle);
  if (!closing) return;
  // The FX close while the project is still open, so track() still resolves its handles for a
  // plug-in that calls back.
  for (auto& track : closing->tracks) track->closeAllFx();
  closing->master->closeAllFx();
  // Looked up only after the FX have closed, since a plug-in's calls may have shifted the tabs.
  auto it = std::find_if(projects_.begin(), projects_.end(), [&](auto& p) { return p.get() == closing; });
  const size_t index = static_cast<size_t>(it - projects_.begin());
  closing->open = false;
  ++closing->takeLookupChanges;
  // The object outlives its tab, so its cleared open flag can still be read through the tracks
  // that point to it.
  retiredProjects_.push_back(std::move(*it));
  projects_.erase(it);
  // Keeps the same project current where possible. With three tabs and current_ 2, closing tab 0
  // gives 1, the same project; closing tab 2 also gives 1, its left neighbour. Closing the current
  // tab 0 keeps 0, now the next project. With no tab left the index is 0 and currentProject()
  // returns null.
  if (current_ > index || current_ >= projects_.size()) current_ = current_ > 0 ? current_ - 1 : 0;
}

std::vector<ReaProject*> Reaper::projects() {
  std::vector<ReaProject*> handles;
  for (auto& project : projects_) handles.push_back(handleOf(project.get()));
  return handles;
}

ReaProject* Reaper::projectAt(int index) {
  if (index < 0 || index >= static_cast<int>(projects_.size())) return nullptr;
  return handleOf(projects_[static_cast<size_t>(index)].get());
}

// ------------------------------------------------------------------ tracks

MediaTrack* Reaper::addTrack(ReaProject* project, const std::string& name) {
  Project* target = this->project(project);
  // The 0 for a missing project is never used as a position: insertTrack() throws for it.
  return insertTrack(project, target ? static_cast<int>(target->tracks.size()) : 0, name);
}

MediaTrack* Reaper::insertTrack(ReaProject* handle, int index, const std::string& name) {
  Project* target = project(handle);
  if (!target) throw std::logic_error("simulated REAPER: insertTrack into a project that is not open");
  auto track = std::make_unique<Track>(target, guids_.next(), false);
  track->name = name;
  // Out-of-range positions go to the nearest end: with three tracks, -1 becomes 0 and 99 becomes
  // 3.
  index = std::clamp(index, 0, static_cast<int>(target->tracks.size()));
  Track* raw = track.get();
  target->tracks.insert(target->tracks.begin() + index, std::move(track));
  return handleOf(raw);
}

void Reaper::deleteTrack(MediaTrack* handle) {
  Track* doomed = track(handle);
  // The master track is not in the tracks list and cannot be deleted; such a call is ignored, as
  // is a dead handle.
  if (!doomed || doomed->isMaster) return;
  doomed->closeAllFx();
  Project* owner = doomed->project;
  // The index must be taken after the FX have closed, because a closing plug-in may insert or
  // delete tracks.
  const int index = owner->indexOf(doomed);
  if (index < 0) return;  // a plug-in deleted it while closing
  retiredTracks_.push_back(std::move(owner->tracks[static_cast<size_t>(index)]));
  owner->tracks.erase(owner->tracks.begin() + index);
  // This is what makes the handle dead: track() returns null for a track without a project. The
  // owner was saved above because its counter is still needed.
  doomed->project = nullptr;
  ++owner->takeLookupChanges;
}

// A track stays registered after it is deleted (retired) and after its
// project closed; it is live while it belongs to an open project.
Track* Reaper::track(MediaTrack* handle) {
  // The registry compares the address only, so a stale or foreign handle is rejected before
  // anything is read through it.
  if (!ObjectRegistry<Track>::contains(handle)) return nullptr;
  Track* candidate = reinterpret_cast<Track*>(handle);
  return candidate->project && candidate->project->open ? candidate : nullptr;
}

void Reaper::updateTimeline() {
  for (auto& project : projects_) {
    if (!project->open) continue;
    // Copies each track's current I_FREEMODE into the value the timeline works with; until this
    // runs, or a chunk is set, the two may differ.
    forEachTrack(*project, [](Track& track) { track.timelineFreeMode = track.info.get("I_FREEMODE"); });
  }
}

// ---------------------------------------------------------------------- FX

std::unique_ptr<Fx> Reaper::createFx(const PluginInfo& found) {
  // Loading can throw, and nothing has been recorded or added to a chain by then. Callers either
  // pass the exception on or turn it into a failure result.
  std::unique_ptr<Plugin> plugin = Plugin::load(*host_, found.path);
  PluginInfo info = found;
  // What the instance says about itself replaces the names the catalog supplied, which may come
  // from a lookup by file name alone.
  info.effectName = plugin->effectName();
  info.vendor = plugin->vendorString();
  catalog_.remember(info);
  return std::make_unique<Fx>(std::move(plugin), info, guids_.next());
}

// Inserts a new instance even if the chain already has the plug-in, and throws where addFxByName()
// would return -1.
int Reaper::addFx(MediaTrack* handle, const std::string& name, bool input, int position) {
  Track* target = track(handle);
  if (!target) throw std::logic_error("simulated REAPER: addFx on a track that does not exist");
  std::optional<PluginInfo> info = catalog_.find(name);
  if (!info) throw LoadError(name, "no such plug-in in " + catalog_.folder());
  std::unique_ptr<Fx> fx = createFx(*info);
  FxChain& chain = target->chain(input);
  const int size = static_cast<int>(chain.size());
  // A negative position or one past the end appends: in a chain of two, both -1 and 5 give 2. The
  // size is read after createFx(), as the plug-in may change the chain while it loads.
  const int index = position < 0 || position > size ? size : position;
  chain.insert(chain.begin() + index, std::move(fx));
  return index + (input ? kInputFxFlag : 0);
}

int Reaper::addFxByName(MediaTrack* handle, const std::string& name, bool input, int instantiate) {
  Track* target = track(handle);
  if (!target || name.empty()) return -1;
  FxChain& chain = target->chain(input);
  // Zero only searches, a positive value searches and then creates, and a negative value creates
  // without searching.
  if (instantiate >= 0) {
    for (size_t i = 0; i < chain.size(); ++i) {
      if (fxMatchesName(*chain[i], name)) return static_cast<int>(i);
    }
    if (instantiate == 0) return -1;
  }
  std::optional<PluginInfo> info = catalog_.find(name);
  if (!info) return -1;
  std::unique_ptr<Fx> fx;
  try {
    fx = createFx(*info);
  } catch (const std::exception&) {
    return -1;
  }
  // The chain may have changed while the new instance started up. Changed
  // under the model's lock: audio blocks look up their plug-in's project in
  // the chains (the new instance started without it).
  std::lock_guard lock(modelLock());
  const int size = static_cast<int>(chain.size());
  // Values from -1000 down carry a position: -1000 inserts at 0 and -1002 at 2, limited to the
  // chain's size. Other values append.
  const int index = instantiate <= -1000 ? std::clamp(-instantiate - 1000, 0, size) : size;
  chain.insert(chain.begin() + index, std::move(fx));
  return index;
}

void Reaper::removeFx(MediaTrack* handle, int index) {
  Track* target = track(handle);
  if (!target || !target->fxAt(index)) return;
  FxChain& chain = target->chain(index >= kInputFxFlag);
  // Input FX are addressed with kInputFxFlag added, so kInputFxFlag + 1 means position 1 of the
  // input chain. fxAt() has already checked the index.
  const int position = index >= kInputFxFlag ? index - kInputFxFlag : index;
  std::unique_ptr<Fx> closing;
  {
    // Closed outside the model's lock: closing calls into the plug-in.
    std::lock_guard lock(modelLock());
    closing = std::move(chain[static_cast<size_t>(position)]);
    chain.erase(chain.begin() + position);
  }
  // The last owner goes here, after the lock is released and with the FX no longer in the chain.
  closing.reset();
}

Fx* Reaper::fx(MediaTrack* handle, int index) {
  Track* target = track(handle);
  return target ? target->fxAt(index) : nullptr;
}

Plugin* Reaper::fxPlugin(MediaTrack* handle, int index) {
  Fx* found = fx(handle, index);
  // Null also for an FX that exists but has no plug-in, such as one a chunk named and the catalog
  // could not find.
  return found && found->hasPlugin() ? &found->plugin() : nullptr;
}

void Reaper::setParamAutomated(MediaTrack* handle, int index, int param, bool automated) {
  Fx* found = fx(handle, index);
  if (!found) return;
  if (automated) {
    found->automatedParams.insert(param);
  } else {
    found->automatedParams.erase(param);
  }
}

// ------------------------------------------------------------ state chunks

bool Reaper::fullPluginState() const { return (configVars_.value<int>("vstfullstate") & 0x80) != 0; }

std::string Reaper::trackChunk(MediaTrack* handle) {
  Track* target = track(handle);
  return target ? renderTrackChunk(*target, fullPluginState()) : std::string();
}

// Searches both chains of every track, master included, in all open projects. Retired tracks and
// projects do not count, so their GUIDs are free again.
bool Reaper::guidInUse(const GUID& guid, const Fx* except) {
  for (auto& project : projects_) {
    std::vector<Track*> tracks{project->master.get()};
    for (auto& track : project->tracks) tracks.push_back(track.get());
    for (Track* track : tracks) {
      for (FxChain* chain : {&track->fx, &track->inputFx}) {
        for (auto& fx : *chain) {
          if (fx.get() != except && fx && sameGuid(fx->guid(), guid)) return true;
        }
      }
    }
  }
  return false;
}

// Works in two phases: parse and plan, where any failure returns false with the track's contents
// unchanged, then replace, which no longer reports errors. The error text is written only when
// errorOut is given.
bool Reaper::setTrackChunk(MediaTrack* handle, const std::string& chunk, std::string* errorOut) {
  std::string error;
  auto fail = [&](const std::string& why) {
    if (errorOut) *errorOut = why;
    return false;
  };
  Track* target = track(handle);
  if (!target) return fail("no such track");
  std::optional<ParsedTrack> parsed = parseTrackChunk(chunk, error);
  if (!parsed) return fail(error);
  // REAPER makes the track's items anew from the text: no handle of an item
  // or take of the track survives, whether the text changed it or not.
  std::optional<std::vector<std::unique_ptr<Item>>> items = itemsFromChunks(*target, parsed->items, error);
  if (!items) return fail(error);

  // First everything that can fail: find the instances to keep, load the new
  // ones. Nothing of the track changes until all of them are there.
  struct Planned {
    const ParsedFx* parsed;
    Fx* kept;
    std::unique_ptr<Fx> created;
  };
  std::vector<Fx*> existing;
  for (FxChain* chain : {&target->fx, &target->inputFx}) {
    for (auto& fx : *chain) existing.push_back(fx.get());
  }
  std::vector<Planned> plans[2];
  const std::vector<ParsedFx>* parsedChains[2] = {&parsed->fx, &parsed->inputFx};
  for (int c = 0; c < 2; ++c) {
    for (const ParsedFx& item : *parsedChains[c]) {
      Planned plan{&item, nullptr, nullptr};
      std::optional<PluginInfo> info;
      // Only VST2 blocks are looked up. Other kinds leave info empty and so end up as offline FX
      // below.
      if (item.isVst2()) {
        info = catalog_.byFileName(item.fileName);
        if (!info) info = catalog_.byEffectName(item.displayName);
      }
      // An instance is kept only when the chunk's FX id equals its GUID and the catalog knows the
      // plug-in. Both chains are searched, so an FX can move between the normal and the input
      // chain and stay the same instance.
      if (item.fxid && info) {
        auto keep = std::find_if(existing.begin(), existing.end(), [&](Fx* fx) {
          return fx && fx->hasPlugin() && sameGuid(fx->guid(), *item.fxid);
        });
        if (keep != existing.end()) {
          plan.kept = *keep;
          *keep = nullptr;  // kept once
        }
      }
      if (!plan.kept && !info) {
        // REAPER opens the track with an FX it has no plug-in for offline.
        plan.created = std::make_unique<Fx>(PluginInfo::offline(item.kind, item.displayName, item.fileName), newGuid(),
                                            item.text);
      } else if (!plan.kept) {
        try {
          plan.created = createFx(*info);
        } catch (const std::exception& e) {
          // Instances created so far are owned by the plans and go with them.
          return fail(e.what());
        }
      }
      plans[c].push_back(std::move(plan));
    }
  }

  // Then the new chains, in the new order; what is left of the old ones closes.
  FxChain oldChains[2] = {std::move(target->fx), std::move(target->inputFx)};
  target->fx.clear();
  target->inputFx.clear();
  std::vector<std::pair<Fx*, const ParsedFx*>> statesToLoad;
  for (int c = 0; c < 2; ++c) {
    FxChain& chain = target->chain(c == 1);
    for (Planned& plan : plans[c]) {
      std::unique_ptr<Fx> fx;
      if (plan.kept) {
        for (FxChain& old : oldChains) {
          for (auto& slot : old) {
            if (slot.get() == plan.kept) fx = std::move(slot);
          }
        }
      } else {
        fx = std::move(plan.created);
      }
      const ParsedFx& item = *plan.parsed;
      fx->enabled = !item.bypassed;
      // An FX without a plug-in is offline whatever its chunk says.
      fx->offline = item.offline || !fx->hasPlugin();
      fx->automatedParams = item.automatedParams;
      if (fx->hasPlugin()) fx->chunkLayout = item.layout;
      // A new instance takes the id from the text only if no FX in an open project has it. Setting
      // a copy of one track's chunk on a second track therefore gives the copies GUIDs of their
      // own, while a restored track gets its old ones back.
      if (!plan.kept && item.fxid && !guidInUse(*item.fxid, nullptr)) fx->guid() = *item.fxid;
      // States are loaded only after the name, values and items are in place, as a plug-in may
      // look at the track while it takes its state. Moving the unique_ptr into the chain does not
      // move the Fx, so the pointer remains good.
      statesToLoad.emplace_back(fx.get(), &item);
      chain.push_back(std::move(fx));
    }
  }

  if (parsed->name) target->name = *parsed->name;
  if (parsed->trackId) target->guid = *parsed->trackId;
  for (const auto& [name, value] : parsed->infoValues) {
    target->info.set(name, value);
    // Runs after each value is stored, so the free mode is followed in the order the chunk gives
    // its values.
    target->info.followFreeMode(name);
  }
  target->timelineFreeMode = target->info.get("I_FREEMODE");
  target->lanePlays.setMask(parsed->lanesPlaying);
  target->extraLines = parsed->extraLines;
  target->chunkOpening = parsed->opening;
  target->fxChainLines = parsed->chainLines.lines;
  target->inputFxChainLines = parsed->inputChainLines.lines;
  replaceTrackItems(*target, std::move(*items));

  for (auto& [fx, item] : statesToLoad) {
    if (item->stateText.empty()) continue;
    // A plug-in whose current state encodes to the same text is not handed it again; text that
    // does not decode is passed over.
    if (item->stateText == base64Encode(fx->saveState(fullPluginState()))) continue;
    std::vector<uint8_t> state;
    if (base64Decode(item->stateText, state)) fx->loadState(state);
  }
  // Instances the new chunk did not keep are destroyed here, after the new chains are complete and
  // their states loaded.
  for (FxChain& old : oldChains) old.clear();
  return true;
}

// ------------------------------------------------------------------- audio

namespace {

// Runs the FX in chain order, each working in place on the buffer and on the MIDI its predecessors
// left. A bypassed or offline FX is skipped and passes both on unchanged.
void runChain(FxChain& chain, AudioBuffer<float>& buffer, std::vector<MidiOut>& midi) {
  const int frames = buffer.frames();
  for (size_t i = 0; i < chain.size(); ++i) {
    Fx& fx = *chain[i];
    if (!fx.enabled || fx.offline || !fx.hasPlugin()) continue;
    Plugin& plugin = fx.plugin();
    // A plug-in may have more pins than the track has channels. With two inputs, four outputs and
    // a stereo buffer there are four pins: 0 and 1 use the buffer, 2 and 3 use scratch, whose
    // contents are dropped after this FX.
    const int pins = std::max({plugin.numInputs(), plugin.numOutputs(), buffer.channels()});
    AudioBuffer<float> scratch(pins, frames);
    std::vector<float*> channels(static_cast<size_t>(pins));
    for (int c = 0; c < pins; ++c)
      channels[static_cast<size_t>(c)] = c < buffer.channels() ? buffer.channel(c) : scratch.channel(c);

    // The log keeps earlier output, so the count before the call marks where this block's messages
    // begin: with 5 before and 8 after, the last 3 are new.
    const size_t sentBefore = plugin.log().midiOut.size();
    if (!midi.empty()) {
      VstEventList events;
      for (const MidiOut& m : midi) events.addMidi(m.offset, m.status, m.data1, m.data2);
      // Events go in before the audio call, so the plug-in has them when it processes the same
      // block.
      plugin.sendEvents(events);
    }
    plugin.processFloat(channels.data(), channels.data(), frames);
    if (fx.sendsMidi()) {
      const std::vector<MidiOut> sent = plugin.log().midiOut;
      // The output of an FX that sends MIDI replaces the incoming messages, even when it sent
      // nothing this block. The min() keeps the start inside the log should it have become
      // shorter.
      midi.assign(sent.begin() + static_cast<long>(std::min(sentBefore, sent.size())), sent.end());
    }
  }
}

}  // namespace

TrackOutput Reaper::processTrack(MediaTrack* handle, const AudioBuffer<float>& input,
                                 const std::vector<MidiOut>& midiIn) {
  Track* target = track(handle);
  if (!target) throw std::logic_error("simulated REAPER: processTrack on a track that does not exist");
  const int channels = target->channelCount();
  TrackOutput output{AudioBuffer<float>(channels, input.frames()), midiIn};
  // Copies the channels both sides have; input channels beyond the track's count are dropped.
  for (int c = 0; c < channels && c < input.channels(); ++c) {
    std::copy(input.channel(c), input.channel(c) + input.frames(), output.audio.channel(c));
  }
  host_->audioThread().run([&] {
    // Input FX run only while the track is armed for recording, and their result feeds the normal
    // chain.
    if (target->info.getInt("I_RECARM") != 0) runChain(target->inputFx, output.audio, output.midi);
    runChain(target->fx, output.audio, output.midi);
  });
  // Overdubbing gets the MIDI as it came in, not what the FX made of it.
  overdubMidi(*target, midiIn, input.frames() / host_->sampleRate());
  return output;
}

// Writes incoming MIDI into an existing item under the play position. It does so only while the
// project records and the track is armed, in overdub mode and set to a MIDI input.
void Reaper::overdubMidi(Track& target, const std::vector<MidiOut>& midiIn, double blockSeconds) {
  constexpr int kMidiOverdubMode = 7;
  constexpr int kFirstMidiInput = 4096;
  constexpr double kEpsilon = 1e-9;
  Project* project = target.project;
  if (!project || (project->playback.state & Playback::kRecording) == 0) return;
  if (target.info.getInt("I_RECARM") == 0 || target.info.getInt("I_RECMODE") != kMidiOverdubMode ||
      target.info.getInt("I_RECINPUT") < kFirstMidiInput) {
    return;
  }
  const double blockStart = project->playback.playPosition;
  const double blockEnd = blockStart + blockSeconds;
  for (auto& owned : target.items) {
    Item& item = *owned;
    const double start = item.position();
    const double end = start + item.info.get("D_LENGTH");
    Take* take = item.activeTake();
    PCM_source* source = take ? take->source() : nullptr;
    // The end is included here so that an item ending exactly at the block's start can still grow;
    // items that cannot grow are sorted out below.
    if (blockStart < start || blockStart > end + kEpsilon ) continue;
    MediaSource* midi = simulatorMediaSource(source);
    if (!midi || std::strcmp(midi->GetType(), "MIDI") != 0) continue;
    const bool loops = item.info.get("B_LOOPSRC") != 0.0 && midi->GetLength() > 0.0;
    // A looping item repeats its source instead of growing, and a muted one keeps its length.
    const bool growing = !loops && item.info.get("B_MUTE") == 0.0;
    // Only a growing item goes on at its end.
    if (blockStart >= end - kEpsilon && !growing) continue;
    if (growing && blockEnd > end) {
      // Item and source grow to the block's end: an item from 8 s to 10 s with a block ending at
      // 10.5 s becomes 2.5 s long. A source that is already longer keeps its length.
      midi->setLength(std::max(midi->GetLength(), blockEnd - start));
      item.info.set("D_LENGTH", blockEnd - start);
    }
    for (const MidiOut& message : midiIn) {
      // Block offsets are in samples, event times in seconds from the item's start. At 48000 Hz,
      // offset 4800 in a block at 10 s, in an item at 8 s, gives 2.1; a looped source of 2 s folds
      // that to 0.1.
      double time = blockStart + message.offset / host_->sampleRate() - start;
      if (loops) time = std::fmod(time, midi->GetLength());
      midi->addMidiEvent({time, {message.status, message.data1, message.data2}});
    }
    // The first item that qualifies takes all messages of the block, so overlapping items do not
    // both receive them.
    return;
  }
}

// ----------------------------------------------------------------- folders

void Reaper::applyFolders() {}

}  // namespace sim
