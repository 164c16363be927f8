// MIDI recording: the clip's empty MIDI item made at the record start, the
// worker's MIDI callback writing each message at its time in the clip, and
// the notes completed at the end, so that the clip holds whole notes.
#include <climits>
#include <cstdint>

#include "core/Gridlark.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "engine/ItemChunks.h"
#include "platform/reaper/ReaperApi.h"
#include "worker/Worker.h"

namespace gridlark {

namespace {

// Event offsets of a realtime MIDI write are counted in these units per second.
constexpr double kMidiWriteUnitsPerSecond = 1024000.0;
constexpr int kMidiEventSize = 3;

bool isNoteOn(const IMidiMsg& message) { return message.StatusMsg() == IMidiMsg::kNoteOn; }
bool isNoteOff(const IMidiMsg& message) { return message.StatusMsg() == IMidiMsg::kNoteOff; }

}  // namespace

void Gridlark::startMidiRecording(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session) return;
  Worker* worker = bindIdleWorker(session);
  if (!worker) return;
  session->armMidi(worker);
  makeMidiRecordingItem(slot, *session);
  session->makeMidiQueue();
  session->setMidiEventList(MIDI_eventlist_Create());
  listenToMidiWorker(worker, session);
}

// The callbacks hold the session, which clears them before it goes; the
// slot may be swapped or its item deleted meanwhile.
void Gridlark::listenToMidiWorker(Worker* worker, RecordingSession* session) {
  worker->setMidiCallbacks(
      [this, session](IMidiMsg* message) {
        if (message) onMidiMessage(*message, session);
      },
      [session] { session->detachWorker(); });
}

MediaItem* Gridlark::makeMidiRecordingItem(Slot* slot, RecordingSession& session) {
  MediaItem* item = createEmptyMidiItem(session.getTrack());
  if (!item) return nullptr;
  if (slot == tempoDetectionSlot) makeItemTempoIndependent(item);
  SetMediaItemInfo_Value(item, "B_MUTE", 1.0);
  SetMediaItemInfo_Value(item, "B_LOOPSRC", 0.0);
  carryTakeGuids(item, session);
  session.setMidiItem(item);
  slot->setItem(item);
  slot->setEditing(false);
  sendSlotFeedback(slot, true);
  return item;
}

void Gridlark::onMidiMessage(const IMidiMsg& message, RecordingSession* session) {
  if (!session || !session->hasStarted() || !isHostTransportRunning()) return;
  const int sampleRate = session->getSampleRate();
  if (sampleRate <= 0) return;
  // The play position is that of the block; the message lies `offset` frames into it.
  const double position = GetPlayPosition2Ex(getProject()) + static_cast<double>(message.offset) / sampleRate;
  const double time = position - session->getStartPosition();
  const int state = session->getState();
  const int channel = message.Channel();
  const int note = message.NoteNumber();
  if (state == RecordingSession::kRecording && time < 0.0) {
    // Before the start: only which notes are down counts.
    if (isNoteOn(message)) session->setPendingNoteVelocity(channel, note, message.Velocity());
    if (isNoteOff(message)) session->setPendingNoteVelocity(channel, note, 0);
    return;
  }
  if (state == RecordingSession::kStopped &&
      !(session->isStopScheduled() && position < session->getEndPosition())) {
    return;
  }
  if (isNoteOn(message) && message.Velocity() > 0) {
    session->setNoteHeld(channel, note);
  } else if (isNoteOn(message) || isNoteOff(message)) {
    session->clearNoteHeld(channel, note);
    const int pendingVelocity = session->takePendingNoteVelocity(channel, note);
    if (pendingVelocity > 0) {
      IMidiMsg noteOn;
      noteOn.MakeNoteOnMsg(note, pendingVelocity, 0, channel);
      session->queueMidiEvent({0.0, noteOn.status, noteOn.data1, noteOn.data2});
    }
  }
  session->queueMidiEvent({time, message.status, message.data1, message.data2});
}

void Gridlark::writeRecordedMidi() {
  forEachSlot([this](Slot* slot) {
    const RecordingSession* session = slot->getRecordingSession();
    if (session && session->isMidi()) writeQueuedMidi(slot);
  });
}

void Gridlark::writeQueuedMidi(Slot* slot) {
  RecordingSession* session = slot->getRecordingSession();
  if (!session) return;
  // Validated here, on the thread that deletes items: an item the user
  // deleted empties the slot; its events are kept for an item made again
  // after an undo.
  PCM_source* source = slot->getSource();
  RecordedMidiEvent event;
  while (session->takeMidiEvent(event)) {
    session->rememberWrittenMidi(event);
    if (source) writeMidiEvent(event, source, session->getSampleRate(), session->getMidiEventList());
  }
}

void Gridlark::writeMidiEvent(const RecordedMidiEvent& event, PCM_source* source, double sampleRate,
                              MIDI_eventlist* list) {
  IMidiMsg message;
  message.status = event.status;
  message.data1 = event.data1;
  message.data2 = event.data2;
  writeMidiEvent(message, source, event.time, sampleRate, list);
}

void Gridlark::writeMidiEvent(const IMidiMsg& message, PCM_source* source, double time, double sampleRate,
                              MIDI_eventlist* list) {
  if (!source || !(time >= 0.0) || !(sampleRate > 0.0)) return;
  // An event too late for the write's offset field is dropped rather than
  // written at a wrapped-around time.
  const double units = time * kMidiWriteUnitsPerSecond;
  if (units > static_cast<double>(INT_MAX)) return;
  const double frames = time * sampleRate;
  const bool ownList = list == nullptr;
  if (ownList) list = MIDI_eventlist_Create();
  if (!list) return;
  list->Empty();
  MIDI_event_t event{static_cast<int>(static_cast<int64_t>(units)), kMidiEventSize,
                     {message.status, message.data1, message.data2, 0}};
  list->AddItem(&event);
  midi_realtime_write_struct_t write{};
  write.global_time = 0.0;
  write.global_item_time = 0.0;
  write.srate = sampleRate;
  write.length = frames > static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(static_cast<int64_t>(frames));
  write.overwritemode = 0;
  write.events = list;
  write.item_playrate = 1.0;
  write.latency = 0.0;
  write.overwrite_actives = nullptr;
  write.do_not_quantize_past_sec = 0.0;
  source->Extended(kSourceExtAddMidiEvents, &write, nullptr, nullptr);
  if (ownList) MIDI_eventlist_Destroy(list);
}

void Gridlark::writeNoteOnAtStart(PCM_source* source, int channel, int note, int velocity, double sampleRate) {
  IMidiMsg message;
  message.MakeNoteOnMsg(note, velocity, 0, channel);
  writeMidiEvent(message, source, 0.0, sampleRate);
}

void Gridlark::writeNoteOffAtEnd(PCM_source* source, int channel, int note, RecordingSession* session) {
  IMidiMsg message;
  message.MakeNoteOffMsg(note, 0, channel);
  writeMidiEvent(message, source, session->getLength(), session->getSampleRate());
}

void Gridlark::writeHeldNoteOffs(PCM_source* source, RecordingSession* session) {
  if (!source || !session) return;
  for (const MidiNoteEntry& held : session->getHeldNotes()) writeNoteOffAtEnd(source, held.channel, held.note, session);
}

void Gridlark::writePendingNotes(RecordingSession* session, PCM_source* source) {
  if (!source || !session) return;
  for (const MidiNoteEntry& pending : session->getPendingNotes()) {
    writeNoteOnAtStart(source, pending.channel, pending.note, pending.velocity, session->getSampleRate());
    writeNoteOffAtEnd(source, pending.channel, pending.note, session);
  }
}

}  // namespace gridlark
