// A project's play state as REAPER's API reports it, and its edit cursor.
// Tests set it directly; the host's transport is a separate thing that the
// plug-ins read through the VST time info.
#pragma once

namespace sim {

struct Playback {
  // GetPlayStateEx bits: 1 playing, 2 paused, 4 recording.
  static constexpr int kPlaying = 1;
  static constexpr int kPaused = 2;
  static constexpr int kRecording = 4;

  int state = 0;
  double playPosition = 0.0;  // GetPlayPosition2Ex, project seconds
  double editCursor = 0.0;    // GetCursorPositionEx
};

}  // namespace sim
