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
}

void TrackInfo::define(const std::string& name, double initial) {
  Value value{};
  value.type = name[0];
  values_[name] = value;
  set(name, initial);
}

void* TrackInfo::find(const std::string& name) {
  auto it = values_.find(name);
  if (it == values_.end()) return nullptr;
  Value& value = it->second;
  switch (value.type) {
    case 'I':
      return &value.i;
    case 'B':
      return &value.b;
    default:
      return &value.d;
  }
}

double TrackInfo::get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return 0.0;
  const Value& value = it->second;
  switch (value.type) {
    case 'I':
      return value.i;
    case 'B':
      return value.b ? 1.0 : 0.0;
    default:
      return value.d;
  }
}

bool TrackInfo::set(const std::string& name, double newValue) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  Value& value = it->second;
  switch (value.type) {
    case 'I':
      value.i = static_cast<int>(newValue);
      break;
    case 'B':
      value.b = newValue != 0.0;
      break;
    default:
      value.d = newValue;
  }
  return true;
}

}  // namespace sim
