/*
 * Turns the scripted transport into a VstTimeInfo and narrows such an answer to the fields a
 * plug-in requested. toTimeInfo flags the fields it fills; filterTimeInfo relies on those flags,
 * so a value must be flagged to get through.
 */
#include "sim/host/Transport.h"

namespace sim {

namespace {

constexpr VstInt32 kValidityFlags = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid |
                                    kVstCyclePosValid | kVstTimeSigValid | kVstSmpteValid | kVstClockValid;

}  // namespace

VstTimeInfo Transport::toTimeInfo(double sampleRate) const {
  // Value initialisation matters: the nanosecond, SMPTE and clock fields are not set below and
  // stay zero, with their flags unset.
  VstTimeInfo info{};
  info.samplePos = samplePos;
  info.sampleRate = sampleRate;
  info.ppqPos = ppqPos;
  info.tempo = tempo;
  info.barStartPos = barStartPos;
  info.cycleStartPos = cycleStartPos;
  info.cycleEndPos = cycleEndPos;
  info.timeSigNumerator = timeSigNumerator;
  info.timeSigDenominator = timeSigDenominator;
  info.flags = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid;
  if (playing) info.flags |= kVstTransportPlaying;
  if (recording) info.flags |= kVstTransportRecording;
  if (looping) info.flags |= kVstTransportCycleActive;
  return info;
}

VstTimeInfo filterTimeInfo(const VstTimeInfo& info, VstInt32 requestedFlags) {
  VstTimeInfo out = info;
  // A flag needs both sides: if tempo and PPQ are valid but tempo alone is requested, tempo stays
  // and ppqPos becomes 0.
  const VstInt32 granted = info.flags & requestedFlags & kValidityFlags;
  out.flags = (info.flags & ~kValidityFlags) | granted;
  if (!(granted & kVstNanosValid)) out.nanoSeconds = 0.0;
  if (!(granted & kVstPpqPosValid)) out.ppqPos = 0.0;
  if (!(granted & kVstTempoValid)) out.tempo = 0.0;
  if (!(granted & kVstBarsValid)) out.barStartPos = 0.0;
  if (!(granted & kVstCyclePosValid)) {
    out.cycleStartPos = 0.0;
    out.cycleEndPos = 0.0;
  }
  if (!(granted & kVstTimeSigValid)) {
    out.timeSigNumerator = 0;
    out.timeSigDenominator = 0;
  }
  if (!(granted & kVstSmpteValid)) {
    out.smpteOffset = 0;
    out.smpteFrameRate = 0;
  }
  if (!(granted & kVstClockValid)) out.samplesToNextClock = 0;
  return out;
}

}  // namespace sim
