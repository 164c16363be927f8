#include "sim/reaper/TrackInfo.h"

namespace sim {

TrackInfo::TrackInfo() {
  define("B_MUTE", 0);
  define("B_PHASE", 0);
  define("B_MAINSEND", 1);
  define("B_SHOWINMIXER", 1);
  define("B_SHOWINTCP", 1);
  define("B_FREEMODE", 0);
  define("I_SOLO", 0);
  define("I_FXEN", 1);
  define("I_RECARM", 0);
  // Automatic record-arm: the track arms itself when selected ("AUTO_RECARM 1"
  // in its chunk).
  define("B_AUTO_RECARM", 0);
  define("I_RECINPUT", 0);
  define("I_RECMODE", 0);
  define("I_RECMON", 0);
  define("I_RECMONITEMS", 0);
  define("I_AUTOMODE", 0);
  define("I_NCHAN", 2);
  define("I_SELECTED", 0);
  define("I_FOLDERDEPTH", 0);
  define("I_FOLDERCOMPACT", 0);
  define("I_PERFFLAGS", 0);
  define("I_HEIGHTOVERRIDE", 0);
  // The track's height in the arrange view, in pixels (REAPER only reports it).
  define("I_WNDH", 100);
  define("I_FREEMODE", 0);
  define("D_VOL", 1.0);
  define("D_PAN", 0.0);
  define("D_WIDTH", 1.0);
  define("D_PLAY_OFFSET", 0.0);
  // Item timebase for the track's items that follow it: 0 time, 1 beats.
  define("C_BEATATTACHMODE", 0);
}

void TrackInfo::followFreeMode(std::string_view changed) {
  if (changed == "B_FREEMODE") set("I_FREEMODE", get("B_FREEMODE"));
  if (changed == "I_FREEMODE") set("B_FREEMODE", get("I_FREEMODE") == 1.0 ? 1.0 : 0.0);
}

}  // namespace sim
