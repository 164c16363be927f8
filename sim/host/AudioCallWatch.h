// Lets a test watch the plug-ins' audio path as the host drives it: `enter`
// runs on the audio thread right before the host hands a plug-in an audio
// block or its events, and `leave` right after. What the host itself does
// around the call (REAPER's own work) lies outside.
#pragma once

namespace sim {

using AudioCallHook = void (*)();

// Both null (the default): nothing is called. Set while no audio runs.
void watchAudioCalls(AudioCallHook enter, AudioCallHook leave);

// Calls the watch's hooks for the life of the scope.
class AudioCallScope {
 public:
  AudioCallScope();
  ~AudioCallScope();
  AudioCallScope(const AudioCallScope&) = delete;
  AudioCallScope& operator=(const AudioCallScope&) = delete;

 private:
  AudioCallHook leave_;
};

}  // namespace sim
