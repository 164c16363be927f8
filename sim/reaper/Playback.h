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

  // The transport counts the frames it played since the play position was
  // last set (a start, a jump, a loop), so positions carry no rounding that
  // sums up block by block.
  double countedFrom = 0.0;
  long long framesCounted = 0;
};

}  // namespace sim
