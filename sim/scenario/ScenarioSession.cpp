/*
 * Keeps the simulator a scenario runs against and turns the scenario's names for tracks, items and
 * plug-in instances into live objects. The simulator is built on first use, together with the slot
 * reader that refers to it. Three maps hold raw handles and pointers that the simulator owns, so
 * lookups of tracks, items and fx indexes check against it before they hand one out, and throw
 * ScenarioError when the object is gone. Item names additionally follow an item's GUID when its
 * handle changes.
 */
#include "sim/scenario/ScenarioSession.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "sim/driver/SystemCalls.h"
#include "sim/host/Editor.h"
#include "sim/reaper/Fx.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/TransportModel.h"
#include "sim/scenario/OutputFolder.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

std::filesystem::path freshFolder() {
  // The process ID separates sessions of different processes, and the atomic counter separates
  // sessions within one, even when several threads create them.
  static std::atomic<int> counter{0};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("gridlark-sim-" + std::to_string(os::processId()) + "-" + std::to_string(counter++));
  // A process ID can come round again, so a folder left under the same name is emptied before use.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

ScenarioSession::ScenarioSession(const std::string& pluginFolder)
    : pluginFolder_(pluginFolder), files_(freshFolder()), output_(defaultOutputFolder()) {}

ScenarioSession::~ScenarioSession() {
  slots_.reset();
  reaper_.reset();  // the plug-ins (their windows first) close before their files go
  // With an error code, remove_all reports a file it cannot delete instead of throwing, which
  // would end the program in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(files_, ignored);
}

Reaper& ScenarioSession::reaper() {
  if (!reaper_) newProject(ProjectSettings{});
  return *reaper_;
}

void ScenarioSession::newProject(const ProjectSettings& settings) {
  ReaProject* project = nullptr;
  if (!reaper_) {
    reaper_ = std::make_unique<Reaper>(pluginFolder_);
    reaper_->transport().takeClocks();  // a scenario's time is the time it advances
    // The first call takes the project a new simulator already has; only later calls add one.
    project = reaper_->currentProject();
    // From the start: what the slots hold depends on instances removed since.
    slots_.emplace(*reaper_);
  } else {
    project = reaper_->addProject();
  }
  // One audio device serves every project: its settings reach plug-ins
  // loaded from now on.
  reaper_->host().setSampleRate(settings.sampleRate);
  reaper_->host().setBlockSize(settings.blockSize);
  reaper_->transport().setMainRate(settings.mainRate);
  TimeMap& map = reaper_->project(project)->timeMap;
  map.setSampleRate(settings.sampleRate);
  map.setProjectTempo(settings.tempo);
  map.setProjectTimeSignature(settings.numerator, settings.denominator);
}

SlotReader& ScenarioSession::slots() {
  if (!slots_) slots_.emplace(reaper());
  return *slots_;
}

void ScenarioSession::requireNewName(const std::string& kind, const std::string& name, bool taken) {
  if (name.empty()) throw ScenarioError(kind + " names must not be empty");
  if (taken) throw ScenarioError(kind + " \"" + name + "\" exists already");
}

void ScenarioSession::nameTrack(const std::string& name, MediaTrack* track) {
  requireNewName("track", name, tracks_.count(name) != 0);
  tracks_[name] = track;
}

MediaTrack* ScenarioSession::track(const std::string& name) {
  auto it = tracks_.find(name);
  // A name can outlive its track, so a handle the simulator no longer resolves counts as unknown
  // too.
  if (it == tracks_.end() || !reaper().track(it->second)) throw ScenarioError("unknown track \"" + name + "\"");
  return it->second;
}

void ScenarioSession::forgetTrack(const std::string& name) {
  // Read before the erase, because the fx names on this track are found by comparing handles.
  MediaTrack* gone = tracks_[name];
  tracks_.erase(name);
  std::erase_if(fx_, [&](const auto& entry) { return entry.second.track == gone; });
}

void ScenarioSession::nameItem(const std::string& id, MediaItem* item) {
  // An ID may be given again once its item is gone. The count test comes first so that items_[id]
  // does not insert an entry for a new ID.
  requireNewName("item", id, items_.count(id) != 0 && reaper().item(followed(items_[id])) != nullptr);
  const Item* model = reaper().item(item);
  // A handle without a model gets a zero GUID, which followed() takes as nothing to search for.
  items_[id] = NamedItem{item, model ? model->guid : GUID{}};
}

// A name stays with its item when REAPER makes the item anew (a track's
// state set from text): the live item with its GUID, once the old handle
// is gone.
MediaItem* ScenarioSession::followed(NamedItem& named) {
  // A live handle wins, so the search through all projects runs only after the item was made anew.
  // The handle found is stored for the next lookup; without a match the stale one is returned, and
  // callers test it.
  if (reaper().item(named.handle) || sameGuid(named.guid, GUID{})) return named.handle;
  for (ReaProject* project : reaper().projects()) {
    for (Item* candidate : reaper().items(project)) {
      if (sameGuid(candidate->guid, named.guid)) return named.handle = handleOf(candidate);
    }
  }
  return named.handle;
}

MediaItem* ScenarioSession::itemHandle(const std::string& id) {
  auto it = items_.find(id);
  if (it != items_.end()) return followed(it->second);
  // Given names are tried first, then the last '#' splits the reference, so the track name may
  // itself contain one. "Lead#2" looks up track "Lead" and returns onTrack[1], or null if it has a
  // single item.
  const size_t hash = id.rfind('#');
  if (hash != std::string::npos && hash > 0) {
    const std::string number = id.substr(hash + 1);
    // At most five digits reach std::stoi, so it cannot overflow. Anything else becomes 0 and is
    // refused below, as is "Lead#0".
    const bool digits = !number.empty() && number.size() < 6 &&
                        std::all_of(number.begin(), number.end(), [](char d) { return d >= '0' && d <= '9'; });
    const int position = digits ? std::stoi(number) : 0;
    if (position < 1) throw ScenarioError("\"" + id + "\": items on a track count from 1");
    const std::vector<MediaItem*> onTrack = itemsOn(track(id.substr(0, hash)));
    return position <= static_cast<int>(onTrack.size()) ? onTrack[static_cast<size_t>(position - 1)] : nullptr;
  }
  throw ScenarioError("unknown item \"" + id + "\"");
}

std::vector<MediaItem*> ScenarioSession::itemsOn(MediaTrack* trackHandle) {
  std::vector<MediaItem*> found;
  Track* owner = reaper().track(trackHandle);
  if (!owner) return found;
  std::vector<Item*> sorted;
  for (auto& member : owner->items) sorted.push_back(member.get());
  // Items at equal positions keep their order in the track, which keeps "TRACK#N" references
  // repeatable.
  std::stable_sort(sorted.begin(), sorted.end(), [](Item* a, Item* b) { return a->position() < b->position(); });
  for (Item* member : sorted) found.push_back(handleOf(member));
  return found;
}

MediaItem* ScenarioSession::item(const std::string& id) {
  MediaItem* handle = itemHandle(id);
  if (!reaper().item(handle)) throw ScenarioError("item \"" + id + "\" is gone");
  return handle;
}

std::string ScenarioSession::nameOfItem(MediaItem* item) {
  for (auto& [id, named] : items_) {
    // Each name is followed before comparing, since a stored handle may be older than the one
    // asked about.
    if (followed(named) == item) return id;
  }
  return "";
}

std::string ScenarioSession::referenceOf(MediaItem* handle) {
  const std::string id = nameOfItem(handle);
  Item* model = reaper().item(handle);
  if (!id.empty() || !model || !model->track) return id;
  const std::vector<MediaItem*> onTrack = itemsOn(handleOf(model->track));
  for (size_t i = 0; i < onTrack.size(); ++i) {
    // Counts from 1, the inverse of the lookup in itemHandle().
    if (onTrack[i] == handle) return model->track->name + "#" + std::to_string(i + 1);
  }
  return "";
}

void ScenarioSession::nameFx(const std::string& name, MediaTrack* track, Fx* fx) {
  requireNewName("fx", name, fx_.count(name) != 0);
  fx_[name] = NamedFx{track, fx};
}

int ScenarioSession::fxIndex(const std::string& name) {
  auto it = fx_.find(name);
  if (it == fx_.end()) throw ScenarioError("unknown fx \"" + name + "\"");
  Track* owner = reaper().track(it->second.track);
  if (owner) {
    for (bool input : {false, true}) {
      FxChain& chain = owner->chain(input);
      for (size_t i = 0; i < chain.size(); ++i) {
        // Found by identity on every call, so the index stays right after instances are moved or
        // removed. The third instance on the input chain gives 2 + kInputFxFlag.
        if (chain[i].get() == it->second.fx) return static_cast<int>(i) + (input ? kInputFxFlag : 0);
      }
    }
  }
  throw ScenarioError("fx \"" + name + "\" is no longer in its track's chains");
}

MediaTrack* ScenarioSession::fxTrack(const std::string& name) {
  // Called for its errors: once it returns, the name exists and its instance is still in a chain,
  // so fx_[name] inserts nothing.
  fxIndex(name);
  return fx_[name].track;
}

Plugin& ScenarioSession::plugin(const std::string& name) {
  const int index = fxIndex(name);
  return *reaper().fxPlugin(fx_[name].track, index);
}

Editor& ScenarioSession::openEditor(const std::string& name) {
  fxIndex(name);  // an unknown name is the clearer error
  Fx& fx = *fx_[name].fx;
  if (fx.isFloatingWindowOpen()) throw ScenarioError("the window of \"" + name + "\" is open already");
  if (!fx.showFloatingWindow(true)) throw ScenarioError("\"" + name + "\": the plug-in has no editor");
  return *fx.floatingWindow();
}

void ScenarioSession::closeEditor(const std::string& name) {
  auto named = fx_.find(name);
  // Unknown names are ignored. The stored pointer is used without the chain check in fxIndex(), so
  // the instance must still exist.
  if (named != fx_.end()) named->second.fx->hideFloatingWindow();
}

Editor& ScenarioSession::editor(const std::string& name) {
  fxIndex(name);
  Editor* floating = fx_[name].fx->floatingWindow();
  if (!floating) throw ScenarioError("the window of \"" + name + "\" is not open (gui " + name + " open)");
  return *floating;
}

void ScenarioSession::closeEditorsOn(MediaTrack* track) {
  // Matches stored handles without asking the simulator, so this has to run before the track and
  // its instances are destroyed.
  for (const auto& [name, named] : fx_) {
    if (named.track == track) closeEditor(name);
  }
}

}  // namespace sim
