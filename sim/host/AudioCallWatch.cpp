#include "sim/host/AudioCallWatch.h"

#include <atomic>

namespace sim {

namespace {

std::atomic<AudioCallHook> enterHook{nullptr};
std::atomic<AudioCallHook> leaveHook{nullptr};

}  // namespace

void watchAudioCalls(AudioCallHook enter, AudioCallHook leave) {
  enterHook.store(enter);
  leaveHook.store(leave);
}

// The leave hook is taken with the enter hook, so that a scope always pairs
// the two it began with.
AudioCallScope::AudioCallScope() : leave_(leaveHook.load()) {
  if (AudioCallHook enter = enterHook.load()) enter();
}

AudioCallScope::~AudioCallScope() {
  if (leave_) leave_();
}

}  // namespace sim
