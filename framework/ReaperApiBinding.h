// Binding REAPER's API: every function the system calls is fetched by name
// through the VST host callback and stored in the function pointers that
// bear REAPER's names (platform/reaper/ReaperApi.h).
#pragma once

#include <functional>

#include "platform/vst/vst2.h"

namespace vessaloft {

// REAPER's extension of the host callback that answers an API function's
// address: opcode and index below, the function's name as the pointer.
constexpr VstInt32 kReaperApiOpcode = static_cast<VstInt32>(0xDEADBEEF);
constexpr VstInt32 kReaperApiIndex = static_cast<VstInt32>(0xDEADF00D);

using ReaperApiGetter = std::function<void*(const char* name)>;

// The host callback kept for the whole process (each start-up stores it).
void setStoredHostCallback(audioMasterCallback hostCallback);
audioMasterCallback getStoredHostCallback();

// The address REAPER answers for the name through the stored host callback;
// null without a callback or when REAPER lacks the function.
void* getReaperApiFunction(const char* name);

// Asks the getter for every function of the binding table and answers how
// many it did not find. The functions become the live ones only when every
// one was found: a failed attempt leaves the pointers that running instances
// use as they were. The optional functions are then bound as well, each
// left null when REAPER lacks it; they never count as missing.
int loadReaperApi(const ReaperApiGetter& getter);

}  // namespace vessaloft
