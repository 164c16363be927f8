// Audio recording: the file and its sink, the clip's item playing the
// recording while it is made, the worker's audio callback, and the hand-over
// to the finished file.
#include <algorithm>
#include <array>
#include <ctime>
#include <memory>
#include <string>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/RecordingSession.h"
#include "core/Slot.h"
#include "engine/AudioRecordingNames.h"
#include "engine/AudioRecordingSink.h"
#include "engine/AudioRecordingSource.h"
#include "engine/ItemChunks.h"
#include "framework/Paths.h"
#include "platform/reaper/ReaperApi.h"
#include "worker/Worker.h"

namespace gridlark {

namespace {

// "evaw" and 24 bits: a WAV file of 24-bit samples.
constexpr char kDefaultRecordingFormat[] = {'e', 'v', 'a', 'w', 24, 0, 0};
constexpr int kProjectPathSize = 1000;
constexpr double kRecordedItemFadeLength = 0.01;
// More channels than any track has.
constexpr int kMaxRecordedChannels = 128;

const char kNoFileMessage[] = "Recording did not start: the file for recording could not be created.";
const char kSinkFailedCaption[] = "Gridlark unable to create file";
const char kSinkFailedText[] =
    "Gridlark could not create the file for recording. Probably you have set a default recording path in REAPER "
    "Preferences -> General -> Paths and that path doesn't exist. Please check and restart Gridlark!";

std::string configText(const char* name) {
  int size = 0;
  const auto* value = static_cast<const char*>(get_config_var(name, &size));
  if (!value || size <= 0) return {};
  return std::string(value, strnlen(value, static_cast<size_t>(size)));
}

AutoPlayClipPcmSource* autoPlaySourceOf(Slot* slot) {
  MediaItem_Take* take = slot ? slot->getTake() : nullptr;
  PCM_source* source = take ? GetMediaItemTake_Source(take) : nullptr;
  if (!AutoPlayClipPcmSource::isOne(source)) return nullptr;
  auto* ours = static_cast<AutoPlayClipPcmSource*>(source);
  return ours->hasRealSource() ? nullptr : ours;
}

// The take plays `source`; the source it played before is deleted.
void replaceTakeSource(MediaItem_Take* take, PCM_source* source) {
  PCM_source* previous = GetMediaItemTake_Source(take);
  GetSetMediaItemTakeInfo(take, "P_SOURCE", source);
  deleteReaperObject(previous);
}

}  // namespace

std::string Gridlark::getRecordingFormat() {
  int size = 0;
  const auto* value = static_cast<const char*>(get_config_var("reccfg", &size));
  if (value && size > 0) return std::string(value, static_cast<size_t>(size));
  return std::string(kDefaultRecordingFormat, sizeof kDefaultRecordingFormat);
}

std::string Gridlark::getProjectPath() {
  std::array<char, kProjectPathSize> path{};
  GetProjectPathEx(getProject(), path.data(), static_cast<int>(path.size()));
  return path.data();
}

std::string Gridlark::getRecordingDirectory() {
  const std::string project = getProjectPath();
  const std::string configured = configText("projdefrecpath");
  return configured.empty() ? project : vessaloft::resolvePath(project, configured);
}

MediaItem* Gridlark::createItemWithSource(MediaTrack* track, PCM_source* source, bool addVolumeEnvelope) {
  MediaItem* item = createEmptyMidiItem(track);
  if (!item) return nullptr;
  if (addVolumeEnvelope) gridlark::addDefaultVolumeEnvelope(item);
  if (MediaItem_Take* take = GetActiveTake(item)) replaceTakeSource(take, source);
  SetMediaItemInfo_Value(item, "D_FADEINLEN", kRecordedItemFadeLength);
  SetMediaItemInfo_Value(item, "D_FADEOUTLEN", kRecordedItemFadeLength);
  return item;
}

void Gridlark::startAudioRecording(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session) return;
  Worker* worker = bindIdleWorker(session);
  if (!worker) return;

  const std::string format = getRecordingFormat();
  const std::string folder = getRecordingDirectory();
  const std::string name = uniqueRecordingFileName(session->getTrack(), format, folder, std::time(nullptr));
  const std::string path = vessaloft::joinPath(folder, name);
  const int channels = std::min(recordChannelCount(session->getTrack()), worker->getInputChannelCount());
  const int sampleRate = static_cast<int>(worker->getSampleRate());

  PCM_sink* inner = PCM_Sink_CreateEx(getProject(), path.c_str(), format.data(), static_cast<int>(format.size()),
                                      channels, sampleRate, true);
  if (!inner) {
    askUser(kSinkFailedText, kSinkFailedCaption, MB_OK);
    recordingStartProblem = kNoFileMessage;
    return;
  }
  auto sink = std::make_shared<AutoPlayClipPcmSink>(inner, sampleRate);
  session->arm(worker, sink, channels);
  if (makeRecordingItem(slot, *session)) slot->setName(name);
  listenToAudioWorker(worker, session);
}

// The callbacks hold the session, which moves with the slot's contents and
// clears them before it goes; the slot object itself may be deleted while
// the take goes on.
void Gridlark::listenToAudioWorker(Worker* worker, RecordingSession* session) {
  worker->setAudioCallbacks(
      [this, session](double** inputs, double**, int frames) { onAudioBlock(inputs, frames, session); },
      [session] { session->detachWorker(); });
}

void Gridlark::onAudioBlock(double** inputs, int frames, RecordingSession* session) {
  if (!session || !session->hasStarted() || !isHostTransportRunning()) return;
  const RecordingBlockPosition block{*session, GetPlayPosition2Ex(getProject())};
  const int64_t skip = std::max<int64_t>(0, block.framesUntilStart());
  if (skip >= frames) return;
  int64_t end = frames;
  if (session->getState() == RecordingSession::kStopped) end = std::min(end, block.framesUntilEnd());
  if (end - skip <= 0) return;
  const int channels = std::min(session->getChannelCount(), kMaxRecordedChannels);
  const std::shared_ptr<AutoPlayClipPcmSink> sink = session->getSink();
  if (channels <= 0 || !sink || !inputs) return;
  std::array<double*, kMaxRecordedChannels> from{};
  for (int c = 0; c < channels; ++c) from[static_cast<size_t>(c)] = inputs[c] + skip;
  sink->WriteDoubles(from.data(), static_cast<int>(end - skip), channels, 0, 1);
}

MediaItem* Gridlark::makeRecordingItem(Slot* slot, RecordingSession& session) {
  AutoPlayClipPcmSource* source = session.getSink()->createAutoPlaySource();
  MediaItem* item = createItemWithSource(session.getItemTrack(), source, getDefaultLoopFadeTime() > 0.0);
  if (!item) {
    deleteReaperObject(source);
    return nullptr;
  }
  SetMediaItemInfo_Value(item, "B_LOOPSRC", 0.0);
  carryTakeGuids(item, session);
  putItemIntoSlot(slot, item);
  parkItem(item);
  return item;
}

void Gridlark::keepAudioRecordingGoing(Slot* slot) {
  RecordingSession* session = slot ? slot->getRecordingSession() : nullptr;
  if (!session || !session->getSink()) return;
  // The point stored the track as it was before the recording armed it and
  // bound a worker to it.
  setTrackArmed(session->getTrack(), true);
  if (!session->getWorker()) {
    if (Worker* worker = bindIdleWorker(session)) {
      session->replaceLostWorker(worker);
      listenToAudioWorker(worker, session);
    }
  }
  // REAPER may have deleted the take's item, or made it anew from its chunk.
  if (!slot->getItem()) {
    makeRecordingItem(slot, *session);
    return;
  }
  playRecordingInTake(slot, *session);
}

// Made anew from its chunk, the item holds a source of REAPER's that knows
// nothing of the recording.
void Gridlark::playRecordingInTake(Slot* slot, const RecordingSession& session) {
  if (autoPlaySourceOf(slot)) return;
  MediaItem_Take* take = slot->getTake();
  if (!take) return;
  replaceTakeSource(take, session.getSink()->createAutoPlaySource());
  UpdateItemInProject(slot->getItem());
}

// A script or extension that sets the recording track's chunk makes the
// take's item anew: the take's GUID finds it, and it plays the recording
// again. A pass only validates the item the slot holds and asks its source:
// the project is searched only for an item REAPER no longer knows.
void Gridlark::takeBackRemadeRecordingItems() {
  forEachSlot([this](Slot* slot) {
    const RecordingSession* session = slot->getRecordingSession();
    if (session && !session->isMidi() && session->getSink()) playRecordingInTake(slot, *session);
  });
}

void Gridlark::refreshSlotSource(Slot* slot) {
  AutoPlayClipPcmSource* source = autoPlaySourceOf(slot);
  if (!source) return;
  source->createRealSource();
  if (MediaItem* item = slot->getItem()) UpdateItemInProject(item);
}

// Our source plays the finished file through a source of REAPER's, but its
// code is the plug-in's: a take that outlives the plug-in gets REAPER's own
// source on the file in its place.
void Gridlark::giveTakeReapersSource(Slot* slot) {
  AutoPlayClipPcmSource* ours = autoPlaySourceOf(slot);
  if (!ours) return;
  PCM_source* reapers = PCM_Source_CreateFromFileEx(ours->getRecordedFileName().c_str(), false);
  if (!reapers) return;
  // The take played ours, which goes with it.
  replaceTakeSource(slot->getTake(), reapers);
  UpdateItemInProject(slot->getItem());
}

int64_t RecordingBlockPosition::framesUntilEnd() const {
  const std::shared_ptr<AutoPlayClipPcmSink> sink = session.getSink();
  if (!sink) return -1;
  return session.getLengthInFrames() - sink->getFramesWritten();
}

void Gridlark::reserveRecordingRoom() {
  forEachSlot([](Slot* slot) {
    const RecordingSession* session = slot->getRecordingSession();
    if (const std::shared_ptr<AutoPlayClipPcmSink> sink = session ? session->getSink() : nullptr) sink->reserveAhead();
  });
}

}  // namespace gridlark
