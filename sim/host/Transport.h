#pragma once

#include "platform/vst/vst2.h"

namespace sim {

// The scripted transport that the host reports through audioMasterGetTime
// when no time-info provider is installed. Tests set the fields directly.
struct Transport {
  bool playing = false;
  bool recording = false;
  bool looping = false;
  double samplePos = 0.0;
  double ppqPos = 0.0;
  double tempo = 120.0;
  double barStartPos = 0.0;
  double cycleStartPos = 0.0;
  double cycleEndPos = 0.0;
  int timeSigNumerator = 4;
  int timeSigDenominator = 4;

  // Every field filled and flagged valid; the host masks the answer down to
  // what the plug-in asked for.
  VstTimeInfo toTimeInfo(double sampleRate) const;
};

// Keeps the validity flags (and the fields they cover) that `requestedFlags`
// asks for, and clears the others, so that a plug-in which reads a field it
// did not ask for sees zero rather than a lucky value. The transport state
// bits (changed, playing, cycle active, recording, automation) pass as given.
VstTimeInfo filterTimeInfo(const VstTimeInfo& info, VstInt32 requestedFlags);

}  // namespace sim
