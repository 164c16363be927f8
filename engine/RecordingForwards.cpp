// The data paths of audio and MIDI recording and the tempo step, as far as
// the recording flow needs them now: the start binds the worker and arms the
// session, and tells the session when the worker goes away. The sink, the
// file, the clip's item, the notes and the tempo come with their own code.
#include "core/Gridlark.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "worker/Worker.h"

namespace gridlark {

namespace {

// The worker's interface, once it is bound and idle; null otherwise.
Worker* idleWorker(Worker* worker) { return worker && !worker->isBusy() ? worker : nullptr; }

}  // namespace

void Gridlark::startMidiRecording(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session) return;
  Worker* worker = idleWorker(workerForRecordSource(session->getTrack(), session->getRecordSource()));
  if (!worker) return;
  session->armMidi(worker);
  worker->setMidiCallbacks({}, [session] { session->detachWorker(); });
}

void Gridlark::writePendingNotes(RecordingSession*, PCM_source*) {}
void Gridlark::writeHeldNoteOffs(PCM_source*, RecordingSession*) {}
void Gridlark::detectTempo(RecordingSession*) {}

}  // namespace gridlark
