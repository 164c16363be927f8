// A small plug-in built from the kit: 16 inputs and 16 outputs, a parameter of
// each type, two presets, MIDI and system-exclusive messages passing through,
// state kept in chunks. Output = input x gain, or the input as it is when
// bypassed.
#pragma once

#include "kit/IPlugVST.h"

class KitTestPlug : public IPlugVST {
 public:
  enum Params { kGain = 0, kMode, kBypass, kTranspose, kPan, kNumParams };
  static constexpr int kNumPresets = 2;
  static constexpr int kUniqueId = ('k' << 24) | ('t' << 16) | ('s' << 8) | 't';

  explicit KitTestPlug(audioMasterCallback hostCallback);

  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;
  void ProcessSysEx(const ISysEx& sysEx) override;
  bool MidiNoteName(int noteNumber, char* name) override;
};
