// A track's state chunk as REAPER writes it, rendered from the model, and
// the same text read back into a plain description that the model applies.
//
// Rendered shape (lines; blocks open with "<" and close with ">"):
//   <TRACK {GUID}                    the track's GUID
//   NAME "Bass"                      the track's name (quoted as REAPER quotes)
//   PEAKCOL, BEAT                    fixed
//   AUTOMODE, VOLPAN, MUTESOLO, IPHASE, ISBUS, FREEMODE, SEL, REC, NCHAN, FX
//                                    from the track's info values
//   LANESOLO 2                       before FREEMODE, the fixed lanes that play,
//                                    a bit each, only when set (LanePlays.h)
//   AUTO_RECARM 1                    after REC, only when B_AUTO_RECARM is set
//   TRACKID {GUID}
//   MAINSEND 1 0
//   ...                              lines and blocks set earlier that this
//                                    model does not interpret, as they were;
//                                    a track set from a chunk is written in
//                                    that chunk's order (ChunkLines.h)
//   <FXCHAIN                         when the chain holds an FX or a chunk
//   SHOW 0 / LASTSEL 0 / DOCKED 0    had it; its own lines as they came
//   ...                              an FX without plug-in: its lines as
//                                    they came (JS, VST3, AU, CLAP, ...)
//   BYPASS 0 0 0                     per FX: bypassed, offline, 0
//   <VST "VST: Gridlark Worker (Vessaloft)" GridlarkWorker.so 0 "" 1986488183 ""
//   base64 lines of the plug-in's state
//   >
//   FLOATPOS 0 0 0 0
//   FXID {GUID}
//   <PARMENV 3 0 1 0.5 ... >         per automated parameter
//   WAK 0 0
//                                    an FX set from a chunk keeps its other
//                                    lines (PRESETNAME, FLOATPOS, ...) and
//                                    further fields where they stood
//   >
//   <FXCHAIN_REC                     the input-FX chain, same shape
//   >
//   <ITEM                            every item, by position (ItemChunk.h)
//   >
//   >
#pragma once

#include <cstdint>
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
  // The block's type: "VST", or one the simulator has no plug-ins of ("JS",
  // "VST3" written as a VST block named "VST3: ...", "AU", "CLAP", ...).
  std::string kind;
  bool bypassed = false;
  bool offline = false;
  std::string displayName;  // as written, e.g. "VST: Gridlark Worker (Vessaloft)"
  std::string fileName;     // as written, e.g. "GridlarkWorker.so"
  std::string stateText;    // the base64 lines, joined
  std::optional<GUID> fxid;
  std::set<int> automatedParams;
  // The FX's lines as they came, from "BYPASS" to "WAK".
  std::string text;
  // The same, each block as one text.
  std::vector<std::string> layout;

  // A VST 2 plug-in the simulator may have.
  bool isVst2() const { return kind == "VST" && displayName.rfind("VST3", 0) != 0; }
};

// An FX chain's lines besides its FX ("WNDRECT", "SHOW", "LASTSEL",
// "DOCKED", ...), as they came; `present` when the chunk had the block.
struct ParsedChainLines {
  bool present = false;
  std::vector<std::string> lines;
};

struct ParsedTrack {
  std::optional<std::string> name;
  std::optional<GUID> trackId;
  std::vector<std::pair<std::string, double>> infoValues;  // in the order read
  // The lanes that play ("LANESOLO"; 0 without the line: every lane).
  std::uint64_t lanesPlaying = 0;
  // The opening line, without "<".
  std::string opening;
  // Every line and block of the track as it came; the FX chains and items
  // only by their opening word ("<FXCHAIN", "<ITEM").
  std::vector<std::string> extraLines;
  std::vector<ParsedFx> fx;
  std::vector<ParsedFx> inputFx;
  ParsedChainLines chainLines;
  ParsedChainLines inputChainLines;
  // The text of each "<ITEM" block, in order.
  std::vector<std::string> items;
};

// Reads a "<TRACK" chunk. On malformed text (no TRACK block, unbalanced
// blocks) answers none and sets `error`.
std::optional<ParsedTrack> parseTrackChunk(const std::string& text, std::string& error);

}  // namespace sim
