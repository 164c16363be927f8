#include "sim/reaper/TakeGuidIndex.h"

#include <cstring>
#include <functional>

#include "sim/reaper/Guids.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/ObjectRegistry.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/Track.h"

namespace sim {

namespace {

// Visits the project's takes in the order REAPER searches them, until the
// visitor answers true.
Take* firstTake(Project& project, const std::function<bool(Take&)>& visit) {
  for (auto& track : project.tracks) {
    for (Item* item : track->itemsByPosition()) {
      for (auto& take : item->takes) {
        if (visit(*take)) return take.get();
      }
    }
  }
  return nullptr;
}

}  // namespace

Take* TakeGuidIndex::find(Reaper& reaper, Project& project, const GUID& guid) {
  if (Take* known = remembered(reaper, project, guid)) return known;
  Take* found = firstTake(project, [&guid](Take& take) { return sameGuid(take.guid, guid); });
  // A GUID found by walking shows that the project changed since the index
  // was built; one found nowhere does not.
  if (found) rebuild(project);
  return found;
}

TakeGuidIndex::Key TakeGuidIndex::keyOf(const GUID& guid) {
  static_assert(sizeof(GUID) == sizeof(Key));
  Key key{};
  std::memcpy(&key, &guid, sizeof key);
  return key;
}

// The slot holding the key, else the empty slot where probing for it stops.
std::size_t TakeGuidIndex::slotOf(const Key& key) const {
  constexpr uint64_t kGolden = 0x9e3779b97f4a7c15ULL;
  const std::size_t mask = entries_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(((key.low ^ (key.high * kGolden)) * kGolden) >> 32) & mask;
  while (entries_[slot].take && !(entries_[slot].key == key)) slot = (slot + 1) & mask;
  return slot;
}

Take* TakeGuidIndex::remembered(Reaper& reaper, Project& project, const GUID& guid) {
  if (entries_.empty()) return nullptr;
  const Entry& entry = entries_[slotOf(keyOf(guid))];
  if (!entry.take) return nullptr;
  // No take has left and nothing has gone from the project since the index
  // was built: the take is live in it. Only its GUID is read again, as a
  // plug-in may write through the pointer that GetSetMediaItemTakeInfo hands out.
  const bool noTakeLeft = ObjectRegistry<Take>::removals() == takeRemovalsAtRebuild_;
  if (noTakeLeft && &project == builtFor_ && project.takeLookupChanges == projectChangesAtRebuild_) {
    return sameGuid(entry.take->guid, guid) ? entry.take : nullptr;
  }
  // Else the take may be gone: unless no take has left, it is checked by
  // its handle before it is read.
  Take* take = noTakeLeft ? Reaper::liveTake(entry.take) : reaper.take(handleOf(entry.take));
  if (!take || !sameGuid(take->guid, guid) || take->item->track->project != &project) return nullptr;
  return take;
}

void TakeGuidIndex::rememberFirst(const Key& key, Take* take) {
  Entry& entry = entries_[slotOf(key)];
  if (entry.take) return;
  entry = {key, take};
}

void TakeGuidIndex::rebuild(Project& project) {
  std::size_t takes = 0;
  firstTake(project, [&takes](Take&) {
    ++takes;
    return false;
  });
  // At most half full, so that probes stay short.
  std::size_t size = 16;
  while (size < 2 * takes) size *= 2;
  entries_.assign(size, Entry{{0, 0}, nullptr});
  takeRemovalsAtRebuild_ = ObjectRegistry<Take>::removals();
  builtFor_ = &project;
  projectChangesAtRebuild_ = project.takeLookupChanges;
  // The first take with a GUID is the one REAPER finds.
  firstTake(project, [this](Take& take) {
    rememberFirst(keyOf(take.guid), &take);
    return false;
  });
}

}  // namespace sim
