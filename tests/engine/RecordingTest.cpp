// The recording session on its own, then the recording flow of the main
// plug-in in the simulated REAPER with the real worker deliverable: requests
// and refusals, start and end at the record start and stop times, the
// finishing by the per-beat walk, discarding, and the tracks' arming and
// record settings given back afterwards.
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/CellParameterBlock.h"
#include "core/RecordingSession.h"
#include "midi/ControllerTemplateReader.h"
#include "sim/host/HostLog.h"
#include "sim/reaper/Track.h"
#include "tests/engine/ContentFixture.h"
#include "worker/Worker.h"

namespace gridlark {

// Reaches the tempo-detection slot, which only a tempo detection sets.
class GridlarkTestPeer {
 public:
  static void setTempoDetectionSlot(Gridlark& plug, Slot* slot) { plug.tempoDetectionSlot = slot; }
};

namespace test {
namespace {

// Lets the session tests run without a plug-in: it is never busy, keeps no callbacks, and counts
// how often a session asks for them to be cleared.
class FakeWorker final : public Worker {
 public:
  bool isBusy() override { return false; }
  int getInputChannelCount() override { return 16; }
  double getSampleRate() override { return sampleRate; }
  void setMidiCallbacks(MidiCallback, GoneCallback) override {}
  void setAudioCallbacks(AudioCallback, GoneCallback) override {}
  void clearCallbacks() override { ++clears; }
  void unpublish() override {}
  IPlugBase* getPlugin() override { return nullptr; }

  // The fraction shows that a session cuts the rate down to whole frames per second: it must
  // report 48000, where rounding would give 48001.
  double sampleRate = 48000.9;
  int clears = 0;
};

// ---------------------------------------------------------------- session

TEST(RecordingSession, movesThroughItsStatesOnlyByTheAllowedSteps) {
  FakeWorker worker;
  FakeWorker other;
  RecordingSession session;
  session.startAt(1.0);
  session.stopAt(1.0);
  EXPECT_EQ(session.getState(), RecordingSession::kIdle) << "neither starts nor stops before it is armed";

  // The first arming decides the worker and the kind of recording. The MIDI arming that follows
  // leaves the state, the worker and the two channels as they are.
  session.arm(&worker, nullptr, 2);
  session.armMidi(&other);
  EXPECT_EQ(session.getState(), RecordingSession::kArmed);
  EXPECT_EQ(session.getWorker(), &worker) << "arming again is ignored";
  EXPECT_EQ(session.getChannelCount(), 2);
  // An armed session has nothing to end yet, so the stop is dropped rather than kept for later.
  session.stopAt(3.0);
  EXPECT_EQ(session.getState(), RecordingSession::kArmed);

  // The quantised variant also marks the start as scheduled. The length stays -1 until an end is
  // set.
  session.startAtQuantised(2.0);
  EXPECT_EQ(session.getState(), RecordingSession::kRecording);
  EXPECT_TRUE(session.hasStarted());
  EXPECT_TRUE(session.isStartScheduled());
  EXPECT_EQ(session.getLength(), -1.0);
  // Once recording, the start is fixed; a second start must not move it from 2.0 to 9.0.
  session.startAt(9.0);
  EXPECT_EQ(session.getStartPosition(), 2.0);

  // A plain stop does not count as scheduled, unlike the quantised one below. The take runs from
  // 2.0 to 6.0, so its 4 seconds at the whole rate of 48000 give 192000 frames; the uncut rate
  // would give about 192004.
  session.stopAt(6.0);
  EXPECT_EQ(session.getState(), RecordingSession::kStopped);
  EXPECT_FALSE(session.isStopScheduled());
  EXPECT_EQ(session.getLength(), 4.0);
  EXPECT_EQ(session.getSampleRate(), 48000);
  EXPECT_EQ(session.getLengthInFrames(), 192000);

  // Going back to recording drops the end, which reads -1 again, and a new stop is then accepted.
  // Taking back a scheduled stop relies on this step.
  session.forceRecording();
  EXPECT_EQ(session.getState(), RecordingSession::kRecording);
  EXPECT_EQ(session.getEndPosition(), -1.0);
  session.stopAtQuantised(8.0);
  EXPECT_TRUE(session.isStopScheduled());
  EXPECT_EQ(session.getEndPosition(), 8.0);
}

// Channels run from 0 to 15 and notes from 0 to 127. Entries for channel 16 or note 128 are
// dropped, and velocity 0 leaves no entry, so two of the five calls remain, listed by channel and
// not in the order they were set.
TEST(RecordingSession, keepsPendingAndHeldNotesOfEveryChannelInOrder) {
  RecordingSession session;
  session.setPendingNoteVelocity(15, 127, 90);
  session.setPendingNoteVelocity(0, 0, 10);
  session.setPendingNoteVelocity(3, 64, 0);
  session.setPendingNoteVelocity(16, 1, 50);
  session.setPendingNoteVelocity(1, 128, 50);
  EXPECT_EQ(session.getPendingNotes(), (std::vector<MidiNoteEntry>{{0, 0, 10}, {15, 127, 90}}));
  // Taking a pending note removes it, so the second call returns 0. A channel out of range gives
  // the same 0 instead of failing.
  EXPECT_EQ(session.takePendingNoteVelocity(15, 127), 90);
  EXPECT_EQ(session.takePendingNoteVelocity(15, 127), 0);
  EXPECT_EQ(session.takePendingNoteVelocity(-1, 0), 0);

  // Held notes have no velocity and are listed with -1. Clearing note 100 on channel 2 must leave
  // note 7 of that channel held.
  session.setNoteHeld(9, 5);
  session.setNoteHeld(2, 100);
  session.setNoteHeld(2, 7);
  session.clearNoteHeld(2, 100);
  EXPECT_EQ(session.getHeldNotes(), (std::vector<MidiNoteEntry>{{2, 7, -1}, {9, 5, -1}}));
}

// The inner scopes matter, since it is the end of the session that clears the callbacks. The
// worker is declared outside them so that it outlives both sessions and its count can still be
// read.
TEST(RecordingSession, letsGoOfTheWorkersCallbacksWhenItEnds) {
  FakeWorker worker;
  {
    RecordingSession session;
    session.arm(&worker, nullptr, 1);
  }
  EXPECT_EQ(worker.clears, 1);
  {
    RecordingSession session;
    session.arm(&worker, nullptr, 1);
    // After detaching, the session no longer has a rate to report and gives -1. Its end must not
    // touch the worker, so the count stays at the 1 left by the first session.
    session.detachWorker();
    EXPECT_EQ(session.getSampleRate(), -1);
  }
  EXPECT_EQ(worker.clears, 1) << "a worker that went away is not called";
}

TEST(RecordingSession, countsTheFramesFromABlockToItsStart) {
  FakeWorker worker;
  worker.sampleRate = 48000.0;
  RecordingSession session;
  session.arm(&worker, nullptr, 1);
  session.startAt(2.0);
  // The distance is the start minus the block position, times the rate: (2.0 - 1.5) * 48000 =
  // 24000. A block past the start gives a negative count, which is not clamped to 0.
  EXPECT_EQ((RecordingBlockPosition{session, 1.5}.framesUntilStart()), 24000);
  EXPECT_EQ((RecordingBlockPosition{session, 2.5}.framesUntilStart()), -24000);
}

// ------------------------------------------------------------------- flow

namespace RecordStart {
constexpr int LikePlayStart = 0, Immediately = 1, NextBeat = 2, NextMeasure = 3;
}
namespace RecordStop {
// These numbers are not those of the record start: the extra entry at 1 shifts the rest, so the
// next beat is 2 for a start but 3 for a stop. Both are plain ints, and the compiler does not
// notice a mix-up.
constexpr int LikePlayStop = 0, LikeRecordStart = 1, Immediately = 2, NextBeat = 3, NextMeasure = 4;
}

// Drives a recording the way the plug-in does: a request on a slot, the main thread's share of the
// work, then blocks of the simulated transport. The helpers read the slot, the track and the
// parameters afresh on each call, because a recording changes them while it starts and ends.
class RecordingFlowTest : public ContentTest {
 protected:
  RecordingFlowTest() { slot = plug->getSlot(0, 0); }

  // Ask for this again after each step: finishing, discarding or refusing a recording leaves the
  // slot with no session, and a pointer kept from before could then dangle.
  RecordingSession* session() { return slot->getRecordingSession(); }
  void setRecordTimes(int start, int stop) {
    setGlobal(GlobalParam::RecordStartTime, start);
    setGlobal(GlobalParam::RecordStopTime, stop);
  }
  // Without a track argument this reads the fixture's own track; the setter below does the same.
  int trackInt(const char* name, MediaTrack* on = nullptr) {
    return static_cast<int>(reaper.track(on ? on : track)->info.get(name));
  }
  void setTrackInt(const char* name, int value, MediaTrack* on = nullptr) {
    reaper.track(on ? on : track)->info.set(name, value);
  }
  double recordParam(Slot* of) { return plug->GetParam(plug->getSlotParamBase(of) + SlotParam::Record)->Value(); }
  // Counts what is in the chain, whatever it is, so it equals the number of workers only while no
  // other plug-in has been added there. The input chain is the default.
  size_t workersOnTrack(bool input = true) { return reaper.track(track)->chain(input).size(); }
  // Requests the recording and lets the main thread run its start.
  void record(Slot* which = nullptr) {
    // The request alone does not finish the start. A test that has to see the state in between
    // calls recordSlot itself and runs the main thread later.
    plug->recordSlot(which ? which : slot, nullptr);
    runMainThread();
  }

  // A slot of another column that records the same track finds its worker busy.
  void expectAnotherRecordingOfTheTrackRefused() {
    // Goes past recordSlot by giving the slot a session and starting it directly, so the refusal
    // comes from the busy worker and not from the request's own checks. The refused slot must lose
    // its session again.
    Slot* other = plug->getSlot(1, 1);
    other->setRecordingSession(plug->createRecordingSession(track));
    plug->startRecordingAt(other, playPosition());
    EXPECT_EQ(other->getRecordingSession(), nullptr);
    EXPECT_EQ(plug->getStatusMessage(),
              "Recording did not start: Gridlark Worker on this track is busy with another recording.");
  }

  Slot* slot;
};

struct TimingCase {
  const char* name;
  int recordStart;
  int recordStop;
  int playStart;  // the slot's own; 0 like default
  int playStop;
  double expectedStart;  // -1: the play position of the request
  double expectedEnd;    // -1: the play position of the stop
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the bytes of
// the struct.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class RecordingTimingTest : public RecordingFlowTest, public ::testing::WithParamInterface<TimingCase> {};

// One request after 2.3 and one stop after 5.1 go through each combination of settings. The checks
// follow the recording from the pending start over the pending end to the state afterwards, where
// the arming, the Record parameter and the undo history must be back in order.
TEST_P(RecordingTimingTest, startsAndStopsAtTheQuantisedTimesAndIsFinishedByTheBeatWalk) {
  const TimingCase& c = GetParam();
  setRecordTimes(c.recordStart, c.recordStop);
  setTimes(slot, c.playStart, c.playStop);
  play();
  runTo(2.3);
  // Read before the request, because an immediate start is compared with the exact play position
  // and not with 2.3.
  const double requestedAt = playPosition();
  record();
  ASSERT_NE(session(), nullptr);
  // The session counts as recording even while its start is still ahead; only the slot's own state
  // below tells the two apart.
  EXPECT_EQ(session()->getState(), RecordingSession::kRecording);
  EXPECT_DOUBLE_EQ(session()->getStartPosition(), c.expectedStart < 0 ? requestedAt : c.expectedStart);
  EXPECT_EQ(workersOnTrack(), 1u);
  EXPECT_EQ(trackInt("I_RECARM"), 1);
  EXPECT_EQ(recordParam(slot), 1.0);
  if (c.expectedStart > 0) {
    EXPECT_EQ(slot->computeState(), SlotState::ALMOST_PLAYING);
    EXPECT_TRUE(plug->isPendingSlot(slot));
  }

  runTo(5.1);
  EXPECT_EQ(slot->computeState(), SlotState::PLAYING);
  // True means that the take is kept and will be finished. Untriggering before the start returns
  // false and discards it.
  EXPECT_TRUE(plug->untriggerSlot(slot));
  if (c.expectedEnd < 0) {
    EXPECT_EQ(session(), nullptr) << "an immediate end finishes at once";
  } else {
    ASSERT_NE(session(), nullptr);
    EXPECT_DOUBLE_EQ(session()->getEndPosition(), c.expectedEnd);
    EXPECT_EQ(slot->computeState(), SlotState::ALMOST_STOPPING);
    EXPECT_TRUE(plug->isPendingSlot(slot));
    // The two runs bracket the end. Finished recordings are picked up once per beat, so the second
    // run goes 0.6 s past the end, more than one beat of 0.5 s.
    runTo(c.expectedEnd - 0.05);
    EXPECT_NE(session(), nullptr) << "not before its end";
    runTo(c.expectedEnd + 0.6);
    EXPECT_EQ(session(), nullptr);
  }
  runMainThread();
  // Two measures and a little more, so that a clip waiting for the next measure has been launched
  // before the pending state is checked.
  runFor(4.1);  // the recorded clip starts playing at its launch time
  EXPECT_FALSE(plug->isPendingSlot(slot));
  EXPECT_EQ(recordParam(slot), 0.0);
  EXPECT_EQ(trackInt("I_RECARM"), 0) << "the track was not armed before";
  // The worker stays in the input chain after the take; only the arming is taken back.
  EXPECT_EQ(workersOnTrack(), 1u);
  // The whole recording, from request to finish, must leave a single undo step.
  EXPECT_EQ(reaper.undo().titles(), std::vector<std::string>{"Gridlark - Record slot"});
}

// With beats every 0.5 s and measures every 2 s, the request after 2.3 starts at 2.5 or 4.0 and
// the stop after 5.1 ends at 5.5 or 6.0. The fourth case goes through two references: the stop
// follows the record start, which follows the slot's play start. In the last one, a play stop at
// the clip end becomes the next measure.
INSTANTIATE_TEST_SUITE_P(
    RecordTimes, RecordingTimingTest,
    ::testing::Values(
        TimingCase{"immediately", RecordStart::Immediately, RecordStop::Immediately, 0, 0, -1.0, -1.0},
        TimingCase{"nextBeat", RecordStart::NextBeat, RecordStop::NextBeat, 0, 0, 2.5, 5.5},
        TimingCase{"nextMeasure", RecordStart::NextMeasure, RecordStop::NextMeasure, 0, 0, 4.0, 6.0},
        TimingCase{"likeAPlayStartOfNextMeasure", RecordStart::LikePlayStart, RecordStop::LikeRecordStart,
                   Start::NextMeasure, 0, 4.0, 6.0},
        TimingCase{"likeAPlayStopAtClipEnd", RecordStart::NextBeat, RecordStop::LikePlayStop, 0, Stop::ClipEnd, 2.5,
                   6.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingFlowTest, aRequestWhileTheTransportStandsStillStartsItAtTheTransportStart) {
  setRecordTimes(RecordStart::NextMeasure, RecordStop::Immediately);
  processBlock();
  // Calls recordSlot without the helper, to see the state before the main thread runs: the slot
  // waits for the transport and its session is not even armed.
  plug->recordSlot(slot, nullptr);
  EXPECT_EQ(plug->getSlotAwaitingTransportStart(), slot);
  EXPECT_EQ(session()->getState(), RecordingSession::kIdle);
  runMainThread();
  EXPECT_TRUE(reaper.playback(project).state & 1) << "the transport was started";
  ASSERT_NE(session(), nullptr);
  EXPECT_EQ(session()->getState(), RecordingSession::kRecording);
  // The start is the cursor position where the transport begins, although the setting asks for the
  // next measure.
  EXPECT_DOUBLE_EQ(session()->getStartPosition(), GetCursorPositionEx(project));
}

struct ArmingCase {
  const char* name;
  bool armedBefore;
  bool autoRecArm;
};

void PrintTo(const ArmingCase& c, std::ostream* os) { *os << c.name; }

class RecordingArmingTest : public RecordingFlowTest, public ::testing::WithParamInterface<ArmingCase> {};

// The four cases cross two questions: which track setting does the arming, and whether it was
// already on. Whatever it was before must be there again once the recording is finished.
TEST_P(RecordingArmingTest, theTrackIsArmedWhileRecordingAndGivenBackItsArming) {
  const ArmingCase& c = GetParam();
  // With automatic record-arm, REAPER arms the selected track.
  const char* arming = c.autoRecArm ? "I_SELECTED" : "I_RECARM";
  if (c.autoRecArm) reaper.track(track)->info.set("B_AUTO_RECARM", 1.0);
  setTrackInt(arming, c.armedBefore ? 1 : 0);
  setRecordTimes(RecordStart::Immediately, RecordStop::Immediately);
  play();
  runTo(1.0);
  record();
  EXPECT_EQ(trackInt(arming), 1);
  if (c.autoRecArm) {
    // With automatic record-arm only the selection may change; the track's own arm setting stays
    // off.
    EXPECT_EQ(trackInt("I_RECARM"), 0);
  }
  // The stop is immediate, so one pass of the main thread is enough before the arming is checked.
  plug->untriggerSlot(slot);
  runMainThread();
  EXPECT_EQ(session(), nullptr);
  EXPECT_EQ(trackInt(arming), c.armedBefore ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Arming, RecordingArmingTest,
                         ::testing::Values(ArmingCase{"notArmed", false, false}, ArmingCase{"armed", true, false},
                                           ArmingCase{"notSelectedWithAutoArm", false, true},
                                           ArmingCase{"selectedWithAutoArm", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingFlowTest, aTransportStopEndsTheTakeWhereTheLastRunningBlockEnded) {
  setRecordTimes(RecordStart::Immediately, RecordStop::Immediately);
  play();
  runTo(1.0);
  const double requestedAt = playPosition();
  record();
  runTo(3.3);
  // The last block began at the play position and ran for one block length, so the take ends
  // there. This has to be worked out before stop(), which moves the play position.
  const double stoppedAt = playPosition() + blockSeconds();
  stop();  // REAPER has moved the play position back to the edit cursor
  ASSERT_NE(session(), nullptr);
  EXPECT_DOUBLE_EQ(session()->getStartPosition(), requestedAt);
  EXPECT_DOUBLE_EQ(session()->getEndPosition(), stoppedAt);
}

TEST_F(RecordingFlowTest, untriggeringBeforeAScheduledStartDiscardsTheRecordingAndItsItem) {
  setRecordTimes(RecordStart::NextMeasure, RecordStop::NextMeasure);
  play();
  runTo(2.3);
  record();
  ASSERT_TRUE(plug->isPendingSlot(slot));
  // The clip the recording would fill.
  MediaItem* item = addAudioItem(1.0);
  // Gives the discard something to remove, so that the test covers the slot's link as well as the
  // item in the project.
  slot->setItem(item);

  // Session, link, pending state and Record parameter must be gone as soon as the call returns.
  // The deleted item and the track's arming are checked only after the main thread has run.
  EXPECT_FALSE(plug->untriggerSlot(slot));
  EXPECT_EQ(session(), nullptr);
  EXPECT_EQ(slot->getItem(), nullptr);
  EXPECT_FALSE(plug->isPendingSlot(slot));
  EXPECT_EQ(recordParam(slot), 0.0);
  runMainThread();
  EXPECT_EQ(reaper.item(item), nullptr);
  EXPECT_EQ(trackInt("I_RECARM"), 0);
}

TEST_F(RecordingFlowTest, askingAgainWhileTheEndIsAheadTakesTheStopBack) {
  setRecordTimes(RecordStart::NextBeat, RecordStop::NextMeasure);
  play();
  // The request after 0.6 starts at the beat at 1.0, so the recording is running at 2.3 and the
  // stop is then set for the measure at 4.0.
  runTo(0.6);
  record();
  runTo(2.3);
  plug->untriggerSlot(slot);
  // Stopped here means that an end is set, not that it has been reached; this is the only time a
  // stop can still be taken back.
  ASSERT_EQ(session()->getState(), RecordingSession::kStopped);
  record();
  EXPECT_EQ(session()->getState(), RecordingSession::kRecording);
  EXPECT_EQ(session()->getEndPosition(), -1.0);
  EXPECT_FALSE(plug->isPendingSlot(slot));
  // Runs past 4.0, the end that was taken back, to show that nothing finishes the recording there.
  runTo(4.6);
  EXPECT_EQ(slot->computeState(), SlotState::PLAYING);
  EXPECT_EQ(workersOnTrack(), 1u);
}

TEST_F(RecordingFlowTest, requestsThatCannotBeMetAreRefused) {
  setRecordTimes(RecordStart::NextMeasure, RecordStop::NextMeasure);
  play();
  runTo(0.3);

  // The detection belongs to another slot than the one asked to record, so the refusal holds
  // beyond its own slot. It has to be reset below, or it would block the later requests too.
  GridlarkTestPeer::setTempoDetectionSlot(*plug, slot);
  Slot* elsewhere = plug->getSlot(0, 2);
  record(elsewhere);
  EXPECT_FALSE(elsewhere->isRecording()) << "a tempo detection owns the recording";
  GridlarkTestPeer::setTempoDetectionSlot(*plug, nullptr);

  Slot* trackless = plug->getSlot(0, 1);
  // With neither a group track nor an armed track to fall back on, there is nothing to record
  // from.
  plug->getGroup(1)->setTrack(nullptr);
  record(trackless);
  EXPECT_FALSE(trackless->isRecording());
  EXPECT_EQ(plug->getStatusMessage(), "Please select a group track for the slot's group\nif you want to record!");

  record();
  const RecordingSession* first = session();
  ASSERT_NE(first, nullptr);
  record();
  // Compares the pointers: a repeated request must keep the running session and not replace it
  // with an equal one.
  EXPECT_EQ(session(), first) << "the same slot again changes nothing";
  EXPECT_EQ(workersOnTrack(), 1u);

  // Same column, next row: it shares the group and so the track with the first recording.
  Slot* below = plug->getSlot(1, 0);
  record(below);
  EXPECT_FALSE(below->isRecording());
  EXPECT_EQ(plug->getStatusMessage(),
            "Another slot is currently recording on this track.\nOn one track you can record only one clip at a time.");
}

TEST_F(RecordingFlowTest, aSlotWithoutGroupTrackRecordsOnTheFirstTrackArmedForRecording) {
  MediaTrack* modeNone = reaper.addTrack(project, "Off");
  MediaTrack* armed = reaper.addTrack(project, "Armed");
  setTrackInt("I_RECARM", 1, modeNone);
  // This track comes first and is armed, but its record mode rules it out, so the search must go
  // on to the next one.
  setTrackInt("I_RECMODE", 2, modeNone);
  setTrackInt("I_RECARM", 1, armed);
  plug->getGroup(0)->setTrack(nullptr);
  setRecordTimes(RecordStart::NextMeasure, RecordStop::NextMeasure);
  play();
  record();
  ASSERT_NE(session(), nullptr);
  EXPECT_EQ(session()->getTrack(), armed);
  EXPECT_EQ(reaper.track(armed)->inputFx.size(), 1u);
  // The track was armed before the recording, and the session remembers it, so that the arming can
  // be given back as it was.
  EXPECT_EQ(session()->getTrackWasArmed(), 1);
}

TEST_F(RecordingFlowTest, withoutTheWorkerTheRecordingEndsWithAStatusMessage) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "gridlark-no-plugins";
  std::filesystem::create_directories(empty);
  // Pointing the plug-in catalogue at an empty folder makes the worker impossible to find. The
  // folder may be left from an earlier run; creating it again is no error.
  reaper.catalog().setFolder(empty.string());
  play();
  record();
  EXPECT_EQ(messageBoxCaptions(), std::vector<std::string>{"Gridlark installation incomplete"});
  EXPECT_EQ(session(), nullptr) << "the slot does not wait for the transport to stop";
  EXPECT_EQ(plug->getStatusMessage(), "Recording did not start: Gridlark Worker is not available on this track.");
  EXPECT_EQ(recordParam(slot), 0.0);
  EXPECT_EQ(trackInt("I_RECARM"), 0) << "disarmed again";
}

// REAPER answers the setting on any thread, without the track's chunk.
TEST_F(RecordingFlowTest, automaticRecordArmIsReadFromTheTrackOnAnyThread) {
  reaper.track(track)->info.set("B_AUTO_RECARM", 1.0);
  // Starts as the opposite of the expected answer, so the check passes only if the thread really
  // wrote its result. Joining the thread first makes the value safe to read.
  bool fromElsewhere = false;
  std::thread([&] { fromElsewhere = plug->hasAutoRecArm(track); }).join();
  EXPECT_TRUE(fromElsewhere);
  reaper.track(track)->info.set("B_AUTO_RECARM", 0.0);
  // Setting and chunk text now disagree, which shows which of the two is used.
  reaper.track(track)->extraLines.push_back("AUTO_RECARM 1");
  EXPECT_FALSE(plug->hasAutoRecArm(track)) << "REAPER's answer, not the chunk's text";
}

// A REAPER that does not answer B_AUTO_RECARM has it only in the chunk.
TEST_F(RecordingFlowTest, offTheMainThreadAutomaticRecordArmIsTheMainThreadsLastReading) {
  // Takes the direct answer away, so the setting has to come from the chunk, which only the main
  // thread may read.
  reaper.api().withholdInfoName("B_AUTO_RECARM");
  reaper.track(track)->info.set("B_AUTO_RECARM", 1.0);
  bool fromElsewhere = true;
  std::thread([&] { fromElsewhere = plug->hasAutoRecArm(track); }).join();
  EXPECT_FALSE(fromElsewhere) << "never read: taken as off, without reading the chunk there";
  // Besides answering, this call on the main thread renews the remembered value that other threads
  // get.
  EXPECT_TRUE(plug->hasAutoRecArm(track));
  // The track has changed, but the main thread has not read it since, so the other thread still
  // gets the old value until the last check below.
  reaper.track(track)->info.set("B_AUTO_RECARM", 0.0);
  std::thread([&] { fromElsewhere = plug->hasAutoRecArm(track); }).join();
  EXPECT_TRUE(fromElsewhere) << "what the main thread read last";
  EXPECT_FALSE(plug->hasAutoRecArm(track));
}

// A plug-in added after a recording worker does not make another request of
// the track move the worker: moving goes through the track's chunk, which
// would take the worker out of its take and make the recording's item anew
// without the source the take plays through.
TEST_F(RecordingFlowTest, aRecordingWorkerStaysWhereItIsWhenAnotherRecordingAsks) {
  setRecordTimes(RecordStart::Immediately, RecordStop::Immediately);
  play();
  record();
  ASSERT_NE(session(), nullptr);
  MediaItem* recording = slot->getItem();
  sim::FxChain& inputChain = reaper.track(track)->chain(true);
  ASSERT_EQ(inputChain.size(), 1u);
  // Kept only to compare identities later: a worker that was moved through the chunk would be a
  // different object at this place.
  sim::Fx* worker = inputChain.front().get();
  reaper.addFx(track, "SimFixturePlug", true);

  expectAnotherRecordingOfTheTrackRefused();
  EXPECT_EQ(inputChain.front().get(), worker);
  EXPECT_NE(reaper.item(recording), nullptr) << "the recording's item stays as it is";
  runTo(2.0);
  plug->untriggerSlot(slot);
  runTo(3.0);
  runMainThread();
  EXPECT_EQ(session(), nullptr);
  // The slot still holds the very item it had when the recording began, now as its finished clip.
  EXPECT_EQ(slot->getItem(), recording);
}

TEST_F(RecordingFlowTest, aBusyWorkerEndsTheRecordingWithAStatusMessage) {
  play();
  record();
  ASSERT_NE(session(), nullptr);
  expectAnotherRecordingOfTheTrackRefused();
  EXPECT_NE(session(), nullptr) << "the first recording goes on";
}

TEST_F(RecordingFlowTest, aSessionTakesItsSourceKindAndSettingsFromTheTrack) {
  struct Case {
    int mode;
    int input;
    int recordSource;
    bool midi;
  };
  // Modes 0, 7 and 8 give source 1, mode 2 gives source 0, and modes 1, 4 and 12 give source 2.
  // The input alone does not decide on MIDI: 4096 and above means MIDI in modes 0, 4 and 7, yet
  // modes 1 and 12 stay audio with such an input.
  for (const Case& c : {Case{0, 0, 1, false}, Case{0, 4096, 1, true}, Case{2, 0, 0, false}, Case{7, 4100, 1, true},
                        Case{8, 0, 1, false}, Case{1, 4096, 2, false}, Case{4, 4096, 2, true}, Case{12, 5000, 2, false}}) {
    setTrackInt("I_RECMODE", c.mode);
    setTrackInt("I_RECINPUT", c.input);
    const RecordingSession session = plug->createRecordingSession(track);
    EXPECT_EQ(session.getRecordSource(), c.recordSource) << c.mode;
    EXPECT_EQ(session.isMidi(), c.midi) << c.mode << " " << c.input;
    EXPECT_EQ(session.getTrack(), track);
    // This instance is in no FX chain: the clip stays on the recorded track.
    EXPECT_EQ(session.getItemTrack(), track);
  }

  // This trigger action turns auto-play on by itself. With the other one the global parameter
  // decides, so both of its values are tried.
  setTriggerAction(TriggerActionChoice::RecordPlayStop);
  EXPECT_TRUE(plug->createRecordingSession(track).isAutoPlay());
  setTriggerAction(TriggerActionChoice::RecordOrPlayStop);
  setGlobal(GlobalParam::AutoPlayRecordedClips, 0.0);
  EXPECT_FALSE(plug->createRecordingSession(track).isAutoPlay());
  setGlobal(GlobalParam::AutoPlayRecordedClips, 1.0);
  EXPECT_TRUE(plug->createRecordingSession(track).isAutoPlay());
  EXPECT_EQ(plug->createRecordingSession(track).getTrackWasArmed(), 0);
}

TEST_F(RecordingFlowTest, reRecordingAFilledSlotDeletesItsOldClip) {
  setTriggerAction(TriggerActionChoice::RecordPlayStop);
  MediaItem* old = addAudioItem(2.0);
  fill(0, 0, old);
  play();
  // An ordinary trigger, not a record request: the trigger action turns it into a recording
  // although the slot is filled.
  plug->triggerSlot(slot, false);
  runMainThread();
  EXPECT_EQ(reaper.item(old), nullptr);
  EXPECT_NE(slot->getItem(), old) << "the slot holds the new recording's clip";
  EXPECT_TRUE(slot->isRecording());
}

TEST_F(RecordingFlowTest, recordingTheSelectedSlotNeedsASelectedSlot) {
  // Selects a scene, so there is a selection but no slot in it.
  plug->selectCell(plug->getScene(0));
  setGlobal(GlobalParam::RecordSelectedSlotAdvanced, 1.0);
  plug->recordSelectedSlot();
  EXPECT_EQ(plug->getStatusMessage(), "Please select a slot if you want to record!");
  // The parameter acts as a push button and must spring back even when the request is refused.
  EXPECT_EQ(plug->GetParam(GlobalParam::RecordSelectedSlotAdvanced)->Value(), 0.0);
  EXPECT_FALSE(plug->isAnySlotRecording());
}

TEST_F(RecordingFlowTest, recordSettingsThatRecordingChangedAreGivenBack) {
  MediaTrack* other = reaper.addTrack(project, "Other");
  setTrackInt("I_RECARM", 1, other);
  reaper.configVars().setValue<int>("projrecmode", 4);

  plug->disarmOtherRecordTracks();
  plug->setTrackRecordMode(track, 7);
  EXPECT_EQ(trackInt("I_RECARM", other), 0);
  EXPECT_EQ(trackInt("I_RECMODE"), 7);

  // Gives back both changes at once: the other track's arming and the mode that was 0 before it
  // became 7.
  plug->restoreRecordingTrackSettings();
  EXPECT_EQ(trackInt("I_RECARM", other), 1);
  EXPECT_EQ(trackInt("I_RECMODE"), 0);
  EXPECT_EQ(reaper.configVars().value<int>("projrecmode"), 4) << "no overdub captured a mode to give back";
}

TEST_F(RecordingFlowTest, aFinishedClipIsNamedAfterItsTrackWithTheFirstFreeNumber) {
  for (int column : {0, 1}) {
    MediaItem* item = addAudioItem(1.0);
    fill(0, column, item);
    model(item).activeTake()->name = column == 0 ? "Clips 1" : "Clips 3";
  }
  // Numbers 1 and 3 are taken, in different columns, so the gap at 2 is used rather than 4. A name
  // no clip has starts at 1.
  EXPECT_EQ(plug->makeUniqueClipName("Clips"), "Clips 2");
  EXPECT_EQ(plug->makeUniqueClipName("Bass"), "Bass 1");
}

TEST_F(RecordingFlowTest, aControllerSeesTheScheduledEndOfARecordingAtThePress) {
  ControllerTemplate pads;
  readControllerTemplateText(pads, R"({"name": "Pads", "visualFeedbackIsEnabled": true,
      "lights": {"playing": 1, "recording": 2, "stopped": 3, "almostPlaying": 4, "almostStopping": 5}})",
                             "pads");
  plug->activateControllerTemplate(pads, false);
  plug->setCellMidiKey(slot, MidiKey{0x90, 36});
  setRecordTimes(RecordStart::NextBeat, RecordStop::NextMeasure);
  play();
  runTo(0.6);
  record();
  runTo(2.3);
  // The count before the press shows that the press itself sends the message, as neither a block
  // nor the main thread runs in between.
  const size_t before = reaper.host().unattributedLog().midiOut.size();
  plug->untriggerSlot(slot);
  ASSERT_EQ(slot->computeState(), SlotState::ALMOST_STOPPING);
  const std::vector<sim::MidiOut> sent = reaper.host().unattributedLog().midiOut;
  ASSERT_GT(sent.size(), before);
  // The message repeats the status and note of the slot's key; its value 5 is the template's light
  // for almostStopping.
  EXPECT_EQ(sent.back(), (sim::MidiOut{0, 0x90, 36, 5}));
}

}  // namespace
}  // namespace test
}  // namespace gridlark
