#include "sim/reaper/ProjectState.h"

#include <algorithm>
#include <stdexcept>

#include "sim/reaper/Guids.h"
#include "sim/reaper/ItemChunk.h"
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

void restoreItems(Reaper& reaper, Project& project, Track& track, const std::vector<std::string>& stored) {
  if (itemChunks(track) == stored) return;
  std::vector<Item*> current;
  for (auto& item : track.items) current.push_back(item.get());
  for (Item* item : current) reaper.deleteItem(handleOf(item));
  for (const std::string& chunk : stored) {
    Item* item = reaper.item(reaper.addItem(handleOf(&track), 0.0, 0.0));
    std::string error;
    if (!applyItemChunk(*item, project, [&reaper] { return reaper.newGuid(); }, chunk, error)) {
      throw std::logic_error("simulated REAPER: an item stored for undo does not read back: " + error);
    }
  }
  track.itemsChanged();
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
    if (storesTracks || !before || before->chunk.empty()) {
      stored.chunk = renderTrackChunk(track, reaper.fullPluginState());
    } else {
      stored.chunk = before->chunk;
    }
    if (storesItems || !before || !before->itemsStored) {
      stored.items = itemChunks(track);
    } else {
      stored.items = before->items;
    }
    stored.itemsStored = true;
    state.tracks.push_back(std::move(stored));
  }
  return state;
}

void restoreProjectState(Reaper& reaper, Project& project, const ProjectState& state) {
  const std::vector<Track*> tracks = restoreTracks(reaper, project, state);
  for (size_t i = 0; i < tracks.size(); ++i) restoreItems(reaper, project, *tracks[i], state.tracks[i].items);
  for (size_t i = 0; i < tracks.size(); ++i) {
    std::string error;
    if (!reaper.setTrackChunk(handleOf(tracks[i]), state.tracks[i].chunk, &error)) {
      reaper.checks().fail("undo could not put track " + guidText(tracks[i]->guid) + " back: " + error);
    }
  }
}

}  // namespace sim
