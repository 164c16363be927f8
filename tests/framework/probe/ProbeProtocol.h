// How the framework's tests ask the probe plug-in what it knows of itself:
// effVendorSpecific calls with one of the indices below.
#pragma once

#include "platform/reaper/ReaperTypes.h"
#include "platform/vst/vst2.h"

namespace probe {

constexpr VstInt32 fourCC(const char (&text)[5]) {
  return static_cast<VstInt32>((static_cast<unsigned>(text[0]) << 24) | (static_cast<unsigned>(text[1]) << 16) |
                               (static_cast<unsigned>(text[2]) << 8) | static_cast<unsigned>(text[3]));
}

// ptr: Location* receiving the instance's own FX location.
constexpr VstInt32 kGetFxLocation = fourCC("PRlc");
// Answers the deliverable's environment status.
constexpr VstInt32 kGetEnvironmentStatus = fourCC("PRst");
// Answers the Instance ID of the registered instance whose FX comes first in
// the projects, -2 when there is none.
constexpr VstInt32 kFindInstanceInProjects = fourCC("PRfi");

// The probe's library is "FwProbePlug"; its Instance ID is parameter 1.
constexpr const char* kPluginName = "FwProbePlug";
constexpr int kInstanceIdParam = 1;
constexpr int kNumParams = 2;

struct Location {
  MediaTrack* track;
  int fxIndex;
  bool isInputFx;
  char fxGuid[64];
};

}  // namespace probe
