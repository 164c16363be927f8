// Takes by GUID, as GetMediaItemTakeByGUID answers: the first take with the
// GUID in the project, tracks in order and each track's items by position.
// REAPER answers such a look-up without costing the plug-in a walk over the
// project per call, so the simulator must not either: restoring a grid of n
// slots would cost n walks, and the benchmark would time the simulator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

class Project;
class Reaper;
class Take;

class TakeGuidIndex {
 public:
  // A remembered answer is given only while its take still lives in the
  // project with that GUID; anything else is a walk over the project, after
  // which what was remembered is built anew.
  Take* find(Reaper& reaper, Project& project, const GUID& guid);

 private:
  struct Key {
    uint64_t low;
    uint64_t high;
    bool operator==(const Key&) const = default;
  };
  // One flat table, probed linearly: a look-up costs about one cache line,
  // where a node-based map cost a miss for the bucket and one for the node.
  struct Entry {
    Key key;
    Take* take;  // null: an empty entry
  };
  static Key keyOf(const GUID& guid);
  Take* remembered(Reaper& reaper, Project& project, const GUID& guid);
  void rebuild(Project& project);
  std::size_t slotOf(const Key& key) const;
  // Keeps the first take of a GUID, as REAPER's search finds it.
  void rememberFirst(const Key& key, Take* take);

  std::vector<Entry> entries_;
  // Takes that had left when the index was built.
  uint64_t takeRemovalsAtRebuild_ = 0;
  // The project the index was built for, and its changes to take look-ups then.
  const Project* builtFor_ = nullptr;
  uint64_t projectChangesAtRebuild_ = 0;
};

}  // namespace sim
