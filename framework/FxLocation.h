// Where an FX sits in a REAPER project: its track, its index in the track's
// FX chain or input-FX chain, and its GUID as text.
#pragma once

#include <optional>
#include <string>

#include "platform/reaper/ReaperTypes.h"

namespace vessaloft {

// REAPER addresses an FX of the input-FX chain by its index plus this flag.
constexpr int kInputFxFlag = 0x1000000;

// The FX index as REAPER's TrackFX functions take it.
constexpr int reaperFxIndex(int fxIndex, bool isInputFx) { return isInputFx ? fxIndex + kInputFxFlag : fxIndex; }

// The FX's GUID without braces; none when REAPER has no such FX.
std::optional<std::string> readFxGuid(MediaTrack* track, int fxIndex, bool isInputFx);

struct FxLocation {
  MediaTrack* track = nullptr;
  int fxIndex = -1;
  bool isInputFx = false;
  std::string fxGuid;

  // The empty location.
  FxLocation() = default;
  // Reads the GUID of the FX there.
  FxLocation(MediaTrack* track, int fxIndex, bool isInputFx);

  MediaTrack* getTrack() const { return track; }
  // Without the input-FX flag.
  int getFxIndex() const { return fxIndex; }
  // With the input-FX flag, as REAPER's TrackFX functions take it.
  int getReaperFxIndex() const { return reaperFxIndex(fxIndex, isInputFx); }
  bool isEmpty() const { return track == nullptr; }

  bool operator==(const FxLocation&) const = default;
};

}  // namespace vessaloft
