/*
 * Builds an FX address and reads its GUID once, at construction; later moves in the chain do not
 * update it.
 */
#include "framework/FxLocation.h"

#include "framework/GuidText.h"
#include "platform/reaper/ReaperApi.h"

namespace vessaloft {

std::optional<std::string> readFxGuid(MediaTrack* track, int fxIndex, bool isInputFx) {
  if (!track || !TrackFX_GetFXGUID) {
    return std::nullopt;
  }
  const GUID* guid = TrackFX_GetFXGUID(track, reaperFxIndex(fxIndex, isInputFx));
  if (!guid) {
    return std::nullopt;
  }
  return guidToStringWithoutBraces(*guid);
}

// A failed GUID lookup leaves fxGuid empty while the track stays set, so isEmpty still answers
// false.
FxLocation::FxLocation(MediaTrack* track, int fxIndex, bool isInputFx)
    : track(track),
      fxIndex(fxIndex),
      isInputFx(isInputFx),
      fxGuid(readFxGuid(track, fxIndex, isInputFx).value_or("")) {}

}  // namespace vessaloft
