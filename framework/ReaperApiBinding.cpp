/*
 * Fetches REAPER's functions by name through the host callback, which has to be stored before
 * getReaperApiFunction can answer anything but null. loadReaperApi works in two passes: it first
 * collects the required addresses in a local list, then writes them to the live pointers only if
 * none is missing.
 */
#include "framework/ReaperApiBinding.h"

#include <atomic>
#include <vector>

#include "platform/reaper/ReaperApi.h"

namespace vessaloft {

namespace {

// Atomic, so a thread reading during a store gets either the old or the new pointer whole.
std::atomic<audioMasterCallback> storedHostCallback{nullptr};

}  // namespace

void setStoredHostCallback(audioMasterCallback hostCallback) { storedHostCallback.store(hostCallback); }

audioMasterCallback getStoredHostCallback() { return storedHostCallback.load(); }

void* getReaperApiFunction(const char* name) {
  const audioMasterCallback hostCallback = getStoredHostCallback();
  if (!hostCallback || !name) {
    return nullptr;
  }
  const VstIntPtr address =
      hostCallback(nullptr, kReaperApiOpcode, kReaperApiIndex, 0, const_cast<char*>(name), 0.0f);
  return reinterpret_cast<void*>(address);
}

int loadReaperApi(const ReaperApiGetter& getter) {
  std::size_t count = 0;
  const ReaperApiEntry* table = reaperApiTable(&count);
  std::vector<void*> found(count, nullptr);
  int missing = 0;
  for (std::size_t i = 0; i < count; ++i) {
    found[i] = getter ? getter(table[i].name) : nullptr;
    // The loop goes on after a miss, so the result is the full tally; an empty getter makes it
    // equal the table's size.
    if (!found[i]) {
      ++missing;
    }
  }
  if (missing == 0) {
    for (std::size_t i = 0; i < count; ++i) {
      *table[i].slot = found[i];
    }
    // This call overwrites count with the optional table's size, so the required table must be
    // finished with by now.
    const ReaperApiEntry* optional = reaperOptionalApiTable(&count);
    for (std::size_t i = 0; i < count; ++i) {
      *optional[i].slot = getter ? getter(optional[i].name) : nullptr;
    }
  }
  return missing;
}

}  // namespace vessaloft
