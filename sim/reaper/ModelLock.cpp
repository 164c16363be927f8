#include "sim/reaper/ModelLock.h"

#include <array>
#include <thread>

namespace sim {

thread_local int ModelLock::depth_ = 0;

void ModelLock::waitUntilFree() const {
  constexpr int kSpins = 64;
  for (int spin = 0; held_.load(std::memory_order_relaxed); ++spin) {
    if (spin < kSpins) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    } else {
      std::this_thread::yield();
    }
  }
}

ModelLock& modelLock() {
  static ModelLock lock;
  return lock;
}

bool callsIntoPlugIns(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kPrefixes = {"TrackFX_",    "CSurf_",      "Undo_",  "Main_OnCommand",
                                                                "MIDIEditor_", "InsertMedia", "plugin_"};
  static constexpr std::array<std::string_view, 3> kNames = {"GetSetTrackState2", "GetTrackStateChunk",
                                                             "SetTrackStateChunk"};
  for (std::string_view prefix : kPrefixes)
    if (name.starts_with(prefix)) return true;
  for (std::string_view whole : kNames)
    if (name == whole) return true;
  return false;
}

}  // namespace sim
