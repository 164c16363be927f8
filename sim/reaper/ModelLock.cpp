/*
 * Tells from a function's name alone whether it may reach a plug-in: prefixes catch whole
 * families, so "TrackFX_GetCount" matches through "TrackFX_", while the three chunk functions must
 * match in full, case included.
 */
#include "sim/reaper/ModelLock.h"

#include <array>

namespace sim {

bool callsIntoPlugIns(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kPrefixes = {"TrackFX_",    "CSurf_",      "Undo_",  "Main_OnCommand",
                                                                "MIDIEditor_", "InsertMedia", "plugin_"};
  static constexpr std::array<std::string_view, 3> kNames = {"GetSetTrackState2", "GetTrackStateChunk",
                                                             "SetTrackStateChunk"};
  for (std::string_view prefix : kPrefixes)
    if (name.starts_with(prefix)) return true;
  for (std::string_view whole : kNames)
    if (name == whole) return true;
  return false;
}

}  // namespace sim
