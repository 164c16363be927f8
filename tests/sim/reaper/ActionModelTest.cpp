/*
 * Runs REAPER actions against the simulated project and checks what they change. Commands arrive
 * through the API's Main_OnCommandEx or directly through the action model's run. Commands sent
 * through the API are logged and offered to registered hooks before the model acts on them. The
 * item helper sets up the selection that time selection and gluing work from, and a derived
 * fixture adds a folder of media files for insertion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/reaper/ActionModel.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/TransportModel.h"
#include "sim/reaper/WaveFile.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace reapertest {
namespace {

using sim::ActionModel;

// Hooks are plain functions without a context argument, so they record into these globals. The
// fixture's constructor empties them for each test.
std::vector<int> hookedCommands;
std::vector<int> hookedFlags;

// Records each command it is offered but takes only 53000. The others go on to the next hook or to
// the model.
bool hookTakingCommand53000(int command, int flag) {
  hookedCommands.push_back(command);
  hookedFlags.push_back(flag);
  return command == 53000;
}

bool hookTakingEverything(int, int) { return true; }

class ActionModelTest : public ReaperTest {
 protected:
  ActionModelTest() : track_(reaper().addTrack(reaper().currentProject(), "Drums")) {
    hookedCommands.clear();
    hookedFlags.clear();
  }

  sim::ActionModel& actions() { return reaper().actions(); }
  MediaTrack* track() { return track_; }

  // Adds an item to the fixture's track and sets its selection explicitly. Without a source it
  // gets an audio source as long as the item.
  MediaItem* item(double position, double length, bool selected, std::unique_ptr<PCM_source> source = nullptr) {
    MediaItem* made = reaper().addItem(track_, position, length, source ? std::move(source) : sim::audioSource(length));
    reaper().selectItem(made, selected);
    return made;
  }

  // Asks the API whether the item still exists, which is how the tests examine pointers whose
  // items may have been removed.
  bool valid(MediaItem* item) { return API(ValidatePtr)(item, "MediaItem*"); }

 private:
  MediaTrack* track_;
};

TEST_F(ActionModelTest, CommandsAreLoggedAndOfferedToThePlugInsHooksFirst) {
  API(plugin_register)("hookcommand", reinterpret_cast<void*>(&hookTakingCommand53000));
  auto command = API(Main_OnCommandEx);
  command(53000, 0, nullptr);
  command(40913, 4, reaper().currentProject());

  ASSERT_EQ(actions().log().size(), 2u);
  EXPECT_EQ(actions().log()[0].command, 53000);
  EXPECT_TRUE(actions().log()[0].handledByHook);
  EXPECT_FALSE(actions().log()[1].handledByHook);
  EXPECT_FALSE(actions().log()[1].modelled);  // scrolling has nothing to model
  EXPECT_EQ(actions().log()[1].project, reaper().currentProject());
  EXPECT_EQ(hookedCommands, (std::vector<int>{53000, 40913}));
  EXPECT_EQ(hookedFlags, (std::vector<int>{0, 4})) << "Main_OnCommandEx passes its flag on";

  // The first hook that answers true ends the search.
  API(plugin_register)("hookcommand", reinterpret_cast<void*>(&hookTakingEverything));
  command(53000, 0, nullptr);
  command(40913, 0, nullptr);
  // The earlier hook is asked first and records both commands again. It takes 53000, so the later
  // hook decides only about 40913, the fourth entry of the log.
  EXPECT_EQ(hookedCommands, (std::vector<int>{53000, 40913, 53000, 40913}));
  EXPECT_TRUE(actions().log()[3].handledByHook);
}

TEST_F(ActionModelTest, CommandsAreFoundByRegisteredNameOrNumber) {
  const int id = API(plugin_register)("command_id", const_cast<char*>("ShowHideGridlark"));
  EXPECT_EQ(actions().commandOf("ShowHideGridlark"), id);
  // A name made of digits stands for its own number and needs no registration.
  EXPECT_EQ(actions().commandOf("40362"), 40362);
  EXPECT_EQ(actions().commandOf("NoSuchAction"), 0);
  // A number too large for an int gives 0, the same answer as an unknown name, and not a wrapped
  // value.
  EXPECT_EQ(actions().commandOf("99999999999999"), 0);
}

TEST_F(ActionModelTest, KnowsTheActionsItPerformsAndThoseThePlugInsRegistered) {
  const int id = API(plugin_register)("command_id", const_cast<char*>("ShowHideGridlark"));
  EXPECT_TRUE(actions().knows(id));
  // Registration makes just the returned number known, not its neighbour.
  EXPECT_FALSE(actions().knows(id + 1));
  EXPECT_TRUE(actions().knows(ActionModel::kGlueItems));
  EXPECT_FALSE(actions().knows(99999));
  EXPECT_FALSE(actions().knows(40913));  // scrolling: only logged
}

TEST_F(ActionModelTest, PlayStopPlaysWhenStoppedAndStopsOtherwise) {
  const sim::Playback& playback = reaper().project(nullptr)->playback;
  actions().run(ActionModel::kPlayStop);
  EXPECT_EQ(playback.state, sim::Playback::kPlaying);
  actions().run(ActionModel::kPlayStop);
  EXPECT_EQ(playback.state, 0);
  // A paused transport is not stopped yet, so the action stops it and does not resume playing.
  reaper().transport().pause();
  actions().run(ActionModel::kPlayStop);
  EXPECT_EQ(playback.state, 0);
}

TEST_F(ActionModelTest, TimeSelectionFollowsTheSelectedItemsAndTheLoopRangeFollowsIt) {
  // The selected items cover 1.0 to 3.0 and 5.0 to 6.5, so the selection runs from 1.0 to 6.5 with
  // the gap included. The third item reaches 10.0 but is not selected.
  item(1.0, 2.0, true);
  item(5.0, 1.5, true);
  item(9.0, 1.0, false);
  actions().run(ActionModel::kSetTimeSelectionToItems);
  double start = 0.0;
  double end = 0.0;
  ASSERT_TRUE(actions().timeSelection(nullptr, &start, &end));
  EXPECT_DOUBLE_EQ(start, 1.0);
  EXPECT_DOUBLE_EQ(end, 6.5);
  ASSERT_TRUE(reaper().transport().loopRange(nullptr, &start, &end));
  EXPECT_DOUBLE_EQ(end, 6.5);

  actions().run(ActionModel::kRemoveTimeSelection);
  // Both time pointers may be null when only the answer whether a range exists is wanted.
  EXPECT_FALSE(actions().timeSelection(nullptr, nullptr, nullptr));
  EXPECT_FALSE(reaper().transport().loopRange(nullptr, nullptr, nullptr));
}

TEST_F(ActionModelTest, GlueReplacesTheSelectedItemsOfATrackByOneSelectedItem) {
  // The items cover 1.0 to 2.0 and 3.0 to 5.0. Glued they make one item at 1.0 with a length of
  // 4.0, so the gap between them becomes part of it.
  MediaItem* first = item(1.0, 1.0, true);
  MediaItem* second = item(3.0, 2.0, true);
  MediaItem* untouched = item(8.0, 1.0, false);
  // Naming the first item's take shows where the new name comes from: "Kick" becomes "Kick-glued".
  reaper().take(API(GetActiveTake)(first))->name = "Kick";

  API(Main_OnCommandEx)(ActionModel::kGlueItems, 0, nullptr);
  EXPECT_FALSE(valid(first));
  EXPECT_FALSE(valid(second));
  EXPECT_TRUE(valid(untouched));
  ASSERT_EQ(API(CountSelectedMediaItems)(nullptr), 1);
  MediaItem* glued = API(GetSelectedMediaItem)(nullptr, 0);
  EXPECT_DOUBLE_EQ(API(GetMediaItemInfo_Value)(glued, "D_POSITION"), 1.0);
  EXPECT_DOUBLE_EQ(API(GetMediaItemInfo_Value)(glued, "D_LENGTH"), 4.0);
  EXPECT_EQ(reaper().take(API(GetActiveTake)(glued))->name, "Kick-glued");
  // The glued item gets a wave source that spans its whole length, gap included.
  PCM_source* source = API(GetMediaItemTake_Source)(API(GetActiveTake)(glued));
  EXPECT_STREQ(source->GetType(), "WAVE");
  EXPECT_DOUBLE_EQ(source->GetLength(), 4.0);
}

TEST_F(ActionModelTest, GluingMidiItemsGivesAMidiItem) {
  item(0.0, 1.0, true, sim::midiSource(1.0));
  item(1.0, 1.0, true, sim::midiSource(1.0));
  actions().run(ActionModel::kGlueItems);
  MediaItem* glued = API(GetSelectedMediaItem)(nullptr, 0);
  ASSERT_NE(glued, nullptr);
  EXPECT_STREQ(API(GetMediaItemTake_Source)(API(GetActiveTake)(glued))->GetType(), "MIDI");
}

// The glued item starts where a note of its source ends: that note-off
// belongs to no note of the glued item, and REAPER leaves it out.
TEST_F(ActionModelTest, GlueDropsTheNoteOffOfANoteThatEndedWhereTheItemStarts) {
  std::unique_ptr<PCM_source> source = sim::midiSource(1.0);
  // The casts go down through SourceBase and rely on midiSource having made a MediaSource. Nothing
  // checks that at run time.
  auto* events = static_cast<sim::MediaSource*>(static_cast<sim::SourceBase*>(source.get()));
  // Note 0x3c sounds from 0.0 to 0.5 and note 0x40 from 0.5 to 0.75. The last event is a note-on
  // with velocity 0, which MIDI treats as a note-off.
  events->addMidiEvent({0.0, {0x90, 0x3c, 0x60}});
  events->addMidiEvent({0.5, {0x80, 0x3c, 0x00}});
  events->addMidiEvent({0.5, {0x90, 0x40, 0x60}});
  events->addMidiEvent({0.75, {0x90, 0x40, 0x00}});
  MediaItem* played = item(2.0, 0.5, true, std::move(source));
  // The item plays its source from 0.5 for a length of 0.5, so the first note has ended just as it
  // starts.
  API(SetMediaItemTakeInfo_Value)(API(GetActiveTake)(played), "D_STARTOFFS", 0.5);
  actions().run(ActionModel::kGlueItems);
  PCM_source* glued = API(GetMediaItemTake_Source)(API(GetActiveTake)(API(GetSelectedMediaItem)(nullptr, 0)));
  const std::vector<sim::RecordedMidiEvent> kept = sim::simulatorMediaSource(glued)->midiEvents();
  // Of the events from 0.5 on, the two of note 0x40 remain. Their times now count from the item's
  // start: 0.5 becomes 0.0 and 0.75 becomes 0.25.
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].time, 0.0);
  EXPECT_EQ(kept[0].bytes[1], 0x40);
  EXPECT_EQ(kept[0].bytes[2], 0x60);
  EXPECT_EQ(kept[1].time, 0.25);
}

// Adds a media folder below the test's plug-in folder. The base fixture is built first, so that
// folder's path is available to the constructor.
class InsertMediaTest : public ActionModelTest {
 protected:
  InsertMediaTest() : folder_(std::filesystem::path(pluginFolder()) / "media") {
    std::filesystem::create_directories(folder_);
  }
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

TEST_F(InsertMediaTest, AWaveFileLandsOnTheSelectedTrackAtTheEditCursorAsTheOnlySelectedItem) {
  ASSERT_TRUE(sim::writeWaveFile(file("loop.wav"), 1.5, 48000.0, 2));
  // Starts out selected, so the test can see the insertion take its selection away.
  MediaItem* earlier = item(0.0, 1.0, true);
  reaper().selectOnlyTrack(track());
  reaper().transport().setEditCursor(nullptr, 3.0);

  EXPECT_EQ(API(InsertMedia)(file("loop.wav").c_str(), 0), 1);
  EXPECT_FALSE(reaper().item(earlier)->selected());
  ASSERT_EQ(API(CountSelectedMediaItems)(nullptr), 1);
  MediaItem* inserted = API(GetSelectedMediaItem)(nullptr, 0);
  EXPECT_EQ(API(GetMediaItem_Track)(inserted), track());
  EXPECT_DOUBLE_EQ(API(GetMediaItemInfo_Value)(inserted, "D_POSITION"), 3.0);
  // The item's length comes from the file's 1.5 seconds, and its source reports the file's rate of
  // 48000.
  EXPECT_DOUBLE_EQ(API(GetMediaItemInfo_Value)(inserted, "D_LENGTH"), 1.5);
  PCM_source* source = API(GetMediaItemTake_Source)(API(GetActiveTake)(inserted));
  EXPECT_EQ(std::string(source->GetFileName()), file("loop.wav"));
  EXPECT_DOUBLE_EQ(source->GetSampleRate(), 48000.0);
}

TEST_F(InsertMediaTest, InsertionFailsWithoutASelectedTrackOrAReadableWaveFile) {
  ASSERT_TRUE(sim::writeWaveFile(file("loop.wav"), 1.0, 44100.0, 1));
  EXPECT_EQ(API(InsertMedia)(file("loop.wav").c_str(), 0), 0);  // no track selected
  // From here on a track is selected, so the refusals that follow are due to the file argument.
  reaper().selectOnlyTrack(track());
  EXPECT_EQ(API(InsertMedia)(file("missing.wav").c_str(), 0), 0);
  EXPECT_EQ(API(InsertMedia)(file("notes.mid").c_str(), 0), 0);
  EXPECT_EQ(API(InsertMedia)(nullptr, 0), 0);
  // The refused insertions must leave no empty item behind.
  EXPECT_EQ(API(CountMediaItems)(nullptr), 0);

  // Mode 1 makes a track of its own for the file: with the fixture's track that gives two.
  EXPECT_EQ(API(InsertMedia)(file("loop.wav").c_str(), 1), 1);  // on a new track
  EXPECT_EQ(API(CountTracks)(nullptr), 2);
}

TEST_F(ActionModelTest, PreventUIRefreshIsCountedAndAnExtraReleaseIsAFailedCheck) {
  auto prevent = API(PreventUIRefresh);
  prevent(1);
  prevent(1);
  prevent(-1);
  // Two holds less one release leave 1. Releasing 2 more would bring the count to -1, which is the
  // failed check expected below.
  EXPECT_EQ(actions().uiRefreshPrevention(), 1);
  EXPECT_TRUE(reaper().checks().failures().empty());
  prevent(-2);
  EXPECT_EQ(reaper().checks().failures().size(), 1u);
}

TEST(WaveFileTest, WhatIsWrittenReadsBackAndOtherFilesAreNoWaves) {
  const std::string path = (std::filesystem::temp_directory_path() / "gridlark-wave-test.wav").string();
  ASSERT_TRUE(sim::writeWaveFile(path, 0.5, 22050.0, 3, 440.0));
  const std::optional<sim::WaveInfo> info = sim::readWaveInfo(path);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->channels, 3);
  // Frames are counted per channel: 0.5 seconds at 22050 Hz are 11025 frames, whatever the three
  // channels add in samples.
  EXPECT_EQ(info->frames, 11025);
  EXPECT_DOUBLE_EQ(info->seconds(), 0.5);
  // The RIFF header takes 12 bytes and a chunk's header 8, so 20 bytes end just where the format
  // fields would begin.
  std::filesystem::resize_file(path, 20);  // cut inside the format chunk
  EXPECT_FALSE(sim::readWaveInfo(path));
  std::filesystem::remove(path);
  EXPECT_FALSE(sim::readWaveInfo(path));
}

}  // namespace
}  // namespace reapertest
