// The state of one slot recording: which track records and where the clip
// goes, where the recording starts and ends (and whether those times were set
// for a quantised future moment), the worker that delivers the data, the
// audio sink, the MIDI on its way into the clip, and the notes that MIDI
// recording has to complete.
//
// A slot owns its session from the record request until the clip is
// finished. The main thread creates, schedules and finishes it; the worker's
// audio thread reads its state and positions, writes its note tables and
// queues the MIDI it records; the plug-in's audio block reads its end. Those shared values are atomics, so a
// reader never sees one half-written; the data callbacks are removed from the
// worker (under the worker's lock) before the session goes.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/CellIdentity.h"
#include "core/RecordedMidiQueue.h"
#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

class AutoPlayClipPcmSink;
class Worker;

// One entry of the note lists; velocity -1 where it does not apply.
struct MidiNoteEntry {
  int channel;
  int note;
  int velocity;
  bool operator==(const MidiNoteEntry&) const = default;
};

class RecordingSession {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kArmed = 1;
  static constexpr int kRecording = 2;
  static constexpr int kStopped = 3;  // end position set

  // What the track records, from its record mode.
  static constexpr int kRecordNothing = 0;
  static constexpr int kRecordInput = 1;
  static constexpr int kRecordOutput = 2;

  static constexpr int kMidiChannels = 16;
  static constexpr int kMidiNotes = 128;

  RecordingSession() = default;
  RecordingSession(MediaTrack* track, bool isMidi, bool autoPlay, int trackWasArmed, int recordSource,
                   MediaTrack* itemTrack);
  // A copy shares the worker and the sink. A slot takes its session as a
  // copy before any worker is bound, so only one copy ever clears the
  // worker's callbacks.
  RecordingSession(const RecordingSession& other);
  RecordingSession& operator=(const RecordingSession& other);
  ~RecordingSession();

  // --- state machine
  // Only when idle: the worker, sink and channel count of an audio recording.
  void arm(Worker* worker, std::shared_ptr<AutoPlayClipPcmSink> sink, int channelCount);
  // Only when idle: the worker of a MIDI recording.
  void armMidi(Worker* worker);
  // Only when armed.
  void startAt(double position) { start(position, false); }
  void startAtQuantised(double position) { start(position, true); }
  // Only while recording.
  void stopAt(double position) { stop(position, false); }
  void stopAtQuantised(double position) { stop(position, true); }
  // Takes back a stop: records on.
  void forceRecording();

  int getState() const { return state.load(); }
  bool hasStarted() const;
  // Project seconds; -1 when not set.
  double getStartPosition() const { return startPosition.load(); }
  double getEndPosition() const { return endPosition.load(); }
  bool isStartScheduled() const { return startScheduled.load(); }
  bool isStopScheduled() const { return stopScheduled.load(); }
  // Where finishing the recording on the main thread takes it, as asked
  // from any thread; project seconds.
  double getFinishPosition() const { return finishPosition.load(); }
  void setFinishPosition(double position) { finishPosition.store(position); }
  // End minus start once stopped; -1 before.
  double getLength() const;
  // The worker's sample rate, truncated; -1 without worker.
  int getSampleRate() const;
  int64_t getLengthInFrames() const;

  // --- what records where
  MediaTrack* getTrack() const { return track; }
  int getRecordSource() const { return recordSource; }
  MediaTrack* getItemTrack() const { return itemTrack; }
  bool isMidi() const { return midi; }
  bool isAutoPlay() const { return autoPlay; }
  int getTrackWasArmed() const { return trackWasArmed; }

  // --- notes of a MIDI recording (channel 0..15, note 0..127; others ignored)
  void setPendingNoteVelocity(int channel, int note, int velocity);
  // The pending velocity, cleared when it was above 0.
  int takePendingNoteVelocity(int channel, int note);
  void setNoteHeld(int channel, int note);
  void clearNoteHeld(int channel, int note);
  // Channel by channel, notes ascending.
  std::vector<MidiNoteEntry> getPendingNotes() const;
  std::vector<MidiNoteEntry> getHeldNotes() const;

  // --- sink and worker
  std::shared_ptr<AutoPlayClipPcmSink> getSink() const { return sink.load(); }
  int getChannelCount() const { return channelCount.load(); }
  Worker* getWorker() const { return worker.load(); }
  // The last owner of the sink destroys it, which closes the file.
  void releaseSink() { sink.store(nullptr); }
  // The worker went away: it must not be called again.
  void detachWorker() { worker.store(nullptr); }
  // A session that began and lost its worker (REAPER removed the worker's
  // plug-in, as an undo does) goes on with another.
  void replaceLostWorker(Worker* newWorker) {
    if (state.load() != kIdle && worker.load() == nullptr) worker.store(newWorker);
  }
  // The worker stops calling back (it waits for a callback that runs), and
  // the session lets go of it.
  void clearWorkerCallbacks();

  // --- the GUIDs of the take's first item and take: an item made for the
  // take again, after REAPER deleted it, carries them, so that a later undo
  // or redo that puts the first one back finds the take in its slot.
  struct TakeGuids {
    GUID item;
    GUID take;
  };
  const std::optional<TakeGuids>& getTakeGuids() const { return takeGuids; }
  void setTakeGuids(const TakeGuids& guids) { takeGuids = guids; }
  // The take of the clip the recording replaced in its slot when it began: a
  // load that puts that clip back into the recording's cell finds the cell
  // by it. The null GUID when the slot was empty.
  const GUID& getReplacedTake() const { return replacedTake; }
  void setReplacedTake(const GUID& take) { replacedTake = take; }
  // The row and column the recording began in. A state stored before it
  // began names no take of it: the recording belongs where it began, even
  // when a slot swap has moved it since.
  const std::optional<CellPlace>& getStartingCell() const { return startingCell; }
  void setStartingCell(const CellPlace& cell) { startingCell = cell; }

  // --- the MIDI events of a MIDI recording, queued on the worker's audio
  // thread and written into the clip's source on the main thread, and the
  // event list they are written through. Both are made on the main thread
  // (so that the audio thread allocates nothing) before the callbacks are
  // installed; a copy of a session has neither: they belong to the one
  // session the callbacks were installed for.
  void makeMidiQueue() { midiQueue = std::make_unique<RecordedMidiQueue>(); }
  // Audio thread; false without queue or when it is full.
  bool queueMidiEvent(const RecordedMidiEvent& event) { return midiQueue && midiQueue->push(event); }
  // Main thread; false when nothing is queued.
  bool takeMidiEvent(RecordedMidiEvent& event) { return midiQueue && midiQueue->pop(event); }
  MIDI_eventlist* getMidiEventList() const { return midiEventList.load(); }
  // Main thread: every event taken from the queue, so that an item made
  // again for the take, after REAPER deleted or remade it, gets them all;
  // and the item they were last written into.
  void rememberWrittenMidi(const RecordedMidiEvent& event) { writtenMidi.push_back(event); }
  const std::vector<RecordedMidiEvent>& getWrittenMidi() const { return writtenMidi; }
  MediaItem* getMidiItem() const { return midiItem; }
  void setMidiItem(MediaItem* item) { midiItem = item; }
  // The session destroys the list when it goes.
  void setMidiEventList(MIDI_eventlist* list);

 private:
  void start(double position, bool scheduled);
  void stop(double position, bool scheduled);
  static bool isNote(int channel, int note);
  void copyFrom(const RecordingSession& other);

  std::atomic<int> state{kIdle};
  std::atomic<double> startPosition{-1.0};
  std::atomic<double> endPosition{-1.0};
  std::atomic<double> finishPosition{0.0};
  std::atomic<bool> startScheduled{false};
  std::atomic<bool> stopScheduled{false};
  MediaTrack* track = nullptr;
  int recordSource = kRecordNothing;
  MediaTrack* itemTrack = nullptr;
  bool midi = false;
  bool autoPlay = false;
  std::array<std::array<std::atomic<int>, kMidiNotes>, kMidiChannels> pendingVelocity{};
  std::array<std::array<std::atomic<bool>, kMidiNotes>, kMidiChannels> heldNote{};
  std::atomic<std::shared_ptr<AutoPlayClipPcmSink>> sink;
  std::atomic<int> channelCount{-1};
  std::atomic<Worker*> worker{nullptr};
  int trackWasArmed = 1;
  std::optional<TakeGuids> takeGuids;
  GUID replacedTake{};
  std::optional<CellPlace> startingCell;
  std::unique_ptr<RecordedMidiQueue> midiQueue;
  std::vector<RecordedMidiEvent> writtenMidi;
  MediaItem* midiItem = nullptr;
  std::atomic<MIDI_eventlist*> midiEventList{nullptr};
};

// A session seen from one audio block that starts at `blockPosition`
// (project seconds).
struct RecordingBlockPosition {
  const RecordingSession& session;
  double blockPosition;

  // Frames from the block's start to the recording's start (negative once
  // it has passed).
  int64_t framesUntilStart() const;
  // Frames still to be written before the end: the recorded length in
  // frames less what the sink has taken; -1 without sink. Defined with the
  // sink, which counts the frames.
  int64_t framesUntilEnd() const;
};

}  // namespace gridlark
