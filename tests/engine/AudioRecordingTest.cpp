// Audio recording: the sink's in-memory copy and the source that plays it,
// the file's name, and whole recordings in the simulated REAPER with the
// real worker deliverable: the WAV file, the clip that plays while it is
// recorded, and the file source it hands over to.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/RecordingSession.h"
#include "engine/AudioRecordingNames.h"
#include "engine/AudioRecordingSink.h"
#include "engine/AudioRecordingSource.h"
#include "sim/reaper/Folders.h"
#include "sim/reaper/StateLines.h"
#include "sim/reaper/TransportModel.h"
#include "sim/reaper/WaveFile.h"
#include "tests/engine/ContentFixture.h"

namespace gridlark::test {
namespace {

// Counts what reaches the file.
class CountingSink final : public PCM_sink {
 public:
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  void GetOutputInfoString(char*, int) override {}
  const char* GetFileName() override { return "take.wav"; }
  int GetNumChannels() override { return 2; }
  double GetLength() override { return 0.0; }
  int64_t GetFileSize() override { return 0; }
  void WriteMIDI(MIDI_eventlist*, int, double) override {}
  // Counts frames, not samples: the length is per channel, so two channels do not double it.
  void WriteDoubles(ReaSample**, int length, int, int, int) override { *frames += length; }

  // Not owned and without a default, so it has to be set before the first write.
  int* frames;
};

// Puts the sink under test in front of a counting one, so a test can tell the frames kept in
// memory from those passed on to the file.
class AutoPlaySinkTest : public ::testing::Test {
 protected:
  AutoPlaySinkTest() {
    // The 100 works as frames per second: five frames make a source of 0.05 s, and 0.02 s is frame
    // 2.
    auto* inner = new CountingSink;
    inner->frames = &fileFrames;
    sink = std::make_unique<AutoPlayClipPcmSink>(inner, 100);
  }
  // Frames whose channel c holds frame * 10 + c.
  void write(int first, int count) {
    std::vector<double> left, right;
    for (int i = first; i < first + count; ++i) {
      left.push_back(i * 10.0);
      right.push_back(i * 10.0 + 1.0);
    }
    double* channels[] = {left.data(), right.data()};
    sink->WriteDoubles(channels, count, 2, 0, 1);
  }
  // Asks the source for one interleaved block and returns the whole buffer; out receives the
  // number of frames served, which can be less than length.
  std::vector<double> samples(PCM_source& source, double time, int nch, int length, int* out) {
    // Written samples are zero or more, so an element still at -1 was not touched by the source.
    std::vector<double> buffer(static_cast<size_t>(nch * length), -1.0);
    PCM_source_transfer_t block{};
    block.time_s = time;
    block.samplerate = 44100.0;  // not looked at
    block.nch = nch;
    block.length = length;
    block.samples = buffer.data();
    source.GetSamples(&block);
    *out = block.samples_out;
    return buffer;
  }

  // Declared before the sink and so destroyed after it, because the inner sink writes through a
  // pointer to this counter.
  int fileFrames = 0;
  std::unique_ptr<AutoPlayClipPcmSink> sink;
};

TEST_F(AutoPlaySinkTest, theSourcePlaysTheFramesWrittenSoFarChannelByChannel) {
  // Made before anything is written, so the source has to see frames that arrive later.
  std::unique_ptr<AutoPlayClipPcmSource> source(sink->createAutoPlaySource());
  write(0, 5);
  EXPECT_EQ(source->getBufferedFrameCount(), 5);
  EXPECT_DOUBLE_EQ(source->GetLength(), 0.05);
  EXPECT_STREQ(source->GetType(), "vgac");
  int out = 0;
  EXPECT_EQ(samples(*source, 0.02, 3, 2, &out), (std::vector<double>{20, 21, -1, 30, 31, -1}))
      << "extra output channels stay untouched";
  EXPECT_EQ(out, 2);
  // From 0.03 s only frames 3 and 4 are left, so two of the ten requested frames are served and
  // the rest of the buffer stays at -1.
  EXPECT_EQ(samples(*source, 0.03, 1, 10, &out), (std::vector<double>{30, 40, -1, -1, -1, -1, -1, -1, -1, -1}))
      << "fewer output channels take the first ones; the copy stops at the last frame";
  EXPECT_EQ(out, 2);

  std::unique_ptr<PCM_source> copy(source->Duplicate());
  // Frame 5 is written after the duplication; the copy can serve it at 0.05 s only if it reads the
  // same samples as the sink fills.
  write(5, 1);
  samples(*copy, 0.05, 2, 1, &out);
  EXPECT_EQ(out, 1) << "a duplicate shares the samples";
}

// While the file is written, a chunk of the take names it as REAPER's own
// recording does, quoted as REAPER quotes a word.
TEST(AutoPlaySourceState, namesTheFileBeingWritten) {
  struct Case {
    const char* file;
    const char* line;
  };
  // The second path holds both an apostrophe and double quotes, so neither can enclose it and the
  // backtick is used.
  for (const Case& c : {Case{"C:\\rec\\01-Bass.wav", "FILE \"C:\\rec\\01-Bass.wav\""},
                        Case{"/rec/Tom's \"B\".FLAC", "FILE `/rec/Tom's \"B\".FLAC`"},
                        Case{"/rec/take.mp3", "FILE \"/rec/take.mp3\""}}) {
    AutoPlayClipPcmSource source(2, 48000.0, nullptr, c.file);
    EXPECT_STREQ(source.GetType(), "vgac") << c.file;
    sim::StateLines state;
    source.SaveState(&state);
    EXPECT_EQ(state.lines(), std::vector<std::string>{c.line});
  }
}

TEST_F(AutoPlaySinkTest, servesNothingOutsideTheRecordedFrames) {
  std::unique_ptr<AutoPlayClipPcmSource> source(sink->createAutoPlaySource());
  write(0, 3);
  // Three frames cover 0 up to 0.03 s, so 0.03 is already the first time past the end.
  for (double time : {-0.01, 0.03, 5.0}) {
    int out = -1;
    samples(*source, time, 2, 4, &out);
    EXPECT_EQ(out, 0) << time;
  }
}

TEST_F(AutoPlaySinkTest, blocksOfASecondOrMoreGoToTheFileOnly) {
  std::unique_ptr<AutoPlayClipPcmSource> source(sink->createAutoPlaySource());
  // A second is 100 frames here: the block of 99 is just short of it and is kept, the block of 100
  // reaches it and is not. The file gets both, 199 frames.
  write(0, 99);
  write(99, 100);
  EXPECT_EQ(source->getBufferedFrameCount(), 99);
  EXPECT_EQ(fileFrames, 199);
  EXPECT_EQ(sink->getFramesWritten(), 199);
}

// ------------------------------------------------------------- file names

class AudioRecordingTest : public ContentTest {
 protected:
  AudioRecordingTest() {
    slot = plug->getSlot(0, 0);
    reaper.track(track)->info.set("I_RECMODE", 0);
    reaper.track(track)->info.set("I_RECINPUT", 1024);  // stereo input
    // A ramp changes with every frame, so the difference between neighbouring samples shows that
    // the real input was recorded.
    reaper.transport().setInput(track, sim::InputSignal{sim::InputSignal::kRamp, 0.0});
  }
  RecordingSession* session() { return slot->getRecordingSession(); }
  double rate() { return reaper.host().sampleRate(); }
  std::string projectFolder() { return reaper.folders().root() + "/project"; }
  std::vector<std::string> recordedFiles() {
    std::vector<std::string> names;
    // Iterating over a missing folder would throw; here it simply counts as no files.
    if (!std::filesystem::exists(projectFolder())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(projectFolder()))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before tests index them.
    std::sort(names.begin(), names.end());
    return names;
  }
  void setRecordTimes(int start, int stop) {
    setGlobal(GlobalParam::RecordStartTime, start);
    setGlobal(GlobalParam::RecordStopTime, stop);
  }
  void record() {
    // The request is followed by one main-thread pass; tests look at the session, the item and the
    // files only after it.
    plug->recordSlot(slot, nullptr);
    runMainThread();
  }

  Slot* slot;
};

TEST_F(AudioRecordingTest, fileNamesCarryTrackNumberNameAndTimeAndACounterWhenTaken) {
  std::tm when{};
  // Years count from 1900 and months from 0, so 126 and 11 mean December 2026, the "2612" in the
  // names below.
  when.tm_year = 126;
  when.tm_mon = 11;
  when.tm_mday = 15;
  when.tm_hour = 9;
  when.tm_min = 42;
  // Lets mktime work out daylight saving itself, so the local hour stays 9.
  when.tm_isdst = -1;
  const std::time_t time = std::mktime(&when);
  GetSetMediaTrackInfo(track, "P_NAME", const_cast<char*>("Bass"));
  // The length is passed because the string contains NUL bytes, where construction from a plain C
  // string would stop.
  const std::string format("evaw\x18\0\0", 7);
  const std::string folder = projectFolder();
  std::filesystem::create_directories(folder);
  EXPECT_EQ(uniqueRecordingFileName(track, format, folder, time), "01-Bass-261215_0942.wav");
  std::ofstream(folder + "/01-Bass-261215_0942.wav") << "x";
  // The two digits after 0942 are a counter, not seconds, which are zero here: the first clash
  // gives 01 and the next 02.
  EXPECT_EQ(uniqueRecordingFileName(track, format, folder, time), "01-Bass-261215_094201.wav");
  std::ofstream(folder + "/01-Bass-261215_094201.wav") << "x";
  EXPECT_EQ(uniqueRecordingFileName(track, format, folder, time), "01-Bass-261215_094202.wav");
}

TEST_F(AudioRecordingTest, theTrackRecordModeAndInputGiveTheChannelCount) {
  struct Case {
    int mode, input, expected;
  };
  // Six channels keep a count taken from the track apart from a stereo pair.
  reaper.track(track)->info.set("I_NCHAN", 6);
  // In modes 0, 2 and 7 the input decides: -1 is no input, 3 a single channel, 1024 a stereo pair,
  // and 2048 takes the track's six channels. Modes 1, 5 and 10 give 2, 1 and 6 for input 0. Mode 4
  // gives no channels although its input is stereo.
  for (const Case& c : {Case{0, -1, 0}, Case{0, 3, 1}, Case{2, 1024, 2}, Case{7, 2048, 6}, Case{8, 4096, 0},
                        Case{1, 0, 2}, Case{5, 0, 1}, Case{10, 0, 6}, Case{4, 1024, 0}, Case{9, 0, 0}}) {
    reaper.track(track)->info.set("I_RECMODE", c.mode);
    reaper.track(track)->info.set("I_RECINPUT", c.input);
    EXPECT_EQ(recordChannelCount(track), c.expected) << "mode " << c.mode << " input " << c.input;
  }
}

// ------------------------------------------------------------- recording

TEST_F(AudioRecordingTest, writesAWavFileOfTheRecordedLengthAndPlaysItWhileRecording) {
  setRecordTimes(2, 4);  // next beat, next measure: both within blocks
  play();
  // Between the beats at 1.0 and 1.5 s, so the recording starts at 1.5 s.
  runTo(1.27);
  record();
  ASSERT_NE(session(), nullptr);
  ASSERT_EQ(session()->getState(), RecordingSession::kRecording);
  ASSERT_NE(session()->getSink(), nullptr);
  EXPECT_EQ(session()->getChannelCount(), 2);
  MediaItem* item = slot->getItem();
  ASSERT_NE(item, nullptr) << "the clip's item is there from the start";
  PCM_source* source = GetMediaItemTake_Source(GetActiveTake(item));
  ASSERT_TRUE(AutoPlayClipPcmSource::isOne(source));
  EXPECT_EQ(GetMediaItemInfo_Value(item, "B_LOOPSRC"), 0.0);
  EXPECT_DOUBLE_EQ(GetMediaItemInfo_Value(item, "D_FADEINLEN"), 0.01);
  const std::vector<std::string> files = recordedFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("01-Clips-", 0), 0u) << files[0];

  runTo(3.0);
  // The static_cast checks nothing itself; it relies on the isOne assertion above, which ends the
  // test for any other kind of source.
  auto* autoPlay = static_cast<AutoPlayClipPcmSource*>(source);
  const int64_t buffered = autoPlay->getBufferedFrameCount();
  EXPECT_EQ(buffered, session()->getSink()->getFramesWritten());
  // Frames are the sample rate times the seconds since the start, so a start at 1.5 s gives about
  // one and a half seconds of frames at 3.0 s. Counting from the block's beginning instead would
  // give too many.
  EXPECT_EQ(buffered, std::llround(rate() * (playPosition() - session()->getStartPosition())))
      << "frames from the start on, from a start within a block";
  std::vector<double> played(2 * 64);
  PCM_source_transfer_t block{};
  block.time_s = 0.5;
  block.samplerate = rate();
  block.nch = 2;
  block.length = 64;
  block.samples = played.data();
  source->GetSamples(&block);
  ASSERT_EQ(block.samples_out, 64) << "the clip plays what is recorded so far";
  // The block is interleaved, so index 2 is the first channel one frame later. The ramp rises by 2
  // per second, hence 2 / rate per frame, and index 1 is the second channel of the same frame.
  EXPECT_NEAR(played[2] - played[0], 2.0 / rate(), 1e-6) << "the input's ramp";
  EXPECT_EQ(played[1], played[0]);

  EXPECT_TRUE(plug->untriggerSlot(slot));
  ASSERT_NE(session(), nullptr);
  // Read now, because the session is gone once the recording has finished.
  const int64_t expectedFrames = session()->getLengthInFrames();
  runTo(session()->getEndPosition() + 0.6);
  runMainThread();
  ASSERT_EQ(session(), nullptr);

  const auto info = sim::readWaveInfo(projectFolder() + "/" + files[0]);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frames, expectedFrames) << "exactly the recorded length";
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->bitsPerSample, 24) << "without reccfg a 24-bit WAV file";
  ASSERT_NE(slot->getItem(), nullptr);
  // Item and source are fetched again: the take plays another source now, so the pointers taken
  // during the recording must not be used here.
  PCM_source* finished = GetMediaItemTake_Source(GetActiveTake(slot->getItem()));
  EXPECT_FALSE(AutoPlayClipPcmSource::isOne(finished)) << "REAPER's own source plays the file now";
  EXPECT_STREQ(finished->GetType(), "WAVE");
  EXPECT_DOUBLE_EQ(finished->GetLength(), static_cast<double>(expectedFrames) / rate());
}

TEST_F(AudioRecordingTest, aFolderThatCannotTakeTheFileEndsTheRecordingWithoutItem) {
  reaper.configVars().setText("projdefrecpath", "/nonexistent/gridlark/takes", 4096);
  play();
  record();
  // A failed file has to release the session as well, or the slot would stay busy; the user learns
  // of it from a message box and from the status message.
  EXPECT_EQ(session(), nullptr) << "the slot is free for the next request";
  EXPECT_EQ(slot->getItem(), nullptr);
  EXPECT_EQ(messageBoxCaptions(), std::vector<std::string>{"Gridlark unable to create file"});
  EXPECT_EQ(plug->getStatusMessage(), "Recording did not start: the file for recording could not be created.");
}

TEST_F(AudioRecordingTest, trackNamesCannotLeadTheFileOutOfTheRecordingFolder) {
  struct Case {
    const char* trackName;
    const char* part;
  };
  // Characters are replaced one for one: "../../x" has six dots and slashes before the x and gets
  // six underscores. Adjacent dots are replaced, while the single dot in "v1.2" stays.
  for (const Case& c : {Case{"a/b", "a_b"}, Case{"../../x", "______x"}, Case{"x\\..\\..\\y", "x_______y"},
                        Case{"C:tab\tname", "C_tab_name"}, Case{"v1.2 <Lead>?", "v1.2 _Lead__"}}) {
    EXPECT_EQ(fileNamePart(c.trackName), c.part) << c.trackName;
  }

  GetSetMediaTrackInfo(track, "P_NAME", const_cast<char*>("../../x"));
  setRecordTimes(1, 2);
  play();
  runTo(0.5);
  record();
  EXPECT_TRUE(messageBoxCaptions().empty());
  // The listing covers the project folder only, so a file that had climbed out of it would be
  // missing here.
  const std::vector<std::string> files = recordedFiles();
  ASSERT_EQ(files.size(), 1u) << "written inside the recording folder";
  EXPECT_EQ(files[0].rfind("01-______x-", 0), 0u) << files[0];
}

TEST_F(AudioRecordingTest, aRecordingDiscardedBeforeItsStartLeavesNoFile) {
  setRecordTimes(3, 4);  // next measure
  play();
  // The next measure begins at 2.0 s, so the recording is still waiting when it is untriggered.
  runTo(0.5);
  record();
  ASSERT_EQ(recordedFiles().size(), 1u) << "the file is made when the recording is armed";
  // False for a recording discarded while it waits; ending a running one returned true in the test
  // above.
  EXPECT_FALSE(plug->untriggerSlot(slot));
  runMainThread();
  EXPECT_EQ(session(), nullptr);
  EXPECT_TRUE(recordedFiles().empty());
}

// Only a load or a chunk set makes the recording's item anew: the control
// surface's passes look its take up by the GUID only then.
TEST_F(AudioRecordingTest, theTakeIsLookedUpOnlyAfterREAPERMadeItsItemAnew) {
  setRecordTimes(2, 4);
  play();
  runTo(1.27);
  record();
  ASSERT_NE(slot->getItem(), nullptr);
  const auto lookUps = [this] { return reaper.api().callCount("GetMediaItemTakeByGUID"); };
  // Only the difference from this baseline counts, since making the recording may have looked the
  // take up already.
  const std::uint64_t before = lookUps();
  for (int pass = 0; pass < 10; ++pass) runMainThread();
  EXPECT_EQ(lookUps(), before) << "the item the slot holds is still REAPER's";

  std::vector<char> chunk(1 << 20);
  ASSERT_TRUE(GetTrackStateChunk(track, chunk.data(), static_cast<int>(chunk.size()), false));
  // Even an unchanged chunk makes the track's items anew, so the pointer the slot held no longer
  // names a live item.
  ASSERT_TRUE(SetTrackStateChunk(track, chunk.data(), true));
  for (int pass = 0; pass < 10; ++pass) runMainThread();
  EXPECT_EQ(lookUps(), before + 1) << "one look-up finds the item made anew";
  MediaItem* remade = slot->getStoredItem();
  // Validated before its take is read, as a pointer left over from the old item must not be
  // followed.
  ASSERT_TRUE(ValidatePtr(remade, "MediaItem*"));
  EXPECT_TRUE(AutoPlayClipPcmSource::isOne(GetMediaItemTake_Source(GetActiveTake(remade))))
      << "the item made anew plays the recording";
}

}  // namespace
}  // namespace gridlark::test
