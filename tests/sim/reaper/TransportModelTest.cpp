/*
 * Drives the simulated transport through REAPER's API functions and through the model's own
 * methods, then checks play state, positions, tempo and what a loaded plug-in is told. The tests
 * change state with play, pause, record or the edit cursor, let simulated time pass with advance
 * or advanceTo, and read the result from the project's playback and time map. A fixture plug-in
 * shows the other side: it reports the calls it received and the time info the host gave it. Block
 * size, sample rate and main rate are set before time passes, because the expected counts and
 * positions follow from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win32.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/TransportModel.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace reapertest {
namespace {

using sim::Playback;

class TransportModelTest : public ReaperTest {
 protected:
  sim::TransportModel& transport() { return reaper().transport(); }
  // A null handle stands for the current project. It is looked up on every call, so the answer
  // changes once a test makes another project current.
  sim::Project& project() { return *reaper().project(nullptr); }
  sim::Playback& playback() { return project().playback; }

  // 10 ms blocks at 44100 Hz.
  void useTenMillisecondBlocks() {
    // 441 samples at 44100 Hz last 0.01 s. The host and the time map each take a sample rate, so
    // both get the same one to keep samples and seconds in step.
    reaper().host().setSampleRate(44100.0);
    reaper().host().setBlockSize(441);
    project().timeMap.setSampleRate(44100.0);
  }

  // The fixture is the track's first FX. report and timeSeenByPlugin rely on that, as they address
  // the plug-in at index 0.
  MediaTrack* trackWithFixture() {
    MediaTrack* track = reaper().addTrack(reaper().currentProject(), "Keys");
    reaper().addFx(track, "SimFixturePlug");
    return track;
  }

  // The plug-in fills the struct through its vendor-specific opcode. The result is a snapshot, so
  // a test that wants newer counts has to ask again.
  fixture::Report report(MediaTrack* track) {
    fixture::Report result{};
    reaper().fxPlugin(track, 0)->dispatch(effVendorSpecific, fixture::kGetReport, 0, &result);
    return result;
  }

  // Makes the plug-in ask the host for the time, so the answer takes the same way as in a real
  // plug-in, unlike a direct call of transport().timeInfo. An answer of 1 from the dispatch is
  // required for the filled struct to count.
  VstTimeInfo timeSeenByPlugin(MediaTrack* track) {
    VstTimeInfo info{};
    const VstInt32 everything = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid |
                                kVstCyclePosValid | kVstTimeSigValid;
    EXPECT_EQ(reaper().fxPlugin(track, 0)->dispatch(effVendorSpecific, fixture::kAskTime, everything, &info), 1);
    return info;
  }
};

TEST_F(TransportModelTest, TransportCallsMoveThePlayStateAndPositionsAsReapersButtonsDo) {
  auto play = API(CSurf_OnPlay);
  auto stop = API(CSurf_OnStop);
  auto record = API(CSurf_OnRecord);
  auto playState = API(GetPlayStateEx);
  auto playPosition = API(GetPlayPosition2Ex);
  auto cursor = API(GetCursorPositionEx);

  transport().setEditCursor(nullptr, 2.0);
  EXPECT_EQ(playState(nullptr), 0);
  EXPECT_DOUBLE_EQ(playPosition(nullptr), 2.0);  // stopped: the play position is the edit cursor

  play();
  EXPECT_EQ(playState(nullptr), Playback::kPlaying);
  // Written straight into the playback state, so no audio has to run. A value other than the edit
  // cursor's 2.0 shows below whether pausing keeps the position or falls back to the cursor.
  playback().playPosition = 3.5;  // as if it had played on

  transport().pause();
  EXPECT_EQ(playState(nullptr), Playback::kPaused);
  EXPECT_DOUBLE_EQ(playPosition(nullptr), 3.5);
  transport().pause();  // pause again plays on from where it paused
  EXPECT_EQ(playState(nullptr), Playback::kPlaying);
  EXPECT_DOUBLE_EQ(playPosition(nullptr), 3.5);

  record();  // punches in while playing
  EXPECT_EQ(playState(nullptr), Playback::kPlaying | Playback::kRecording);
  transport().pause();
  // Pausing swaps the playing bit for the paused bit and leaves the recording bit, so the record
  // press that follows still finds a recording to stop.
  EXPECT_EQ(playState(nullptr), Playback::kPaused | Playback::kRecording);
  record();  // the record button while recording stops
  EXPECT_EQ(playState(nullptr), 0);
  // Stopping drops the 3.5 reached by playing and returns to the edit cursor, which has stayed at
  // 2.0 throughout.
  EXPECT_DOUBLE_EQ(playPosition(nullptr), 2.0);
  EXPECT_DOUBLE_EQ(cursor(nullptr), 2.0);

  record();  // from a standstill it records from the edit cursor
  EXPECT_EQ(playState(nullptr), Playback::kPlaying | Playback::kRecording);
  stop();
  EXPECT_EQ(playState(nullptr), 0);
}

TEST_F(TransportModelTest, TheEditCursorSeeksAPlayingTransportOnlyWhenAskedTo) {
  transport().play();
  // The last argument asks for a seek. Without it the cursor moves to 4.0 while the play position
  // stays at 0.0; with it both go to 6.0.
  transport().setEditCursor(nullptr, 4.0, false);
  EXPECT_DOUBLE_EQ(playback().playPosition, 0.0);
  EXPECT_DOUBLE_EQ(playback().editCursor, 4.0);
  transport().setEditCursor(nullptr, 6.0, true);
  EXPECT_DOUBLE_EQ(playback().playPosition, 6.0);
}

TEST_F(TransportModelTest, RepeatIsQueriedSetClearedAndToggled) {
  auto repeat = API(GetSetRepeatEx);
  // A value of -1 asks, 0 clears, 1 sets and anything above 1 toggles; the answer is the state
  // afterwards. The steps build on each other: 2 turns the repeat set by 1 off, and 5 turns it on
  // again.
  const struct {
    int value;
    int answer;
  } steps[] = {{-1, 0}, {1, 1}, {-1, 1}, {2, 0}, {5, 1}, {0, 0}, {-1, 0}};
  for (const auto& step : steps) EXPECT_EQ(repeat(nullptr, step.value), step.answer) << "value " << step.value;
  int notAProject = 0;
  // A handle that belongs to no project is answered with 0, although the value 1 would otherwise
  // set repeat and answer 1.
  EXPECT_EQ(repeat(reinterpret_cast<ReaProject*>(&notAProject), 1), 0);
}

TEST_F(TransportModelTest, GoEndMovesTheEditCursorToTheEndOfTheLastItem) {
  MediaTrack* a = reaper().addTrack(reaper().currentProject(), "A");
  MediaTrack* b = reaper().addTrack(reaper().currentProject(), "B");
  API(CSurf_GoEnd)();
  EXPECT_DOUBLE_EQ(playback().editCursor, 0.0);  // an empty project ends at its start
  // The item on A ends at 4 + 3 = 7 s and the one on B at 1 + 2 = 3 s. The latest end counts,
  // neither the last track nor the item added last.
  reaper().addItem(a, 4.0, 3.0, sim::audioSource(3.0));
  reaper().addItem(b, 1.0, 2.0, sim::audioSource(2.0));
  API(CSurf_GoEnd)();
  EXPECT_DOUBLE_EQ(playback().editCursor, 7.0);
}

TEST_F(TransportModelTest, ATempoChangeSetsTheProjectTempoOrTheMarkerInForce) {
  auto tempoChange = API(CSurf_OnTempoChange);
  sim::TimeMap& map = project().timeMap;
  // No marker exists yet, so the change lands on the project tempo.
  tempoChange(90.0);
  EXPECT_DOUBLE_EQ(map.projectTempo(), 90.0);

  map.addMarker(4.0, 120.0, 3, 4);
  // At 6 s the marker at 4 s is in force, so the next change rewrites that marker. The project
  // tempo keeps its 90, and no second marker appears.
  transport().setEditCursor(nullptr, 6.0);
  tempoChange(100.0);
  double bpm = 0.0;
  int numerator = 0;
  ASSERT_TRUE(map.getTempoTimeSigMarker(0, nullptr, nullptr, nullptr, &bpm, &numerator, nullptr, nullptr));
  EXPECT_DOUBLE_EQ(bpm, 100.0);
  EXPECT_EQ(numerator, 3);  // the marker keeps its time signature
  EXPECT_EQ(map.countTempoTimeSigMarkers(), 1);
  EXPECT_DOUBLE_EQ(map.projectTempo(), 90.0);

  transport().setEditCursor(nullptr, 1.0);  // before the first marker
  tempoChange(80.0);
  EXPECT_DOUBLE_EQ(map.projectTempo(), 80.0);
}

// One row of the table below. The position is in seconds, while ppq and barStart count quarter
// notes from the project start.
struct TimeInfoCase {
  const char* name;
  double position;
  double ppq;
  double tempo;
  double barStart;
  int numerator;
};

// Project 120 bpm 4/4; at 4 s (8 quarter notes, measure 2) a marker sets
// 60 bpm and 3/4.
TEST_F(TransportModelTest, TimeInfoFollowsTheTimeMapAcrossATempoMarker) {
  project().timeMap.addMarker(4.0, 60.0, 3, 4);
  // Before the marker a second holds 2 quarter notes, so 3 s is quarter note 6 in the measure that
  // starts at 4. After it a second holds one: 8.5 s is 8 + 4.5 = 12.5. Measures of three quarter
  // notes then start at 8 and 11, so the last row lies in the one at 11. The marker's own time
  // already belongs to the new tempo and measure.
  const TimeInfoCase cases[] = {
      {"start", 0.0, 0.0, 120.0, 0.0, 4},
      {"inside measure 1", 3.0, 6.0, 120.0, 4.0, 4},
      {"on the marker", 4.0, 8.0, 60.0, 8.0, 3},
      {"one beat after the marker", 5.0, 9.0, 60.0, 8.0, 3},
      {"next 3/4 measure", 8.5, 12.5, 60.0, 11.0, 3},
  };
  for (const TimeInfoCase& c : cases) {
    // The transport is stopped, so the play position that the time info describes is the edit
    // cursor.
    transport().setEditCursor(nullptr, c.position);
    const VstTimeInfo info = transport().timeInfo(project());
    EXPECT_DOUBLE_EQ(info.samplePos, std::round(c.position * reaper().host().sampleRate())) << c.name;
    EXPECT_NEAR(info.ppqPos, c.ppq, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(info.tempo, c.tempo) << c.name;
    EXPECT_NEAR(info.barStartPos, c.barStart, 1e-9) << c.name;
    EXPECT_EQ(info.timeSigNumerator, c.numerator) << c.name;
    EXPECT_EQ(info.timeSigDenominator, 4) << c.name;
  }
}

TEST_F(TransportModelTest, PlugInsSeeTheTransportFlagsOfTheirOwnProject) {
  MediaTrack* track = trackWithFixture();
  EXPECT_EQ(timeSeenByPlugin(track).flags & kVstTransportPlaying, 0);

  transport().play();
  API(GetSetRepeatEx)(nullptr, 1);
  // At 120 bpm the loop from 2 s to 4 s runs from quarter note 4 to 8, the unit in which the
  // plug-in gets its cycle positions below.
  transport().setLoopRange(nullptr, 2.0, 4.0);
  VstTimeInfo info = timeSeenByPlugin(track);
  EXPECT_NE(info.flags & kVstTransportPlaying, 0);
  EXPECT_NE(info.flags & kVstTransportCycleActive, 0);
  EXPECT_EQ(info.flags & kVstTransportRecording, 0);
  EXPECT_DOUBLE_EQ(info.cycleStartPos, 4.0);
  EXPECT_DOUBLE_EQ(info.cycleEndPos, 8.0);

  transport().record();
  EXPECT_NE(timeSeenByPlugin(track).flags & kVstTransportRecording, 0);
  transport().pause();  // paused: not playing, whatever the recording bit
  EXPECT_EQ(timeSeenByPlugin(track).flags & (kVstTransportPlaying | kVstTransportRecording), 0);

  // Another project's transport is not this plug-in's.
  reaper().addProject();
  // The added project is the current one now, so this starts its transport and leaves the
  // plug-in's own project paused.
  transport().play();
  EXPECT_EQ(timeSeenByPlugin(track).flags & kVstTransportPlaying, 0);
}

TEST_F(TransportModelTest, PlugInsAreSuspendedAndResumedBeforePlaybackStartsButNotOnStop) {
  MediaTrack* track = trackWithFixture();
  // Picks the effMainsChanged calls out of the fixture's log, in the order they came. The value
  // passed is 0 to suspend and 1 to resume.
  auto mainsChanges = [&] {
    const fixture::Report r = report(track);
    std::vector<VstIntPtr> values;
    for (int i = 0; i < r.opcodeCount; ++i) {
      if (r.opcodes[i] == effMainsChanged) values.push_back(r.opcodeValues[i]);
    }
    return values;
  };
  // Loading the plug-in may switch its mains already, so the tests below count from here instead
  // of from zero.
  const size_t atLoad = mainsChanges().size();

  transport().play();
  std::vector<VstIntPtr> values = mainsChanges();
  // Starting playback adds one pair, suspend and then resume. The size is asserted first because
  // the next two lines index into the new entries.
  ASSERT_EQ(values.size(), atLoad + 2);
  EXPECT_EQ(values[atLoad], 0);
  EXPECT_EQ(values[atLoad + 1], 1);

  transport().stop();
  EXPECT_EQ(mainsChanges().size(), atLoad + 2);
  transport().pause();
  transport().pause();  // out of pause into playback: another reset
  // The two pause calls add a single pair between them, since entering the pause resets nothing.
  EXPECT_EQ(mainsChanges().size(), atLoad + 4);
}

TEST_F(TransportModelTest, BlocksStepThePlayPositionWithTheMainThreadRunningBetweenThem) {
  useTenMillisecondBlocks();
  MediaTrack* track = trackWithFixture();
  // At 50 runs a second the main thread is due after every second block, which makes the order of
  // the two visible in the events.
  transport().setMainRate(50.0);  // every 20 ms
  auto playPosition = API(GetPlayPosition2Ex);

  std::vector<std::string> events;
  const DWORD mainThread = GetCurrentThreadId();
  bool audioOnOwnThread = true;
  reaper().host().setCallObserver([&](sim::Plugin*, const sim::HostCall& call) {
    // The observer hears of other host calls too. Taking one kind that comes once a block leaves
    // one event for each block.
    if (call.kind != sim::HostCallKind::WantMidi) return;  // the fixture's first call in every block
    audioOnOwnThread = audioOnOwnThread && GetCurrentThreadId() != mainThread;
    // Positions are sums of floating point steps, so they are rounded to whole milliseconds before
    // they become text.
    events.push_back("block@" + std::to_string(static_cast<int>(std::lround(playPosition(nullptr) * 1000))));
  });
  transport().setMainThreadHook([&] {
    events.push_back("main@" + std::to_string(static_cast<int>(std::lround(playPosition(nullptr) * 1000))));
  });

  transport().play();
  transport().advance(0.05);
  // When both fall due at the same time, as at 20 and 40 ms, the main thread runs before the
  // block. The block at 50 ms belongs to the next advance, so 0.05 s holds five blocks, at 0, 10,
  // 20, 30 and 40 ms.
  const std::vector<std::string> expected = {"block@0",  "block@10", "main@20",  "block@20",
                                             "block@30", "main@40",  "block@40"};
  EXPECT_EQ(events, expected);
  EXPECT_TRUE(audioOnOwnThread);
  EXPECT_NEAR(playback().playPosition, 0.05, 1e-12);
  EXPECT_EQ(report(track).processCalls, 5);

  events.clear();
  transport().advanceTo(0.08);
  // The second advance goes on with the block that was due at the end of the first, so none is
  // skipped or played twice.
  EXPECT_EQ(events.front(), "block@50");
  EXPECT_NEAR(playback().playPosition, 0.08, 1e-12);
}

TEST_F(TransportModelTest, WhileStoppedTheAudioDeviceRunsOnAndThePlayPositionStands) {
  useTenMillisecondBlocks();
  MediaTrack* track = trackWithFixture();
  int mainRuns = 0;
  transport().setMainThreadHook([&] { ++mainRuns; });
  transport().advance(0.5);  // the session's clocks are taken over from here
  // The warm-up advance ran the hook as well, so its runs are cleared before counting starts.
  mainRuns = 0;
  const int callsBefore = report(track).processCalls;
  const double before = API(time_precise)();
  const DWORD ticksBefore = GetTickCount();

  transport().advance(1.0);
  // The main rate is left at its default here, 30 runs a second. In the same second 100 blocks of
  // 10 ms are processed, though nothing plays.
  EXPECT_EQ(mainRuns, 30);
  EXPECT_EQ(report(track).processCalls - callsBefore, 100);
  EXPECT_NEAR(API(time_precise)() - before, 1.0, 1e-9);
  // Both clocks follow simulated time, so a second passes on them however long the test really
  // takes. The unsigned difference stays right even if the tick count wraps.
  EXPECT_EQ(GetTickCount() - ticksBefore, 1000u);
  EXPECT_DOUBLE_EQ(playback().playPosition, 0.0);

  // Queued MIDI is delivered at once, before the next block falls due.
  transport().advance(0.004);
  // Read after the 4 ms step, so a block that fell due within it is counted already. The next 1 ms
  // ends 5 ms into a 10 ms period, so the one extra call can come only from the queued note.
  const int calls = report(track).processCalls;
  transport().queueMidi(track, 0x90, 60, 100);
  transport().advance(0.001);
  EXPECT_EQ(report(track).processCalls, calls + 1);
  EXPECT_DOUBLE_EQ(playback().playPosition, 0.0);
}

TEST_F(TransportModelTest, AMainThreadRunThatStartsTheTransportLetsTheRestOfTheTimePlay) {
  useTenMillisecondBlocks();
  transport().setMainRate(10.0);
  bool started = false;
  transport().setMainThreadHook([&] {
    // The hook runs again every 0.1 s, and the flag keeps the later runs from pressing play once
    // more.
    if (!started) API(CSurf_OnPlay)();
    started = true;
  });
  transport().advance(0.5);  // 0.1 s stopped, then playing
  EXPECT_NEAR(playback().playPosition, 0.4, 1e-9);
}

TEST_F(TransportModelTest, RepeatLoopsThePlayPositionAndAdvanceToRefusesATimeItCannotReach) {
  useTenMillisecondBlocks();
  transport().setLoopRange(nullptr, 0.0, 0.05);
  transport().getSetRepeat(nullptr, 1);
  transport().play();
  transport().advance(0.07);
  // Of the 0.07 s, the first 0.05 s reach the end of the loop and the remaining 0.02 s play from
  // its start.
  EXPECT_NEAR(playback().playPosition, 0.02, 1e-9);
  // With repeat on, the position turns back at 0.05 and never gets to 0.2, so the call throws
  // instead of running for ever.
  EXPECT_THROW(transport().advanceTo(0.2), std::runtime_error);

  transport().getSetRepeat(nullptr, 0);
  transport().advanceTo(0.2);
  EXPECT_NEAR(playback().playPosition, 0.2, 1e-9);
  // Playing, a time behind the position is never reached.
  transport().advanceTo(0.2);
  // The call before this asked for the position already reached, which is allowed. A time behind
  // it is refused as an argument, a different exception from the loop's.
  EXPECT_THROW(transport().advanceTo(0.1), std::invalid_argument);
}

TEST_F(TransportModelTest, AdvanceToWhileStoppedRunsForTheTimeFromThePlayPosition) {
  int mainRuns = 0;
  transport().setMainThreadHook([&] { ++mainRuns; });
  transport().setEditCursor(nullptr, 1.0);
  transport().advanceTo(2.0);
  // From 1.0 to 2.0 is one second, at 30 main thread runs a second.
  EXPECT_EQ(mainRuns, 30);
  // The play position still stands at the cursor's 1.0 because nothing plays. An earlier time is
  // no error here, unlike during playback.
  transport().advanceTo(0.5);  // already past: nothing runs
  EXPECT_EQ(mainRuns, 30);
}

}  // namespace
}  // namespace reapertest
