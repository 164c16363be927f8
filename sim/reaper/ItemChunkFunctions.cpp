// REAPER's item state-chunk functions as the simulator answers them, and the
// creation of new MIDI items. A buffer too small for the chunk fails the
// call and holds as much of the chunk as fits, so that a caller that takes
// it for the item's state shows.
#include "sim/reaper/ItemChunkFunctions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/CallerBuffers.h"
#include "sim/reaper/ChunkSources.h"
#include "sim/reaper/ChunkTree.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/ItemChunk.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

Reaper& reaper() { return Reaper::running(); }

bool SetItemStateChunk(MediaItem* handle, const char* str, bool) {
  Reaper& r = reaper();
  Item* item = r.item(handle);
  if (!item || !str) return false;
  std::string error;
  return applyItemChunk(*item, *item->track->project, [&r] { return r.newGuid(); }, str, error);
}

// An empty text asks for the chunk (at most maxlen bytes with the
// terminator); any other text sets it.
bool GetSetItemState2(MediaItem* handle, char* str, int maxlen, bool isundo) {
  Item* item = reaper().item(handle);
  if (!item || !str) return false;
  if (str[0] != '\0') return SetItemStateChunk(handle, str, isundo);
  return copyWholeText(renderItemChunk(*item), str, maxlen);
}

// A new MIDI item with one take of empty MIDI data; times in quarter notes
// when asked. REAPER notes the project tempo at the new item.
MediaItem* CreateNewMIDIItemInProj(MediaTrack* handle, double starttime, double endtime, const bool* qnInOptional) {
  Reaper& r = reaper();
  Track* track = r.track(handle);
  if (!track || !track->project) return nullptr;
  const TimeMap& map = track->project->timeMap;
  if (qnInOptional && *qnInOptional) {
    starttime = map.qnToTime(starttime);
    endtime = map.qnToTime(endtime);
  }
  if (endtime < starttime) endtime = starttime;
  const double length = endtime - starttime;
  std::vector<std::string> lines = {"HASDATA 1 960 QN", "POOLEDEVTS " + guidText(r.newGuid())};
  MediaItem* created = r.addItem(handle, starttime, length,
                                 std::make_unique<ChunkFileSource>("MIDI", length, "", 0, 48000.0, lines));
  int numerator = 4;
  int denominator = 4;
  double bpm = 120.0;
  map.getTimeSigAtTime(starttime, &numerator, &denominator, &bpm);
  r.item(created)->extraLines.push_back("IGNTEMPO 0 " + chunkNumber(bpm) + " " + std::to_string(numerator) + " " +
                                        std::to_string(denominator));
  return created;
}

}  // namespace

void installItemChunkFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, CreateNewMIDIItemInProj);
  GRIDLARK_SIM_DEFINE(table, GetSetItemState2);
  GRIDLARK_SIM_DEFINE(table, SetItemStateChunk);
}

}  // namespace sim
