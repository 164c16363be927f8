// sim::Reaper's items, takes and sources: what tests and the demo use to lay
// out a project's media, and the lookups behind the item API functions.
#include <algorithm>
#include <stdexcept>

#include "sim/reaper/ItemChunk.h"
#include "sim/reaper/ObjectRegistry.h"
#include "sim/reaper/Reaper.h"

namespace sim {

// The item joins the track's list before addTake runs, since addTake finds it again through
// item(), which answers only for an item on a live track. `raw` keeps its address because
// `created` is empty after the move.
MediaItem* Reaper::addItem(MediaTrack* trackHandle, double position, double length,
                           std::unique_ptr<PCM_source> source) {
  Track* owner = track(trackHandle);
  if (!owner) throw std::logic_error("simulated REAPER: addItem on a track that is not live");
  auto created = std::make_unique<Item>(owner, guids_.next());
  created->info.set("D_POSITION", position);
  created->info.set("D_LENGTH", length);
  Item* raw = created.get();
  owner->items.push_back(std::move(created));
  owner->itemsChanged();
  if (source) addTake(handleOf(raw), std::move(source));
  return handleOf(raw);
}

// The take gets the source's raw pointer through release(). When the item is not live the
// exception comes first, and the unique_ptr still frees the source. The new take's index is the
// last one: on an item with two takes it is 2.
MediaItem_Take* Reaper::addTake(MediaItem* itemHandle, std::unique_ptr<PCM_source> source) {
  Item* owner = item(itemHandle);
  if (!owner) throw std::logic_error("simulated REAPER: addTake on an item that is not live");
  owner->takes.push_back(std::make_unique<Take>(owner, guids_.next(), source.release()));
  owner->setActiveTake(static_cast<int>(owner->takes.size()) - 1);
  return handleOf(owner->takes.back().get());
}

void Reaper::deleteItem(MediaItem* itemHandle) {
  if (Item* doomed = item(itemHandle)) retireItem(*doomed);
}

// The item must be in its track's list, because the search result is used unchecked. deleteItem
// ensures this through item(), replaceTrackItems by picking from the list itself.
void Reaper::retireItem(Item& item) {
  Item* doomed = &item;
  auto& list = doomed->track->items;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& candidate) { return candidate.get() == doomed; });
  // Ownership moves out before the erase, so erase destroys only an empty pointer and `doomed`
  // stays valid below.
  retiredItems_.push_back(std::move(*it));
  list.erase(it);
  doomed->track->itemsChanged();
  ++doomed->track->project->takeLookupChanges;
  // Cleared only now, as the steps above reach the list and the project through it. From here
  // isLive is false, so item() and take() answer null for this item and its takes.
  doomed->track = nullptr;
  // The item object stays, so that its address is never handed out again
  // and ValidatePtr tells it apart; its sources go now, as in REAPER, where
  // a plug-in that kept one would use freed memory.
  for (auto& take : doomed->takes) {
    deleteReaperObject(take->source());
    // The take object lives on with its retired item, so it must not keep the pointer to the
    // source just deleted.
    take->replaceSource(nullptr);
  }
}

// All or nothing: at the first text that fails, the items already made are destroyed and the
// track's list is untouched. No texts give an empty vector, not nullopt, and replaceTrackItems
// then leaves the track without items.
std::optional<std::vector<std::unique_ptr<Item>>> Reaper::itemsFromChunks(Track& track,
                                                                          const std::vector<std::string>& itemChunks,
                                                                          std::string& error) {
  std::vector<std::unique_ptr<Item>> made;
  for (const std::string& text : itemChunks) {
    auto created = std::make_unique<Item>(&track, guids_.next());
    if (!applyItemChunk(*created, *track.project, [this] { return newGuid(); }, text, error)) return std::nullopt;
    made.push_back(std::move(created));
  }
  return made;
}

// Each retireItem erases the last entry, which is what ends the loop. The new items must have been
// made for this same track, as itemsFromChunks does, because their track pointer is not set here.
void Reaper::replaceTrackItems(Track& track, std::vector<std::unique_ptr<Item>> items) {
  while (!track.items.empty()) retireItem(*track.items.back());
  track.items = std::move(items);
  track.itemsChanged();
  // The new items bring their own takes and envelopes, which have not had this room made for them
  // yet.
  reserveEnvelopesAhead();
}

void Reaper::selectItem(MediaItem* itemHandle, bool selected) {
  if (Item* found = item(itemHandle)) found->setSelected(selected);
}

// A handle that is not a live track acts like null: the current project's tracks are all
// deselected. Other projects keep their selection.
void Reaper::selectOnlyTrack(MediaTrack* trackHandle) {
  Track* chosen = track(trackHandle);
  Project* owner = chosen ? chosen->project : project(nullptr);
  if (!owner) return;
  owner->master->info.set("I_SELECTED", 0);
  for (auto& candidate : owner->tracks) candidate->info.set("I_SELECTED", candidate.get() == chosen ? 1 : 0);
  // Needed when the master is chosen, as the loop over `tracks` does not reach it.
  if (chosen) chosen->info.set("I_SELECTED", 1);
}

bool Reaper::moveItem(MediaItem* itemHandle, MediaTrack* destinationHandle) {
  Item* moving = item(itemHandle);
  Track* destination = track(destinationHandle);
  if (!moving || !destination || destination->project != moving->track->project) return false;
  // Must come before the move: with one list as both source and destination, push_back could
  // reallocate it and invalidate `it` before the erase.
  if (destination == moving->track) return true;
  auto& list = moving->track->items;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& candidate) { return candidate.get() == moving; });
  destination->items.push_back(std::move(*it));
  list.erase(it);
  moving->track->itemsChanged();
  destination->itemsChanged();
  // Changed last, since the old track is still reached through this pointer above. The item object
  // itself does not move, so its handle stays valid.
  moving->track = destination;
  return true;
}

// Finds the envelope by comparing addresses across the open projects, master tracks included, so a
// stale handle is never dereferenced. The visitor cannot stop forEachTrack, so a match is kept in
// `found` and tested after each project.
Envelope* Reaper::envelope(TrackEnvelope* handle) {
  if (!handle) return nullptr;
  for (auto& project : projects_) {
    Envelope* found = nullptr;
    forEachTrack(*project, [&](Track& owner) {
      for (auto& candidateItem : owner.items) {
        for (auto& candidateTake : candidateItem->takes) {
          for (auto& candidate : candidateTake->envelopes) {
            if (handleOf(candidate.get()) == handle) found = candidate.get();
          }
        }
      }
    });
    if (found) return found;
  }
  return nullptr;
}

// The master track is not visited. A handle that matches no open project gives an empty list.
std::vector<Item*> Reaper::items(ReaProject* projectHandle) {
  std::vector<Item*> found;
  Project* owner = project(projectHandle);
  if (!owner) return found;
  for (auto& candidate : owner->tracks) {
    const std::vector<Item*>& sorted = candidate->itemsByPosition();
    found.insert(found.end(), sorted.begin(), sorted.end());
  }
  return found;
}

MediaItem_Take* Reaper::takeByGuid(ReaProject* projectHandle, const GUID& guid) {
  Project* owner = project(projectHandle);
  Take* found = owner ? takeGuids_.find(*this, *owner, guid) : nullptr;
  return found ? handleOf(found) : nullptr;
}

// Throws where takeByGuid answers null, because a reference has no null to return.
Playback& Reaper::playback(ReaProject* projectHandle) {
  Project* owner = project(projectHandle);
  if (!owner) throw std::logic_error("simulated REAPER: playback of a project that is not open");
  return owner->playback;
}

}  // namespace sim
