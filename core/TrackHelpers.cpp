/*
 * Reads track properties through REAPER's API and turns them into displayable values.
 */
#include "core/TrackHelpers.h"

#include <cmath>

namespace gridlark {

int getTrackNumber(MediaTrack* track) {
  const double number = GetMediaTrackInfo_Value(track, "IP_TRACKNUMBER");
  // Tested before the cast, because converting NaN or a double outside int's range is undefined;
  // 1e9 still fits.
  return std::isfinite(number) && std::fabs(number) < 1e9 ? static_cast<int>(number) : 0;
}

std::string getTrackDisplayName(MediaTrack* track) {
  if (!track) return {};
  const auto* name = static_cast<const char*>(GetSetMediaTrackInfo(track, "P_NAME", nullptr));
  if (name && *name) return name;
  return "Track " + std::to_string(getTrackNumber(track));
}

void showTrackFxChain(MediaTrack* track) { TrackFX_Show(track, 0, 1); }

}  // namespace gridlark
