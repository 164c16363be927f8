// Finding a plug-in's own FX in REAPER's projects by reading the tracks'
// state chunks: an FX entry of the plug-in's library whose Instance ID
// parameter holds the wanted ID.
#pragma once

#include <string>

#include "framework/Chunk.h"
#include "framework/FxLocation.h"
#include "platform/reaper/ReaperTypes.h"

namespace vessaloft {

// What is searched for. An id of -1 accepts any instance of the library.
struct FxQuery {
  std::string pluginName;  // the library's file name without extension
  int instanceIdParamIndex = -1;
  int instanceId = -1;
};

// The library file name in the first line of a "<VST" block, without its
// extension; empty when the line does not have the expected shape.
std::string vstFileNameOf(const std::string& firstLine);

// The FX of one chain of a track, read from the track's state chunk text.
FxLocation findFxInChain(const Chunk& trackChunk, MediaTrack* track, bool inputChain, const FxQuery& query);
// The track's FX chain first, then its input-FX chain.
FxLocation findFxOnTrack(MediaTrack* track, const FxQuery& query);
// The project's tracks in order (the master track is not searched).
FxLocation findFxInProject(ReaProject* project, const FxQuery& query);
// The current project first, then the other open projects in order.
FxLocation locateFx(const FxQuery& query);

// The Instance ID that a normalised parameter value stands for.
int instanceIdFromNormalized(double normalized);

}  // namespace vessaloft
