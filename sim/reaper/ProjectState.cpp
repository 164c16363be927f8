#include "sim/reaper/ProjectState.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "sim/reaper/Guids.h"
#include "sim/reaper/ItemChunk.h"
#include "sim/reaper/ModelLock.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TrackChunk.h"

namespace sim {

namespace {

const StoredTrack* storedTrack(const ProjectState& state, const GUID& guid) {
  for (const StoredTrack& stored : state.tracks) {
    if (sameGuid(stored.guid, guid)) return &stored;
  }
  return nullptr;
}

std::vector<std::string> itemChunks(Track& track) {
  std::vector<std::string> chunks;
  std::lock_guard lock(modelLock());
  for (Item* item : track.itemsByPosition()) chunks.push_back(renderItemChunk(*item));
  return chunks;
}

Track* liveTrack(Project& project, const GUID& guid) {
  for (auto& track : project.tracks) {
    if (sameGuid(track->guid, guid)) return track.get();
  }
  return nullptr;
}

// The project's tracks become exactly the stored ones, in the stored order.
std::vector<Track*> restoreTracks(Reaper& reaper, Project& project, const ProjectState& state) {
  std::vector<Track*> order;
  for (const StoredTrack& stored : state.tracks) {
    Track* track = liveTrack(project, stored.guid);
    if (!track) {
      track = reaper.track(reaper.addTrack(handleOf(&project)));
      track->guid = stored.guid;
    }
    order.push_back(track);
  }
  std::vector<Track*> unstored;
  for (auto& track : project.tracks) {
    if (std::find(order.begin(), order.end(), track.get()) == order.end()) unstored.push_back(track.get());
  }
  for (Track* track : unstored) reaper.deleteTrack(handleOf(track));
  std::vector<std::unique_ptr<Track>> reordered;
  for (Track* track : order) {
    auto owned = std::find_if(project.tracks.begin(), project.tracks.end(),
                              [track](const std::unique_ptr<Track>& candidate) { return candidate.get() == track; });
    reordered.push_back(std::move(*owned));
  }
  project.tracks = std::move(reordered);
  return order;
}

void restoreItems(Reaper& reaper, Track& track, const std::vector<std::string>& stored) {
  std::string error;
  std::optional<std::vector<std::unique_ptr<Item>>> items = reaper.itemsFromChunks(track, stored, error);
  if (!items) throw std::logic_error("simulated REAPER: an item stored for undo does not read back: " + error);
  reaper.replaceTrackItems(track, std::move(*items));
}

bool isItemBlock(const std::string& line) { return line == "<ITEM" || line.rfind("<ITEM ", 0) == 0; }

// The stored track's own lines and FX, holding the items as they are now
// (the stored ones, put back first): setting a track's chunk makes its items
// anew from the "<ITEM" blocks it holds, so the blocks stored with the
// chunk, which may be older than the items stored, must not come back.
std::string withCurrentItems(const std::string& storedChunk, Track& track) {
  std::string out;
  size_t depth = 0;
  size_t skipUntilDepth = 0;
  bool skipping = false;
  size_t start = 0;
  while (start < storedChunk.size()) {
    size_t end = storedChunk.find('\n', start);
    if (end == std::string::npos) end = storedChunk.size();
    const std::string line = storedChunk.substr(start, end - start);
    const size_t first = line.find_first_not_of(" \t");
    const std::string trimmed = first == std::string::npos ? std::string() : line.substr(first);
    const bool opens = !trimmed.empty() && trimmed[0] == '<';
    const bool closes = trimmed == ">";
    if (!skipping && opens && depth == 1 && isItemBlock(trimmed)) {
      skipping = true;
      skipUntilDepth = depth;
    }
    if (closes && depth == 1 && !skipping) {
      std::lock_guard lock(modelLock());
      for (Item* item : track.itemsByPosition()) out += renderItemChunk(*item);
    }
    if (!skipping) out += line + "\n";
    if (opens) ++depth;
    if (closes && depth > 0) --depth;
    if (skipping && closes && depth == skipUntilDepth) skipping = false;
    start = end + 1;
  }
  return out;
}

// The device's sample rate is no part of the project.
void restoreTimeMap(Project& project, const ProjectState& state) {
  if (!state.timeMap || *state.timeMap == project.timeMap) return;
  const double sampleRate = project.timeMap.sampleRate();
  project.timeMap = *state.timeMap;
  project.timeMap.setSampleRate(sampleRate);
}

void restoreMaster(Reaper& reaper, Project& project, const ProjectState& state) {
  Track& master = *project.master;
  if (!state.masterChunk || *state.masterChunk == renderTrackChunk(master, reaper.fullPluginState())) return;
  std::string error;
  if (!reaper.setTrackChunk(handleOf(&master), *state.masterChunk, &error)) {
    reaper.checks().fail("undo could not put the master track back: " + error);
  }
}

}  // namespace

ProjectState captureProjectState(Reaper& reaper, Project& project, int flags, const ProjectState& previous) {
  const bool storesTracks = (flags & (undo_flags::kTrackConfiguration | undo_flags::kFx)) != 0;
  const bool storesItems = (flags & undo_flags::kItems) != 0;
  ProjectState state;
  for (auto& owned : project.tracks) {
    Track& track = *owned;
    StoredTrack stored;
    stored.guid = track.guid;
    const StoredTrack* before = storedTrack(previous, track.guid);
    // A track the point before did not know is stored whole: there is
    // nothing to take it from.
    if (storesTracks || !before) {
      stored.chunk = renderTrackChunk(track, reaper.fullPluginState());
    } else {
      stored.chunk = before->chunk;
    }
    if (storesItems || !before) {
      stored.items = itemChunks(track);
    } else {
      stored.items = before->items;
    }
    state.tracks.push_back(std::move(stored));
  }
  state.masterChunk = storesTracks || !previous.masterChunk ? renderTrackChunk(*project.master, reaper.fullPluginState())
                                                            : previous.masterChunk;
  state.timeMap = project.timeMap;
  return state;
}

void restoreProjectState(Reaper& reaper, Project& project, const ProjectState& state) {
  restoreTimeMap(project, state);
  restoreMaster(reaper, project, state);
  const std::vector<Track*> tracks = restoreTracks(reaper, project, state);
  // Track by track, as REAPER promises no other order: a plug-in is handed
  // its state before the tracks after its own are put back, so what it
  // changes on them while it takes the state is undone.
  for (size_t i = 0; i < tracks.size(); ++i) {
    restoreItems(reaper, *tracks[i], state.tracks[i].items);
    const std::string chunk = withCurrentItems(state.tracks[i].chunk, *tracks[i]);
    if (chunk == renderTrackChunk(*tracks[i], reaper.fullPluginState())) continue;
    std::string error;
    if (!reaper.setTrackChunk(handleOf(tracks[i]), chunk, &error)) {
      reaper.checks().fail("undo could not put track " + guidText(tracks[i]->guid) + " back: " + error);
    }
  }
}

}  // namespace sim
