// A track's state chunk as REAPER writes it, rendered from the model, and
// the same text read back into a plain description that the model applies.
//
// Rendered shape (lines; blocks open with "<" and close with ">"):
//   <TRACK {GUID}                    the track's GUID
//   NAME "Bass"                      the track's name (quoted as REAPER quotes)
//   PEAKCOL, BEAT                    fixed
//   AUTOMODE, VOLPAN, MUTESOLO, IPHASE, ISBUS, FREEMODE, SEL, REC, NCHAN, FX
//                                    from the track's info values
//   AUTO_RECARM 1                    after REC, only when B_AUTO_RECARM is set
//   TRACKID {GUID}
//   MAINSEND 1 0
//   ...                              lines and blocks set earlier that this
//                                    model does not interpret, as they were
//   <FXCHAIN                         only when the chain holds an FX
//   SHOW 0 / LASTSEL 0 / DOCKED 0
//   BYPASS 0 0 0                     per FX: bypassed, offline, 0
//   <VST "VST: Gridlark Worker (Vessaloft)" GridlarkWorker.so 0 "" 1986488183 ""
//   base64 lines of the plug-in's state
//   >
//   FLOATPOS 0 0 0 0
//   FXID {GUID}
//   <PARMENV 3 0 1 0.5 ... >         per automated parameter
//   WAK 0 0
//   >
//   <FXCHAIN_REC                     the input-FX chain, same shape
//   >
//   <ITEM                            every item, by position (ItemChunk.h)
//   >
//   >
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

class Track;

std::string renderTrackChunk(Track& track, bool fullPluginState);

struct ParsedFx {
  bool bypassed = false;
  bool offline = false;
  std::string displayName;  // as written, e.g. "VST: Gridlark Worker (Vessaloft)"
  std::string fileName;     // as written, e.g. "GridlarkWorker.so"
  std::string stateText;    // the base64 lines, joined
  std::optional<GUID> fxid;
  std::set<int> automatedParams;
};

struct ParsedTrack {
  std::optional<std::string> name;
  std::optional<GUID> trackId;
  std::vector<std::pair<std::string, double>> infoValues;  // in the order read
  std::vector<std::string> extraLines;
  std::vector<ParsedFx> fx;
  std::vector<ParsedFx> inputFx;
  // The text of each "<ITEM" block, in order.
  std::vector<std::string> items;
};

// Reads a "<TRACK" chunk. On malformed text (no TRACK block, unbalanced
// blocks, an FX type other than VST) answers none and sets `error`.
std::optional<ParsedTrack> parseTrackChunk(const std::string& text, std::string& error);

}  // namespace sim
