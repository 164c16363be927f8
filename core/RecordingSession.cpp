/*
 * Follows one recording from kIdle through kArmed and kRecording to kStopped. arm or armMidi
 * attaches the worker, start and stop each act only in the state before their own, and
 * forceRecording returns to kRecording from any state. Beside the state lie two tables by channel
 * and note, for pending velocities and held notes. Frame counts need the worker's sample rate, so
 * they depend on the worker still being attached.
 */
#include "core/RecordingSession.h"

#include <cmath>

#include "platform/reaper/ReaperApi.h"
#include "worker/Worker.h"

namespace gridlark {

RecordingSession::RecordingSession(MediaTrack* track, bool isMidi, bool autoPlay, int trackWasArmed, int recordSource,
                                   MediaTrack* itemTrack)
    : track(track),
      recordSource(recordSource),
      itemTrack(itemTrack),
      midi(isMidi),
      autoPlay(autoPlay),
      trackWasArmed(trackWasArmed) {}

RecordingSession::RecordingSession(const RecordingSession& other) { copyFrom(other); }

RecordingSession& RecordingSession::operator=(const RecordingSession& other) {
  // Without this test, self-assignment would clear the worker pointer and then copy the null.
  if (this != &other) {
    clearWorkerCallbacks();
    copyFrom(other);
  }
  return *this;
}

// The callbacks go first, so that none is still set on the worker when the sink and the event list
// are released.
RecordingSession::~RecordingSession() {
  clearWorkerCallbacks();
  releaseSink();
  setMidiEventList(nullptr);
}

// Takes ownership of `list` and destroys the one held before. The exchange hands the old pointer
// to one caller only, so it is not destroyed twice. `list` must not be the one already held.
void RecordingSession::setMidiEventList(MIDI_eventlist* list) {
  if (MIDI_eventlist* previous = midiEventList.exchange(list)) MIDI_eventlist_Destroy(previous);
}

// Leaves the MIDI event list out: each session destroys the list it holds, so a shared pointer
// would be freed twice. Fields are read one by one, so the copy shows a single moment only while
// no other thread changes `other`.
void RecordingSession::copyFrom(const RecordingSession& other) {
  state.store(other.state.load());
  startPosition.store(other.startPosition.load());
  endPosition.store(other.endPosition.load());
  finishPosition.store(other.finishPosition.load());
  startScheduled.store(other.startScheduled.load());
  stopScheduled.store(other.stopScheduled.load());
  track = other.track;
  recordSource = other.recordSource;
  itemTrack = other.itemTrack;
  midi = other.midi;
  autoPlay = other.autoPlay;
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    for (int note = 0; note < kMidiNotes; ++note) {
      pendingVelocity[channel][note].store(other.pendingVelocity[channel][note].load());
      heldNote[channel][note].store(other.heldNote[channel][note].load());
    }
  }
  sink.store(other.sink.load());
  channelCount.store(other.channelCount.load());
  worker.store(other.worker.load());
  trackWasArmed = other.trackWasArmed;
  takeGuids = other.takeGuids;
}

// ------------------------------------------------------------ state machine

void RecordingSession::arm(Worker* newWorker, std::shared_ptr<AutoPlayClipPcmSink> newSink, int channels) {
  if (state.load() != kIdle) return;
  worker.store(newWorker);
  sink.store(std::move(newSink));
  channelCount.store(channels);
  // Stored last, so that a reader that sees kArmed also finds the worker, the sink and the channel
  // count.
  state.store(kArmed);
}

// Sets no sink and no channel count; both stay as they were.
void RecordingSession::armMidi(Worker* newWorker) {
  if (state.load() != kIdle) return;
  worker.store(newWorker);
  state.store(kArmed);
}

// The positions are written before the state, so that a reader that sees
// the new state also sees where it starts or ends.
void RecordingSession::start(double position, bool scheduled) {
  if (state.load() != kArmed) return;
  startPosition.store(position);
  startScheduled.store(scheduled);
  state.store(kRecording);
}

void RecordingSession::stop(double position, bool scheduled) {
  // A second stop is ignored, so the first end position stands.
  if (state.load() != kRecording) return;
  endPosition.store(position);
  stopScheduled.store(scheduled);
  state.store(kStopped);
}

// Takes back a stop but keeps the start position. The state changes first: in the other order,
// getLength could meet kStopped with an end of -1 and compute a length from it.
void RecordingSession::forceRecording() {
  state.store(kRecording);
  endPosition.store(-1.0);
  stopScheduled.store(false);
}

bool RecordingSession::hasStarted() const {
  const int current = state.load();
  return current == kRecording || current == kStopped;
}

// Start 12.0 and end 16.0 give 4.0; before the stop there is no end to measure to, hence -1.
double RecordingSession::getLength() const {
  if (state.load() != kStopped) return -1.0;
  return endPosition.load() - startPosition.load();
}

int RecordingSession::getSampleRate() const {
  Worker* current = worker.load();
  return current ? static_cast<int>(current->getSampleRate()) : -1;
}

// Meaningful for a stopped session with a worker: 2.5 seconds at 48000 are 120000 frames.
int64_t RecordingSession::getLengthInFrames() const {
  return std::llround(static_cast<double>(getSampleRate()) * getLength());
}

// ------------------------------------------------------------------- notes

bool RecordingSession::isNote(int channel, int note) {
  // Guards the indexing of both note tables; the setters ignore a pair outside them.
  return channel >= 0 && channel < kMidiChannels && note >= 0 && note < kMidiNotes;
}

void RecordingSession::setPendingNoteVelocity(int channel, int note, int velocity) {
  if (isNote(channel, note)) pendingVelocity[channel][note].store(velocity);
}

// Hands a velocity out and clears it, so the next take of the same note gives 0.
int RecordingSession::takePendingNoteVelocity(int channel, int note) {
  if (!isNote(channel, note)) return 0;
  const int velocity = pendingVelocity[channel][note].load();
  if (velocity > 0) pendingVelocity[channel][note].store(0);
  return velocity;
}

void RecordingSession::setNoteHeld(int channel, int note) {
  if (isNote(channel, note)) heldNote[channel][note].store(true);
}

void RecordingSession::clearNoteHeld(int channel, int note) {
  if (isNote(channel, note)) heldNote[channel][note].store(false);
}

// A velocity of 0 or less means nothing is pending. Reading leaves the table as it is.
std::vector<MidiNoteEntry> RecordingSession::getPendingNotes() const {
  std::vector<MidiNoteEntry> notes;
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    for (int note = 0; note < kMidiNotes; ++note) {
      const int velocity = pendingVelocity[channel][note].load();
      if (velocity > 0) notes.push_back({channel, note, velocity});
    }
  }
  return notes;
}

std::vector<MidiNoteEntry> RecordingSession::getHeldNotes() const {
  std::vector<MidiNoteEntry> notes;
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    for (int note = 0; note < kMidiNotes; ++note) {
      // The table holds only a flag, so -1 stands in for the velocity.
      if (heldNote[channel][note].load()) notes.push_back({channel, note, -1});
    }
  }
  return notes;
}

// ------------------------------------------------------------------ worker

void RecordingSession::clearWorkerCallbacks() {
  // The exchange lets a later call, such as the destructor's, find null and do nothing. From here
  // on getSampleRate gives -1.
  if (Worker* current = worker.exchange(nullptr)) current->clearCallbacks();
}

// ----------------------------------------------------------- block position

int64_t RecordingBlockPosition::framesUntilStart() const {
  // Positive while the start lies ahead of the block, negative once it has passed. Rounding
  // matters: at 48000, a start of 10.0 and a block at 9.99 come out just under 480, which
  // truncation would turn into 479.
  return std::llround(static_cast<double>(session.getSampleRate()) * (session.getStartPosition() - blockPosition));
}

}  // namespace gridlark
