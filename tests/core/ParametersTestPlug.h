// A bare VST plug-in with the main plug-in's 100 global slots, and a host
// that records what the plug-in tells it: automation and parameter-list
// notices, each with the parameter count the effect record showed then and
// whether the plug-in's lock was held.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/GlobalParameters.h"
#include "core/ParameterListEditor.h"
#include "kit/IPlugVST.h"

namespace gridlark::testing {

struct ParamListNotice {
  int first;
  int count;
  int numParamsSeen;
  bool lockHeld;

  bool operator==(const ParamListNotice&) const = default;
  friend void PrintTo(const ParamListNotice& n, std::ostream* os) {
    *os << "{" << n.first << ", " << n.count << ", seen " << n.numParamsSeen << (n.lockHeld ? ", locked}" : "}");
  }
};

struct AutomateCall {
  int index;
  float value;
};

class ParametersTestPlug : public IPlugVST {
 public:
  ParametersTestPlug()
      : IPlugVST(&ParametersTestPlug::hostCallback, GLOBAL_PARAM_COUNT, "0-0", 1, "Test", "Test", "Test", 0x10000,
                 0x74707266, 0x74707266, 0, true, true, false) {}

  std::vector<ParamListNotice> notices;
  std::vector<AutomateCall> automateCalls;

 private:
  static VstIntPtr VSTCALLBACK hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt) {
    auto* plug = static_cast<ParametersTestPlug*>(static_cast<IPlugVST*>(effect->object));
    if (opcode == audioMasterVendorSpecific && index == kParamListChangeIndex && value == audioMasterAutomate) {
      const auto* range = static_cast<const int32_t*>(ptr);
      plug->notices.push_back({range[0], range[1], effect->numParams, plug->GetLock().isHeldByCurrentThread()});
      return 1;
    }
    if (opcode == audioMasterAutomate) plug->automateCalls.push_back({index, opt});
    return 0;
  }
};

}  // namespace gridlark::testing
