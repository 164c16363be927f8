#include "sim/reaper/TakeGuidIndex.h"

#include <cstring>
#include <functional>

#include "sim/reaper/Guids.h"
#include "sim/reaper/Item.h"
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

Take* TakeGuidIndex::remembered(Reaper& reaper, Project& project, const GUID& guid) {
  const auto entry = takes_.find(keyOf(guid));
  if (entry == takes_.end()) return nullptr;
  // The take may be gone since: it is checked by its handle before it is read.
  Take* take = reaper.take(handleOf(entry->second));
  if (!take || !sameGuid(take->guid, guid) || take->item->track->project != &project) return nullptr;
  return take;
}

void TakeGuidIndex::rebuild(Project& project) {
  takes_.clear();
  // The first take with a GUID is the one REAPER finds.
  firstTake(project, [this](Take& take) {
    takes_.try_emplace(keyOf(take.guid), &take);
    return false;
  });
}

}  // namespace sim
