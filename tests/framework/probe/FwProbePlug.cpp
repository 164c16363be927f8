// A minimal plug-in on the REAPER-aware base, loaded by the simulated REAPER
// as REAPER loads a deliverable, so that registry, start-up and self-location
// run exactly as they do in the product.
#include <cstdio>

#include "framework/ReaperVstPlug.h"
#include "kit/VstEntry.h"
#include "tests/framework/probe/ProbeProtocol.h"

namespace {

// The registry is built on the first call, so the constructor and the dispatcher share one object
// whatever the order of static initialisation.
vessaloft::InstanceRegistry& probeRegistry() {
  static vessaloft::InstanceRegistry registry(probe::kPluginName, probe::kInstanceIdParam);
  return registry;
}

constexpr vessaloft::PlugIdentity kProbeIdentity{
    "2-2", "Fw Probe", "", "Gridlark Tests", 0x10000, vessaloft::fourCharCode("FwPr"), vessaloft::twoCharCode("gt"),
    0,     true,       true, false};

class FwProbePlug : public vessaloft::ReaperVstPlug {
 public:
  explicit FwProbePlug(audioMasterCallback hostCallback)
      : ReaperVstPlug(probe::kNumParams, 1, hostCallback, probeRegistry(), kProbeIdentity) {
    GetParam(0)->InitDouble("Level", 0.5, 0.0, 1.0, 0.01);
    // Puts this class's dispatch in front of the kit's, so host calls reach the probe's questions
    // first.
    GetAEffect().dispatcher = &dispatch;
    setUpInstance(hostCallback, "5.16");
  }

 private:
  // Answers the probe's own vendor calls and passes everything else on to VSTDispatcher, so the
  // plug-in otherwise behaves like an ordinary one.
  static VstIntPtr VSTCALLBACK dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                        float opt) {
    if (opcode == effVendorSpecific) {
      // The void pointer is first turned back into IPlugVST and only then cast down, so the
      // compiler can adjust the address for the base class.
      auto* plug = static_cast<FwProbePlug*>(static_cast<IPlugVST*>(effect->object));
      switch (index) {
        case probe::kGetFxLocation:
          plug->reportFxLocation(*static_cast<probe::Location*>(ptr));
          return 1;
        case probe::kGetEnvironmentStatus:
          return vessaloft::getEnvironmentStatus();
        case probe::kFindInstanceInProjects: {
          const vessaloft::ReaperVstPlug* found = probeRegistry().findInstanceInProjects();
          return found ? found->getInstanceId() : -2;
        }
        // A vendor call with an unknown index is not swallowed: it leaves the switch and goes to
        // VSTDispatcher as well.
        default:
          break;
      }
    }
    return VSTDispatcher(effect, opcode, index, value, ptr, opt);
  }

  void reportFxLocation(probe::Location& out) {
    const vessaloft::FxLocation location = getFxLocation();
    out.track = location.getTrack();
    out.fxIndex = location.getFxIndex();
    out.isInputFx = location.isInputFx;
    // Cuts a longer GUID text to 63 characters and ends it with a NUL, so it fits the fixed array
    // in Location.
    std::snprintf(out.fxGuid, sizeof(out.fxGuid), "%s", location.fxGuid.c_str());
  }
};

}  // namespace

VST_PLUGIN_ENTRY(FwProbePlug)
