// A project as an undo point stores it, and the one place that puts a stored
// project back (undo and redo).
//
// A point stores the parts its flags name (REAPER's undo flags): 1 (track
// configuration) or 2 (FX) store every track's chunk, the master's among
// them, its FX chain with each plug-in's state included, so the plug-ins are
// asked for their state (effGetChunk); 4 stores every track's items as item
// chunks. The parts a point does not name are those of the point before it.
// Every point stores the tempo map, as REAPER stores the whole project.
//
// Putting a stored project back, in this order:
// 1. the tempo map, and the master track's chunk when it differs;
// 2. tracks: a stored track that is gone comes back as a new track (a new
//    handle, the same GUID); a track that was not stored is deleted; the
//    tracks take the stored order;
// 3. items: every track gets the stored items made anew from their chunks,
//    as setting a track's chunk makes them (Reaper::itemsFromChunks,
//    replaceTrackItems): new handles, the same item and take GUIDs, whether
//    they changed or not (REAPER promises no handle across an undo);
// 4. each track whose stored chunk (with the items now on it) differs from
//    its current one has that chunk set: its items are made anew again, FX
//    keep their instance, and a plug-in whose stored state differs from its
//    current one is handed that state (effSetChunk), after the items it may
//    look for on any track are back.
// Nothing stops the transport: the project plays on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "sim/reaper/TimeMap.h"

namespace sim {

class Project;
class Reaper;

struct StoredTrack {
  GUID guid{};
  std::string chunk;
  std::vector<std::string> items;
};

struct ProjectState {
  std::vector<StoredTrack> tracks;
  // Unset in the state before the first point, which knew neither.
  std::optional<std::string> masterChunk;
  std::optional<TimeMap> timeMap;
};

namespace undo_flags {
constexpr int kTrackConfiguration = 1;
constexpr int kFx = 2;
constexpr int kItems = 4;
constexpr int kEverything = -1;
}  // namespace undo_flags

// What a point with these flags stores, the rest taken from `previous`.
ProjectState captureProjectState(Reaper& reaper, Project& project, int flags, const ProjectState& previous);

// Puts the stored project back (see above).
void restoreProjectState(Reaper& reaper, Project& project, const ProjectState& state);

}  // namespace sim
