// Recording while the user rearranges the grid: the simulated REAPER's audio
// thread runs the main plug-in freely and the worker with every transport
// block, while the main thread records audio and MIDI and meanwhile swaps,
// cuts and pastes the recording slots, swaps, inserts and deletes scenes and
// groups, and deletes the recordings' items in REAPER. Built with the
// sanitizers (the ordinary suite) and with ThreadSanitizer (scripts/test
// --tsan), it reports any use of a freed slot or source and any
// unsynchronised access; and every finished take's file holds exactly the
// frames of the time it recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/GlobalParameters.h"
#include "core/RecordingSession.h"
#include "engine/AudioRecordingSink.h"
#include "platform/reaper/ReaperApi.h"
#include "sim/reaper/Track.h"
#include "sim/reaper/WaveFile.h"
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {
namespace {

constexpr int kSteps = 2400;
constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;
constexpr int kRecordNextBeat = 2;
constexpr int kRecordStopLikeStart = 1;
constexpr int kStereoInput = 1024;
constexpr int kMidiInput = 4096;

class RecordingStress : public EngineTest {
 protected:
  RecordingStress() {
    voice = reaper.addTrack(project, "Voice");
    keys = reaper.addTrack(project, "Keys");
    reaper.track(voice)->info.set("I_RECINPUT", kStereoInput);
    reaper.track(keys)->info.set("I_RECINPUT", kMidiInput);
    sim::InputSignal sine;
    sine.kind = sim::InputSignal::kSine;
    reaper.transport().setInput(voice, sine);
    setGlobal(GlobalParam::RecordStartTime, kRecordNextBeat);
    setGlobal(GlobalParam::RecordStopTime, kRecordStopLikeStart);
    reaper.transport().play(project);
  }

  // The slot that records `from`, wherever it has been moved.
  Slot* recordingOn(MediaTrack* from) {
    return plug->findSlot([from](Slot* slot) {
      const RecordingSession* session = slot->getRecordingSession();
      return session && session->getTrack() == from;
    });
  }
  bool rowRecords(int row) {
    for (int column = 0; column < plug->getGroupCount(); ++column) {
      if (plug->getSlot(row, column)->isRecording()) return true;
    }
    return false;
  }
  bool columnRecords(int column) {
    for (int row = 0; row < plug->getSceneCount(); ++row) {
      if (plug->getSlot(row, column)->isRecording()) return true;
    }
    return false;
  }
  Slot* slotAt(int step) {
    return plug->getSlot(step / 3 % plug->getSceneCount(), step / 5 % plug->getGroupCount());
  }

  void record(MediaTrack* from, int step) {
    if (recordingOn(from)) return;
    Slot* slot = slotAt(step);
    if (!slot->isRecording()) plug->recordSlot(slot, from);
  }

  // The end is set at the press; the file must then get exactly that many
  // frames.
  void stopRecording(MediaTrack* from) {
    Slot* slot = recordingOn(from);
    if (!slot || !slot->isRecordingStarted()) return;
    RecordingSession* session = slot->getRecordingSession();
    const std::shared_ptr<AutoPlayClipPcmSink> sink = session->getSink();
    plug->untriggerSlot(slot);
    // A take whose start still lay ahead is discarded with its session.
    if (slot->getRecordingSession() != session) return;
    if (sink && session->getState() == RecordingSession::kStopped) {
      expectedFrames[sink->GetFileName()] = session->getLengthInFrames();
    }
  }

  void deleteRecordedItem(MediaTrack* from) {
    Slot* slot = recordingOn(from);
    MediaItem* item = slot ? slot->getItem() : nullptr;
    if (item) DeleteTrackMediaItem(GetMediaItem_Track(item), item);
  }

  // The recording slot moves: dragged onto another row, or cut and pasted
  // onto another column.
  void moveRecording(MediaTrack* from, int step) {
    Slot* slot = recordingOn(from);
    if (!slot) return;
    if (step % 2) {
      plug->swapSlots(slot, plug->getSlot((slot->getRow() + 1) % plug->getSceneCount(), slot->getColumn()));
    } else {
      plug->cutCellToClipboard(slot);
      plug->pasteCell(plug->getSlot(slot->getRow(), (slot->getColumn() + 1) % plug->getGroupCount()));
    }
  }

  // Scenes and groups come and go; one whose slots record is never deleted,
  // so that every take can be finished.
  void reshapeGrid(int step) {
    const int scenes = plug->getSceneCount();
    const int groups = plug->getGroupCount();
    switch (step % 6) {
      case 0:
        plug->swapScenes(plug->getScene(step % scenes), plug->getScene((step + 1) % scenes));
        break;
      case 1:
        plug->swapGroups(plug->getGroup(step % groups), plug->getGroup((step + 1) % groups));
        break;
      case 2:
        plug->insertScene(step % (scenes + 1));
        break;
      case 3:
        if (scenes > 3 && !rowRecords(step % scenes)) plug->deleteScene(step % scenes);
        break;
      case 4:
        plug->insertGroup(step % (groups + 1));
        break;
      default:
        if (groups > 3 && !columnRecords(step % groups)) plug->deleteGroup(step % groups);
        break;
    }
  }

  void playKey(int step) {
    const uint8_t note = static_cast<uint8_t>(48 + step % 24);
    reaper.transport().queueMidi(keys, step % 2 ? kNoteOff : kNoteOn, note, step % 2 ? 0 : 100);
  }

  void mainThreadStep(int step) {
    switch (step % 12) {
      case 0:
        record(step % 24 ? voice : keys, step);
        break;
      case 1:
        if (step % 48 == 25) record(voice, step);
        break;
      case 2:
        moveRecording(step % 24 < 12 ? voice : keys, step / 12);
        break;
      case 3:
        reshapeGrid(step / 12);
        break;
      case 4:
        if (step % 96 == 4) deleteRecordedItem(step % 192 < 96 ? keys : voice);
        break;
      case 5:
        if (step % 120 == 77) stopRecording(voice);
        if (step % 120 == 17) stopRecording(keys);
        break;
      case 6:
        playKey(step / 12);
        break;
      default:
        reaper.transport().advance(blockSeconds());
        break;
    }
  }

  // Every take that is still going stops; the transport runs on until each
  // is finished.
  void finishAll() {
    stopRecording(voice);
    stopRecording(keys);
    for (int block = 0; block < 1000 && plug->isAnySlotRecording(); ++block) {
      reaper.transport().advance(blockSeconds());
      stopRecording(voice);
      stopRecording(keys);
    }
  }

  MediaTrack* voice = nullptr;
  MediaTrack* keys = nullptr;
  std::map<std::string, int64_t> expectedFrames;
};

TEST_F(RecordingStress, takesComeOutWholeWhileTheGridChangesAroundThem) {
  sim::AudioThread& audio = reaper.host().audioThread();
  AEffect& effect = plug->GetAEffect();
  const int frames = reaper.host().blockSize();
  std::vector<std::vector<double>> in(2, std::vector<double>(frames)), out(2, std::vector<double>(frames));
  std::vector<double*> inputs{in[0].data(), in[1].data()}, outputs{out[0].data(), out[1].data()};
  audio.runFreely([&] { effect.processDoubleReplacing(&effect, inputs.data(), outputs.data(), frames); });

  for (int step = 0; step < kSteps; ++step) mainThreadStep(step);
  finishAll();
  audio.stopRunningFreely();

  EXPECT_FALSE(plug->isAnySlotRecording());
  EXPECT_GE(expectedFrames.size(), 4u) << "the run finishes several takes";
  for (const auto& [file, frameCount] : expectedFrames) {
    const std::optional<sim::WaveInfo> wave = sim::readWaveInfo(file);
    ASSERT_TRUE(wave) << file;
    EXPECT_EQ(wave->frames, frameCount) << file;
  }
  EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gridlark::test
