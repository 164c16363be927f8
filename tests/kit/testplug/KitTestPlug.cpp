/*
 * Sets up the parameters, labels and two presets of a small test plug-in and passes its audio
 * through with a gain. System-exclusive messages are sent back out as they came.
 */
#include "tests/kit/testplug/KitTestPlug.h"

#include <cstdio>

KitTestPlug::KitTestPlug(audioMasterCallback hostCallback)
    : IPlugVST(hostCallback, kNumParams, "16-16", kNumPresets, "Kit Test Plug", "Kit Test Product", "Gridlark Tests",
               0x10203, kUniqueId, ('g' << 8) | 't', 0, true, true, false) {
  GetParam(kGain)->InitDouble("Gain", 1.0, 0.0, 2.0, 0.01, "x");
  IParam* mode = GetParam(kMode);
  mode->InitEnum("Mode", 0, 3, "", "Character");
  mode->SetDisplayText(0, "Clean");
  mode->SetDisplayText(1, "Warm");
  mode->SetDisplayText(2, "Hot");
  GetParam(kBypass)->InitBool("Bypass", false);
  GetParam(kTranspose)->InitInt("Transpose", 0, -12, 12, "st");
  IParam* pan = GetParam(kPan);
  pan->InitDouble("Pan", 0.0, -1.0, 1.0, 0.01, "", "Character");
  pan->NegateDisplay();

  SetInputLabel(0, "Main L");
  SetOutputLabel(0, "Main L");

  // Each preset stores the parameters as they are at the call, so the order counts. "Unity" takes
  // the initial values, "Half and hot" takes gain 0.5 and mode 2, and restoring preset 0 brings
  // gain back to 1.0.
  MakeDefaultPreset("Unity", 1);
  GetParam(kGain)->Set(0.5);
  GetParam(kMode)->Set(2);
  MakeDefaultPreset("Half and hot", 1);
  RestorePreset(0);
}

void KitTestPlug::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  // Read once per block, so all channels and frames share one factor. Bypass gives 1.0, which
  // leaves the input unchanged.
  const double gain = GetParam(kBypass)->Bool() ? 1.0 : GetParam(kGain)->Value();
  for (int c = 0; c < NOutChannels(); ++c) {
    for (int f = 0; f < nFrames; ++f) outputs[c][f] = inputs[c][f] * gain;
  }
}

void KitTestPlug::ProcessSysEx(const ISysEx& sysEx) { SendSysEx(sysEx); }

bool KitTestPlug::MidiNoteName(int noteNumber, char* name) {
  if (noteNumber != 60) return IPlugVST::MidiNoteName(noteNumber, name);
  std::snprintf(name, kMidiNoteNameSize, "Middle C");
  return true;
}
