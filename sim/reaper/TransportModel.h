// The simulated REAPER's transport and its clock of audio blocks.
//
// Every project has a play state, a play position and an edit cursor (its
// Playback), plus the repeat flag and the loop range kept here. The current
// project's transport is the one that moves: advance() processes audio blocks
// of every track of the current project on the host's audio thread, the play
// position moving one block at a time, and runs REAPER's main thread between
// blocks at the main rate (control surfaces, window-system timers and posted
// messages). While the transport stands still or is paused, the audio device
// runs on as REAPER's does: blocks are processed at the block rate with the
// play position standing, and at once when MIDI is queued for a track.
//
// REAPER's rules as modelled here:
// - GetPlayState bits: 1 playing, 2 paused, 4 recording (recording is 5,
//   paused recording 6).
// - While a block is processed, the play position is the block's start; after
//   it, the start of the next block. Stopped, the play position is the edit
//   cursor; playback starts from the edit cursor.
// - Before playback starts (from stopped or paused), every plug-in of the
//   project is suspended and resumed (effMainsChanged 0, then 1).
// - With repeat on and a loop range, the play position jumps back to the loop
//   start when a block reaches the loop end.
// - A tempo change (CSurf_OnTempoChange) changes the project tempo when the
//   project has no tempo markers, else the marker in force at the play
//   position (edit cursor when stopped).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "platform/vst/vst2.h"
#include "sim/host/AudioBuffer.h"
#include "sim/host/HostLog.h"
#include "sim/reaper/MainWindow.h"

namespace sim {

class Project;
class Reaper;
struct Playback;

// What a track's input plays while the transport moves.
struct InputSignal {
  enum Kind { kSilence, kSine, kRamp };
  Kind kind = kSilence;
  double hz = 440.0;
};

class TransportModel {
 public:
  static constexpr double kDefaultMainRate = 30.0;

  explicit TransportModel(Reaper& reaper);
  ~TransportModel();
  TransportModel(const TransportModel&) = delete;
  TransportModel& operator=(const TransportModel&) = delete;

  // --- the transport, as a user or CSurf_* drives it (null: current project)
  void play(ReaProject* project = nullptr);
  void stop(ReaProject* project = nullptr);
  // Toggles pause: playing or stopped pauses, paused plays on.
  void pause(ReaProject* project = nullptr);
  // Toggles recording, as REAPER's record button does.
  void record(ReaProject* project = nullptr);
  // Moves the edit cursor; with `seekPlay` a playing or paused transport
  // jumps there too.
  void setEditCursor(ReaProject* project, double time, bool seekPlay = true);
  // Edit cursor to the end of the project (end of its last item).
  void goToEnd(ReaProject* project = nullptr);
  void changeTempo(ReaProject* project, double bpm);
  // GetSetRepeatEx: -1 asks, 0 clears, 1 sets, 2 and above toggle; answers
  // the state afterwards.
  int getSetRepeat(ReaProject* project, int value);
  bool repeat(ReaProject* project = nullptr);
  // Loop range; an end not after the start clears it.
  void setLoopRange(ReaProject* project, double start, double end);
  bool loopRange(ReaProject* project, double* start, double* end);

  // Where the project ends: the end of its last item by default.
  void setProjectEndProvider(std::function<double(Project&)> provider) { projectEnd_ = std::move(provider); }
  double projectEnd(Project& project);

  // --- time info: what the host answers a plug-in of the project
  VstTimeInfo timeInfo(Project& project);
  // The project whose tracks hold the effect; the current project otherwise.
  Project* projectOfEffect(AEffect* effect);

  // --- time
  void setMainRate(double hz);
  double mainRate() const { return mainRate_; }
  // Seconds the session has run: advance() moves it, with REAPER's clock
  // (time_precise) and the window system's clock.
  double elapsed() const { return elapsed_; }
  // Runs for `seconds`: audio blocks (moving the play position while the
  // transport moves), the main thread at the main rate.
  void advance(double seconds);
  // From now on the window system's clocks stand still between advances (the
  // first advance does this too), so intervals a plug-in measures are exact.
  void takeClocks();
  // Runs until the play position reaches `time` (while stopped: for the time
  // from the play position to `time`, none when it lies behind). Throws
  // std::invalid_argument for a time behind the moving play position, and
  // std::runtime_error when a loop keeps the play position from reaching it.
  void advanceTo(double time);
  // One run of REAPER's main thread now: posted messages, due timers, then
  // REAPER's main-loop timer (control surfaces, idle calls).
  void runMainThread();
  // Time passing while a modal loop (a menu, box or dialog) waits for the
  // user: audio blocks and the clocks move, by at most `seconds`, and stop
  // where a run of REAPER's main loop falls due; the modal loop's firing of
  // the timers does that run. Returns the time that passed.
  double passInModalLoop(double seconds);
  // Replaces what one main-thread run does (the default is above).
  void setMainThreadHook(std::function<void()> hook) { mainThreadHook_ = std::move(hook); }

  // --- input
  // A MIDI message into the track's input, delivered in the next block.
  // `offset`: frames into the block the message arrives in.
  void queueMidi(MediaTrack* track, uint8_t status, uint8_t data1, uint8_t data2, int offset = 0);
  void setInput(MediaTrack* track, InputSignal signal);
  // What came out of the track's chains in its last block.
  const std::vector<MidiOut>* lastMidiOut(MediaTrack* track) const;
  int blocksProcessed() const { return blocks_; }

 private:
  struct Loop {
    bool repeat = false;
    double start = 0.0;
    double end = 0.0;
  };
  struct Generator {
    InputSignal signal;
    double phase = 0.0;
  };

  Project& require(ReaProject* project);
  Loop& loopOf(Project& project) { return loops_[&project]; }
  void startPlayback(Project& project, int state);
  void suspendAndResume(Project& project);
  void processBlock(Project& project, bool moving);
  double countedPosition(const Playback& playback) const;
  AudioBuffer<float> inputFor(MediaTrack* track, int frames);
  bool hasQueuedMidi(Project& project) const;
  // Lets the time pass; false when it stopped at a due main-loop run that
  // a modal loop is to do.
  bool passTime(double seconds);
  void moveClocks(double seconds);
  // The audio device and the clocks until `end`; stops early (false) at a
  // main-loop run a modal loop is to do.
  bool runUntil(double end);
  double blockSeconds() const;

  Reaper& reaper_;
  double mainRate_ = kDefaultMainRate;
  double elapsed_ = 0.0;
  double nextMainRun_ = 1.0 / kDefaultMainRate;
  // When the audio device processes its next block while the transport stands.
  double nextStillBlock_ = 0.0;
  uint64_t win32Milliseconds_ = 0;
  bool win32ClockTaken_ = false;
  int blocks_ = 0;
  std::map<const Project*, Loop> loops_;
  std::map<MediaTrack*, std::vector<MidiOut>> queuedMidi_;
  std::map<MediaTrack*, Generator> inputs_;
  std::map<MediaTrack*, std::vector<MidiOut>> lastMidiOut_;
  std::function<double(Project&)> projectEnd_;
  std::function<void()> mainThreadHook_;
  std::unique_ptr<MainWindow> mainWindow_;
  int modalLoops_ = 0;
};

}  // namespace sim
