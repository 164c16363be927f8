// The state of one slot recording: where it starts and ends, and whether
// those times were set for a quantised future moment. The recording flow
// fills in the rest.
#pragma once

namespace gridlark {

class RecordingSession {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kArmed = 1;
  static constexpr int kRecording = 2;
  static constexpr int kStopped = 3;  // end position set

  int getState() const { return state; }
  bool hasStarted() const { return state == kRecording || state == kStopped; }
  // Project seconds; -1 when not set.
  double getStartPosition() const { return startPosition; }
  double getEndPosition() const { return endPosition; }
  bool isStartScheduled() const { return startScheduled; }
  bool isStopScheduled() const { return stopScheduled; }
  bool isAutoPlay() const { return autoPlay; }

  // Only when armed.
  void startAt(double position) { start(position, false); }
  void startAtQuantised(double position) { start(position, true); }
  // Only while recording.
  void stopAt(double position) { stop(position, false); }
  void stopAtQuantised(double position) { stop(position, true); }
  // Takes back a stop: records on.
  void forceRecording() {
    state = kRecording;
    endPosition = -1.0;
    stopScheduled = false;
  }

  int state = kIdle;
  double startPosition = -1.0;
  double endPosition = -1.0;
  bool startScheduled = false;
  bool stopScheduled = false;
  bool autoPlay = false;

 private:
  void start(double position, bool scheduled) {
    if (state != kArmed) return;
    startPosition = position;
    state = kRecording;
    startScheduled = scheduled;
  }
  void stop(double position, bool scheduled) {
    if (state != kRecording) return;
    endPosition = position;
    state = kStopped;
    stopScheduled = scheduled;
  }
};

}  // namespace gridlark
