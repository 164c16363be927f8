/*
 * Moves a simulated REAPER through time and answers its transport calls. Play, stop, pause and
 * record only change the project's Playback; time passes in runUntil, which alternates an audio
 * block of the current project (processBlock) with a step of the clocks (passTime), and passTime
 * runs the main thread whenever its next run is due. Code on the main thread or in a plug-in may
 * change the transport in between, so the loops look at the state again in each step. The play
 * position is written under the model's lock when a block ends, since plug-ins read it through
 * timeInfo from the audio thread.
 */
#include "sim/reaper/TransportModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>

#include "sim/driver/Driver.h"
#include "sim/reaper/ModelLock.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

// Times closer than this are the same time (well below one sample).
constexpr double kEpsilon = 1e-9;
// Far more blocks than any scenario needs: a run that gets here is stuck.
constexpr long kMaxBlocksPerCall = 50'000'000;

// A paused transport stands still even while its recording bit is set, as after pausing a
// recording.
bool isMoving(const Playback& playback) {
  return (playback.state & Playback::kPlaying) != 0 && (playback.state & Playback::kPaused) == 0;
}

bool isRunningOrPaused(const Playback& playback) {
  return (playback.state & (Playback::kPlaying | Playback::kPaused)) != 0;
}

// The pointers are borrowed and go stale when a track is deleted, which is why processBlock keeps
// handles instead.
std::vector<Track*> tracksOf(Project& project) {
  std::vector<Track*> tracks;
  for (auto& track : project.tracks) tracks.push_back(track.get());
  tracks.push_back(project.master.get());  // the master mixes what the tracks send it, so it comes last
  return tracks;
}

}  // namespace

namespace {

// The Win32 wait handler is a plain function that carries no object, so it finds the model here.
// The constructor sets it and the destructor clears it.
TransportModel* waitingTransport = nullptr;  // one simulated REAPER at a time

double passWhileModalLoopWaits(double seconds) {
  return waitingTransport ? waitingTransport->passInModalLoop(seconds) : 0.0;
}

}  // namespace

// Registers two callbacks that lead back to this object, the modal wait and the host's time info;
// the destructor has to withdraw both.
TransportModel::TransportModel(Reaper& reaper)
    : reaper_(reaper), mainWindow_(std::make_unique<MainWindow>([this] { reaper_.runMainThread(); })) {
  waitingTransport = this;
  Win32SetModalWaitHandler(&passWhileModalLoopWaits);
  reaper_.host().setTimeInfoProvider([this](AEffect* effect) {
    // Asked from a plug-in's audio block while the main thread moves the transport.
    std::lock_guard lock(modelLock());
    Project* project = projectOfEffect(effect);
    return project ? timeInfo(*project) : VstTimeInfo{};
  });
}

// The real Win32 clock is restored only if takeClocks replaced it, which happens when time first
// moves.
TransportModel::~TransportModel() {
  Win32SetModalWaitHandler(nullptr);
  waitingTransport = nullptr;
  reaper_.host().setTimeInfoProvider(nullptr);
  if (win32ClockTaken_) Win32UseRealClock();
}

// A null handle means the current project. The reference is good only while that project stays
// open.
Project& TransportModel::require(ReaProject* handle) {
  Project* project = reaper_.project(handle);
  if (!project) throw std::logic_error("simulated REAPER: transport of a project that is not open");
  return *project;
}

// ---------------------------------------------------------------- transport

void TransportModel::suspendAndResume(Project& project) {
  // Switches each running plug-in off (value 0) and on again (value 1), the input chain before the
  // track's own. FX that are offline or have no open plug-in are passed over, as there is nothing
  // to dispatch to.
  for (Track* track : tracksOf(project)) {
    for (FxChain* chain : {&track->inputFx, &track->fx}) {
      for (size_t i = 0; i < chain->size(); ++i) {
        Fx& fx = *(*chain)[i];
        if (fx.offline || !fx.hasPlugin() || !fx.plugin().isOpen()) continue;
        fx.plugin().dispatch(effMainsChanged, 0, 0);
        fx.plugin().dispatch(effMainsChanged, 0, 1);
      }
    }
  }
}

void TransportModel::startPlayback(Project& project, int state) {
  Playback& playback = project.playback;
  // From a stop, playback begins at the edit cursor; from a pause it goes on where it was. With
  // the cursor at 2.0 and a pause at 5.5, it resumes at 5.5.
  if ((playback.state & Playback::kPaused) == 0) playback.playPosition = playback.editCursor;
  // The plug-ins see the play state as it was while they are reset.
  suspendAndResume(project);
  playback.state = state;
}

void TransportModel::play(ReaProject* handle) {
  Project& project = require(handle);
  Playback& playback = project.playback;
  if (isMoving(playback)) return;
  // Keeping the recording bit lets a paused recording go on as a recording.
  startPlayback(project, Playback::kPlaying | (playback.state & Playback::kRecording));
}

void TransportModel::stop(ReaProject* handle) {
  Playback& playback = require(handle).playback;
  playback.state = 0;
  // The play position returns to the edit cursor, so the next start and timeInfo agree on where
  // the project stands.
  playback.playPosition = playback.editCursor;
}

void TransportModel::pause(ReaProject* handle) {
  Project& project = require(handle);
  Playback& playback = project.playback;
  const int recording = playback.state & Playback::kRecording;
  // A second pause resumes, with the plug-ins reset as at any start.
  if ((playback.state & Playback::kPaused) != 0) {
    startPlayback(project, Playback::kPlaying | recording);
  } else if (isMoving(playback)) {
    playback.state = Playback::kPaused | recording;
  } else {
    // Pausing from a stop must place the play position first, because startPlayback leaves it
    // alone when it resumes from a pause.
    playback.playPosition = playback.editCursor;
    playback.state = Playback::kPaused;
  }
}

void TransportModel::record(ReaProject* handle) {
  Project& project = require(handle);
  Playback& playback = project.playback;
  // Recording a second time stops, even when the recording is paused. A pause without recording
  // falls to the last branch and records on from the paused position.
  if ((playback.state & Playback::kRecording) != 0) {
    stop(handle);
  } else if (isMoving(playback)) {
    playback.state |= Playback::kRecording;  // punch in where it plays
  } else {
    startPlayback(project, Playback::kPlaying | Playback::kRecording);
  }
}

void TransportModel::setEditCursor(ReaProject* handle, double time, bool seekPlay) {
  // The transport buttons reach here without the model's lock, while the
  // audio thread reads the positions under it.
  std::lock_guard lock(modelLock());
  Playback& playback = require(handle).playback;
  playback.editCursor = time;
  // While playing or paused, only the edit cursor moves unless seekPlay is set; at a stop the play
  // position follows it.
  if (!isRunningOrPaused(playback) || seekPlay) playback.playPosition = time;
}

double TransportModel::projectEnd(Project& project) {
  // A function set from outside takes the place of the items' ends. Without one, an item at 3.0
  // with length 2.0 gives at least 5.0, and a project without items gives 0.
  if (projectEnd_) return projectEnd_(project);
  double end = 0.0;
  for (Item* item : reaper_.items(handleOf(&project))) {
    end = std::max(end, item->position() + item->info.get("D_LENGTH"));
  }
  return end;
}

void TransportModel::goToEnd(ReaProject* handle) {
  Project& project = require(handle);
  // Passing true for seekPlay carries a running or paused play position to the end too.
  setEditCursor(handleOf(&project), projectEnd(project), true);
}

void TransportModel::changeTempo(ReaProject* handle, double bpm) {
  if (!std::isfinite(bpm) || bpm <= 0.0) return;
  Project& project = require(handle);
  TimeMap& map = project.timeMap;
  const Playback& playback = project.playback;
  const double where = isRunningOrPaused(playback) ? playback.playPosition : playback.editCursor;
  // Finds the last marker at or before the position, relying on markers being in order of time.
  // With markers at 0, 4 and 8 and the position at 5, index 1 is kept and the marker at 4 gets the
  // new tempo.
  int inForce = -1;
  for (int i = 0; i < map.countTempoTimeSigMarkers(); ++i) {
    double time = 0.0;
    map.getTempoTimeSigMarker(i, &time, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (time <= where + kEpsilon) inForce = i;
  }
  // With no marker at or before the position, the project's own tempo is what applies there.
  if (inForce < 0) {
    map.setProjectTempo(bpm);
    return;
  }
  double time = 0.0;
  int numerator = 0;
  int denominator = 0;
  // The time signature is read back so that the replacing marker keeps it.
  map.getTempoTimeSigMarker(inForce, &time, nullptr, nullptr, nullptr, &numerator, &denominator, nullptr);
  map.addMarker(time, bpm, numerator, denominator);  // replaces the marker at its own time
}

int TransportModel::getSetRepeat(ReaProject* handle, int value) {
  Loop& loop = loopOf(require(handle));
  // 0 and 1 set repeat, a larger value toggles it and a negative one changes nothing; the answer
  // is the setting afterwards.
  if (value == 0 || value == 1) {
    loop.repeat = value == 1;
  } else if (value > 1) {
    loop.repeat = !loop.repeat;
  }
  return loop.repeat ? 1 : 0;
}

bool TransportModel::repeat(ReaProject* handle) { return loopOf(require(handle)).repeat; }

void TransportModel::setLoopRange(ReaProject* handle, double start, double end) {
  Loop& loop = loopOf(require(handle));
  // An empty or reversed range clears the loop to 0..0, which loopRange and the playback code take
  // as no loop.
  loop.start = end > start ? start : 0.0;
  loop.end = end > start ? end : 0.0;
}

bool TransportModel::loopRange(ReaProject* handle, double* start, double* end) {
  const Loop& loop = loopOf(require(handle));
  if (start) *start = loop.start;
  if (end) *end = loop.end;
  return loop.end > loop.start;
}

// ---------------------------------------------------------------- time info

namespace {

// Compares effect pointers, so a plug-in loaded twice is told apart by its instance.
bool hostsEffect(Track& track, AEffect* effect) {
  for (FxChain* chain : {&track.fx, &track.inputFx}) {
    for (auto& fx : *chain) {
      if (fx && fx->hasPlugin() && fx->plugin().effect() == effect) return true;
    }
  }
  return false;
}

}  // namespace

// Asked from the audio thread in every block, so it walks the model in place
// and allocates nothing.
Project* TransportModel::projectOfEffect(AEffect* effect) {
  if (effect) {
    for (int index = 0; ReaProject* handle = reaper_.projectAt(index); ++index) {
      Project* project = reaper_.project(handle);
      for (auto& track : project->tracks) {
        if (hostsEffect(*track, effect)) return project;
      }
      if (hostsEffect(*project->master, effect)) return project;
    }
  }
  // A null effect, or one found in no chain, is answered with the current project.
  return reaper_.project(nullptr);
}

VstTimeInfo TransportModel::timeInfo(Project& project) {
  const Playback& playback = project.playback;
  const TimeMap& map = project.timeMap;
  const Loop& loop = loopOf(project);
  const double rate = reaper_.host().sampleRate();
  // The same choice as in changeTempo: at a stop, plug-ins are told the edit cursor's time.
  const double position = isRunningOrPaused(playback) ? playback.playPosition : playback.editCursor;

  VstTimeInfo info{};
  info.samplePos = std::round(position * rate);
  info.sampleRate = rate;
  info.nanoSeconds = reaper_.clock().now() * 1e9;
  info.ppqPos = map.timeToQN(position);
  int numerator = 4;
  int denominator = 4;
  double bpm = 120.0;
  map.getTimeSigAtTime(position, &numerator, &denominator, &bpm);
  info.tempo = bpm;
  info.timeSigNumerator = numerator;
  info.timeSigDenominator = denominator;
  int measure = 0;
  map.timeToBeats(position, &measure, nullptr, nullptr, nullptr);
  // The bar's start is found by going back to beat 0 of the position's measure. At 120 bpm in 4/4
  // from time 0, position 5.0 is quarter note 10 and its bar starts at quarter note 8.
  info.barStartPos = map.timeToQN(map.beatsToTime(0.0, &measure));
  if (loop.end > loop.start) {
    info.cycleStartPos = map.timeToQN(loop.start);
    info.cycleEndPos = map.timeToQN(loop.end);
  }
  info.flags = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid |
               kVstTimeSigValid;
  // A paused project reports neither playing nor recording, even if its recording bit is set.
  if (isMoving(playback)) {
    info.flags |= kVstTransportPlaying;
    if ((playback.state & Playback::kRecording) != 0) info.flags |= kVstTransportRecording;
  }
  if (loop.repeat) info.flags |= kVstTransportCycleActive;
  return info;
}

// --------------------------------------------------------------------- time

void TransportModel::setMainRate(double hz) {
  if (!std::isfinite(hz) || hz <= 0.0) throw std::invalid_argument("main rate must be positive");
  mainRate_ = hz;
  // The next run is counted from now, so a new rate does not wait out the old interval: at 20 Hz
  // it comes 0.05 seconds later.
  nextMainRun_ = elapsed_ + 1.0 / mainRate_;
}

double TransportModel::blockSeconds() const { return reaper_.host().blockSize() / reaper_.host().sampleRate(); }

void TransportModel::runMainThread() {
  // A hook replaces the whole main-thread run, so with one set neither messages, timers nor the
  // main window are served here.
  if (mainThreadHook_) {
    mainThreadHook_();
    return;
  }
  Win32PumpMessages();
  Win32FireTimers();
  mainWindow_->runNow();
}

void TransportModel::takeClocks() {
  if (win32ClockTaken_) return;
  // The manual clock starts at the present tick count, so code that kept an earlier tick sees no
  // jump backwards.
  Win32UseManualClock(GetTickCount());
  win32ClockTaken_ = true;
}

void TransportModel::moveClocks(double seconds) {
  takeClocks();
  elapsed_ += seconds;
  reaper_.clock().advance(seconds);
  // Whole milliseconds are taken from the total, not from each step, so fractions are not lost:
  // three steps of 10.667 ms advance the Win32 clock by 10, 11 and 11. The epsilon keeps a total
  // just below a whole millisecond from being rounded down.
  const auto milliseconds = static_cast<uint64_t>(std::floor(elapsed_ * 1000.0 + kEpsilon));
  if (milliseconds > win32Milliseconds_) {
    Win32AdvanceClock(static_cast<DWORD>(milliseconds - win32Milliseconds_));
    win32Milliseconds_ = milliseconds;
  }
}

bool TransportModel::passTime(double seconds) {
  moveClocks(seconds);
  while (nextMainRun_ <= elapsed_ + kEpsilon) {
    // The next run is set before this one starts, since the run may open a modal loop that comes
    // back into passTime and would find the same run still due.
    nextMainRun_ += 1.0 / mainRate_;
    // During a modal loop the run is left to the main window, and false makes runUntil return so
    // that the waiting loop gets control back.
    if (modalLoops_ > 0) {
      mainWindow_->scheduleRun();
      return false;
    }
    runMainThread();
  }
  return true;
}

void TransportModel::advance(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) throw std::invalid_argument("cannot advance by a negative time");
  runUntil(elapsed_ + seconds);
}

double TransportModel::passInModalLoop(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0.0;
  // REAPER's audio thread would wait for the lock until the user answers;
  // here the next audio block would never end.
  if (Win32CriticalSectionsHeld() > 0) {
    reaper_.checks().fail("a menu, box or dialog waited for the user while the thread held a plug-in lock");
    return 0.0;
  }
  const double start = elapsed_;
  // A count rather than a flag, so modal loops may nest. It must drop on an exception too, or
  // later main-thread runs would keep being left to the window.
  ++modalLoops_;
  try {
    runUntil(start + seconds);
  } catch (...) {
    --modalLoops_;
    throw;
  }
  --modalLoops_;
  // Answers the time that really passed: less than asked when a main-thread run came due, or more
  // when a moving transport finished a whole block.
  return elapsed_ - start;
}

bool TransportModel::runUntil(double end) {
  long blocks = 0;
  while (elapsed_ < end - kEpsilon) {
    if (++blocks > kMaxBlocksPerCall) throw std::runtime_error("advance: too many steps");
    // Looked up in every step because a main-thread run may have switched or closed the current
    // project.
    Project& project = require(nullptr);
    if (isMoving(project.playback)) {
      // A moving transport advances by whole blocks, so it may pass `end` by less than one block.
      processBlock(project, true);
      const bool onward = passTime(blockSeconds());
      // Makes a still block due at once if the transport stops before the next step.
      nextStillBlock_ = elapsed_;
      if (!onward) return false;
      continue;
    }
    // The audio device runs on while the transport stands still: plug-ins
    // see the stop in the next block, and MIDI input reaches them at once.
    if (nextStillBlock_ <= elapsed_ + kEpsilon || hasQueuedMidi(project)) {
      processBlock(project, false);
      nextStillBlock_ = elapsed_ + blockSeconds();
    }
    // Steps to whichever comes first. At 1.000 with the end at 1.100, a main run at 1.020 and a
    // still block at 1.010, it passes 0.010. The lower bound of 0 covers a moment already reached
    // within the epsilon.
    if (!passTime(std::max(0.0, std::min({end, nextMainRun_, nextStillBlock_}) - elapsed_))) return false;
  }
  return true;
}

void TransportModel::advanceTo(double time) {
  Project& project = require(nullptr);
  Playback& playback = project.playback;
  if (!isMoving(playback)) {
    // Standing still, the play position does not move, so the wait is its distance to the wanted
    // time: from 2.0 to 5.0 passes 3 seconds, and a time behind it passes none.
    advance(std::max(0.0, time - playback.playPosition));
    return;
  }
  // A moving play position never reaches a time behind it: silently doing
  // nothing would let a script believe it waited for that time.
  if (time < playback.playPosition - kEpsilon) {
    std::ostringstream message;
    message << "the play position is at " << playback.playPosition << ", past " << time
            << ": while the transport moves, advance-to waits only for a time ahead of it";
    throw std::invalid_argument(message.str());
  }
  long blocks = 0;
  while (playback.playPosition < time - kEpsilon) {
    const Loop& loop = loopOf(project);
    // A position already at or past the loop's end is let through, because processBlock wraps only
    // blocks that start before it.
    if (loop.repeat && loop.end > loop.start && playback.playPosition < loop.end && time > loop.end + kEpsilon) {
      throw std::runtime_error("the play position loops back at " + std::to_string(loop.end) + " before reaching " +
                               std::to_string(time));
    }
    if (++blocks > kMaxBlocksPerCall) throw std::runtime_error("advance-to: too many blocks");
    if (&require(nullptr) != &project || !isMoving(playback)) return;  // stopped on the way
    processBlock(project, true);
    passTime(blockSeconds());
  }
}

// -------------------------------------------------------------------- audio

void TransportModel::queueMidi(MediaTrack* track, uint8_t status, uint8_t data1, uint8_t data2, int offset) {
  if (!reaper_.track(track)) throw std::logic_error("simulated REAPER: MIDI into a track that does not exist");
  // Messages wait here until the next block of the track's project takes them all.
  queuedMidi_[track].push_back(MidiOut{offset, status, data1, data2});
}

void TransportModel::setInput(MediaTrack* track, InputSignal signal) {
  if (!reaper_.track(track)) throw std::logic_error("simulated REAPER: input of a track that does not exist");
  // A new signal replaces the old one and starts at phase 0.
  inputs_[track] = Generator{signal, 0.0};
}

const std::vector<MidiOut>* TransportModel::lastMidiOut(MediaTrack* track) const {
  auto it = lastMidiOut_.find(track);
  // Null until a block has processed the track; later blocks overwrite the list that the pointer
  // leads to.
  return it == lastMidiOut_.end() ? nullptr : &it->second;
}

bool TransportModel::hasQueuedMidi(Project& project) const {
  // Looks only at this project's tracks: MIDI queued for another project is not taken by this
  // one's blocks and would keep asking for more of them.
  for (Track* track : tracksOf(project)) {
    auto it = queuedMidi_.find(handleOf(track));
    if (it != queuedMidi_.end() && !it->second.empty()) return true;
  }
  return false;
}

AudioBuffer<float> TransportModel::inputFor(MediaTrack* track, int frames) {
  AudioBuffer<float> input(2, frames);
  auto it = inputs_.find(track);
  if (it == inputs_.end()) return input;
  // Held by reference so that the phase carries over and the wave continues smoothly across
  // blocks. Phase counts cycles from 0 to 1: a 1000 Hz sine at 48000 Hz adds 1/48 per frame.
  Generator& generator = it->second;
  const double rate = reaper_.host().sampleRate();
  for (int i = 0; i < frames; ++i) {
    float sample = 0.0f;
    switch (generator.signal.kind) {
      case InputSignal::kSine:
        sample = static_cast<float>(std::sin(2.0 * std::numbers::pi * generator.phase));
        generator.phase = std::fmod(generator.phase + generator.signal.hz / rate, 1.0);
        break;
      case InputSignal::kRamp:  // rises from -1 to 1 once a second
        sample = static_cast<float>(2.0 * generator.phase - 1.0);
        generator.phase = std::fmod(generator.phase + 1.0 / rate, 1.0);
        break;
      case InputSignal::kSilence:
        break;
    }
    for (int c = 0; c < input.channels(); ++c) input.channel(c)[i] = sample;
  }
  return input;
}

double TransportModel::countedPosition(const Playback& playback) const {
  // Computed from a frame count instead of adding up block lengths, so rounding errors do not pile
  // up: from 2.0, 96000 frames at 48000 Hz give 4.0.
  return playback.countedFrom + static_cast<double>(playback.framesCounted) / reaper_.host().sampleRate();
}

void TransportModel::processBlock(Project& project, bool moving) {
  const int frames = reaper_.host().blockSize();
  std::vector<MediaTrack*> handles;
  for (Track* track : tracksOf(project)) handles.push_back(handleOf(track));
  std::vector<AudioBuffer<float>> inputs;
  std::vector<std::vector<MidiOut>> midi;
  // Inputs and MIDI are collected before any plug-in runs, so MIDI queued during the block waits
  // for the next one.
  for (MediaTrack* handle : handles) {
    inputs.push_back(inputFor(handle, frames));
    midi.push_back(std::move(queuedMidi_[handle]));
    queuedMidi_.erase(handle);
  }

  Playback& playback = project.playback;
  const double start = playback.playPosition;
  reaper_.host().audioThread().run([&] {
    for (size_t i = 0; i < handles.size(); ++i) {
      if (!reaper_.track(handles[i])) continue;  // a plug-in deleted it during this block
      TrackOutput output = reaper_.processTrack(handles[i], inputs[i], midi[i]);
      lastMidiOut_[handles[i]] = std::move(output.midi);
    }
  });
  ++blocks_;
  // The plug-ins' audio blocks may read the play position meanwhile.
  std::lock_guard lock(modelLock());
  if (!moving || !isMoving(playback) || playback.playPosition != start) return;  // stopped or moved meanwhile

  // The exact comparison works because an undisturbed position was stored from this same formula;
  // any other value means a seek, and counting starts anew from there.
  if (playback.framesCounted == 0 || start != countedPosition(playback)) {
    playback.countedFrom = start;  // set from elsewhere since the last block
    playback.framesCounted = 0;
  }
  playback.framesCounted += frames;
  double next = countedPosition(playback);
  const Loop& loop = loopOf(project);
  // The jump lands exactly on the loop's start: in a loop from 2.0 to 4.0, a 0.010 block from
  // 3.995 would end at 4.005 and goes to 2.0. Playback that starts at or beyond the loop's end
  // runs on.
  if (loop.repeat && loop.end > loop.start && start < loop.end && next >= loop.end - kEpsilon) {
    next = loop.start;
    playback.framesCounted = 0;
  }
  playback.playPosition = next;
}

}  // namespace sim
