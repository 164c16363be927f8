// Item edits through state chunks: duplication, sections, tempo
// independence, take envelopes; and free-mode lanes.
#include <limits>

#include "core/GlobalParameters.h"
#include "core/RecordingSession.h"
#include "engine/ItemChunks.h"
#include "tests/engine/ContentFixture.h"

namespace gridlark::test {
namespace {

using ItemEditTest = ContentTest;

TEST_F(ItemEditTest, aDuplicateHasNewIdentitiesAndSharesMidiDataOnlyWhenPooled) {
  MediaItem* original = midiItemWithPool(2.0);
  // Away from 0, so a kept position can be told from the requested 0.0.
  model(original).info.set("D_POSITION", 4.0);
  struct Case {
    bool pooled;
    double position, length;
    int mute;
    double wantPosition, wantLength;
    bool wantMuted;
  };
  model(original).info.set("B_MUTE", 1.0);
  const std::string text = chunk(original);
  // A negative position, length or mute keeps the original's value, so the second case stays at
  // 4.0 s, 2.0 s long and muted.
  for (const Case& c : {Case{false, 0.0, 0.1, 1, 0.0, 0.1, true}, Case{true, -1.0, -1.0, -1, 4.0, 2.0, true},
                        Case{false, 6.0, 3.0, 0, 6.0, 3.0, false}}) {
    SCOPED_TRACE(c.position);
    MediaItem* copy = plug->duplicateItem(original, c.pooled, c.position, c.length, c.mute);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetMediaItem_Track(copy), track);
    EXPECT_DOUBLE_EQ(position(copy), c.wantPosition);
    EXPECT_DOUBLE_EQ(length(copy), c.wantLength);
    const std::string copied = chunk(copy);
    EXPECT_EQ(muted(copy), c.wantMuted);
    EXPECT_NE(lineValue(copied, "IGUID"), lineValue(text, "IGUID"));
    // lineValue expects a line break before the key, so GUID does not match inside IGUID.
    EXPECT_NE(lineValue(copied, "GUID"), lineValue(text, "GUID"));
    // The pool id must be equal exactly when the copy is pooled. The event checked next has to
    // survive either way.
    EXPECT_EQ(lineValue(copied, "POOLEDEVTS") == lineValue(text, "POOLEDEVTS"), c.pooled);
    EXPECT_EQ(lineValue(copied, "E"), "3840 b0 7b 00");
    // The source keeps its 2 s although the copies last 0.1, 2 and 3 s.
    EXPECT_DOUBLE_EQ(GetMediaItemTake_Source(GetActiveTake(copy))->GetLength(), 2.0);
  }
}

TEST_F(ItemEditTest, aDuplicateOfALargeItemIsWhole) {
  MediaItem* original = addAudioItem(4.0);
  sim::Envelope* volume = model(original).activeTake()->addEnvelope("Volume");
  for (int i = 0; i < 20000; ++i) volume->points.push_back({i * 0.0001, 0.5, 0, 0.0, false});
  // Makes sure the chunk really is large; a copy made from a chunk cut short would lose some of
  // the 20000 points.
  ASSERT_GT(chunk(original).size(), 100000u);
  MediaItem* copy = plug->duplicateItem(original, false, -1.0, -1.0, -1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model(copy).activeTake()->envelopes.at(0)->points.size(), 20000u);
}

// An edit of a chunk changes the value it knows and keeps the rest of the
// line: MUTE has two fields, and a newer REAPER may write more on any line.
TEST(ItemChunkEditTest, aLineKeepsTheValuesTheEditDoesNotKnow) {
  // The cases keep the second MUTE field, the CRLF line ends with the extra 9, and the LENGTH
  // inside the nested source, since only the first line with the key is edited.
  const struct {
    const char* text;
    const char* key;
    const char* value;
    const char* expected;
  } cases[] = {
      {"<ITEM\nPOSITION 2.50\nMUTE 0 1\n>\n", "MUTE", "1", "<ITEM\nPOSITION 2.50\nMUTE 1 1\n>\n"},
      {"<ITEM\r\nPOSITION 2.50 9\r\n>\r\n", "POSITION", "0", "<ITEM\r\nPOSITION 0 9\r\n>\r\n"},
      {"<ITEM\nLENGTH 0.33333333333333\n<SOURCE SECTION\nLENGTH 1\n>\n>\n", "LENGTH", "1",
       "<ITEM\nLENGTH 1\n<SOURCE SECTION\nLENGTH 1\n>\n>\n"},
  };
  for (const auto& c : cases) {
    vessaloft::Chunk chunk = makeChunk(c.text);
    EXPECT_TRUE(setFirstLineValue(chunk, c.key, c.value)) << c.text;
    EXPECT_EQ(*chunk.getContent(), c.expected);
  }
  vessaloft::Chunk without = makeChunk("<ITEM\nPOSITION 1\n>\n");
  // A missing key is reported and no line is added for it.
  EXPECT_FALSE(setFirstLineValue(without, "MUTE", "1"));
  EXPECT_EQ(*without.getContent(), "<ITEM\nPOSITION 1\n>\n");
}

TEST_F(ItemEditTest, itemsThatAreGoneAreLeftAlone) {
  MediaItem* item = addAudioItem(2.0);
  // The pointer is stale from here on, so each call below has to find out that the item is gone
  // before using it.
  reaper.deleteItem(item);
  const int before = itemCount();
  EXPECT_EQ(plug->duplicateItem(item, false, -1.0, -1.0, -1), nullptr);
  EXPECT_TRUE(isEmptyChunk(plug->readItemChunk(item)));
  plug->setItemSourceSection(item, 0.0, 1.0, -1.0, false);
  plug->makeItemTempoIndependent(item);
  plug->setItemLane(item, 0, 1);
  plug->spreadOverlappingItemsOverLanes(item);
  EXPECT_FALSE(plug->removeSourceSection(item));
  EXPECT_EQ(itemCount(), before);
}

TEST_F(ItemEditTest, aNewSectionWrapsTheSourceWithTheDefaultOverlapOfItsKind) {
  // In milliseconds: 20 becomes an overlap of 0.02 s for audio, while MIDI gets 0.
  setGlobal(GlobalParam::DefaultLoopFadeTime, 20);
  MediaItem* audio = addAudioItem(4.0);
  MediaItem* midi = addMidiItem(4.0);
  plug->setItemSourceSection(audio, 1.0, 2.0, -1.0, false);
  // A negative start and length select the whole source, from 0 to 4 s.
  plug->setItemSourceSection(midi, -1.0, -1.0, -1.0, true);
  for (auto [item, start, length, overlap] :
       {std::tuple{audio, 1.0, 2.0, "0.02"}, std::tuple{midi, 0.0, 4.0, "0"}}) {
    PCM_source* section = GetMediaItemTake_Source(GetActiveTake(item));
    ASSERT_STREQ(section->GetType(), "SECTION");
    EXPECT_DOUBLE_EQ(section->GetLength(), length);
    EXPECT_DOUBLE_EQ(sim::simulatorSectionSource(section)->startOffset(), start);
    EXPECT_EQ(lineValue(chunk(item), "OVERLAP"), overlap);
  }
}

TEST_F(ItemEditTest, anExistingSectionChangesOnlyTheGivenValuesAndCanBeRemoved) {
  MediaItem* item = addAudioItem(4.0);
  plug->setItemSourceSection(item, 1.0, 2.0, 0.5, false);
  plug->setItemSourceSectionStart(item, 1.5);
  const std::string text = chunk(item);
  EXPECT_EQ(lineValue(text, "STARTPOS"), "1.5");
  // Searched together with the line that opens the section, because lineValue returns the first
  // LENGTH, which is the item's own.
  EXPECT_NE(text.find("<SOURCE SECTION\nLENGTH 2\n"), std::string::npos);
  EXPECT_EQ(lineValue(text, "OVERLAP"), "0.5");

  // A length of zero would leave the section nothing to play.
  plug->setItemSourceSection(item, -1.0, 0.0, -1.0, false);
  EXPECT_DOUBLE_EQ(GetMediaItemTake_Source(GetActiveTake(item))->GetLength(), 2.0);

  runMainThread();  // the refresh after the change in place
  EXPECT_TRUE(plug->removeSourceSection(item));
  EXPECT_STREQ(GetMediaItemTake_Source(GetActiveTake(item))->GetType(), "WAVE");
  // The source is plain again, so there is no section left to remove.
  EXPECT_FALSE(plug->removeSourceSection(item));
}

TEST_F(ItemEditTest, aRefreshQueuedForAnItemDeletedMeanwhileDoesNothing) {
  MediaItem* item = addAudioItem(4.0);
  plug->setItemSourceSection(item, 1.0, 2.0, 0.5, false);
  // The first call wraps the source; this one changes the section in place, which queues a refresh
  // that then meets a deleted item.
  plug->setItemSourceSection(item, 0.5, -1.0, -1.0, false);
  reaper.deleteItem(item);
  runMainThread();
  SUCCEED();
}

TEST_F(ItemEditTest, onlyAnItemFollowingTheTempoAt120BecomesTempoIndependent) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // 1200 begins with 120, so comparing only the start of the number would wrongly match. A line
  // already at 1 is not rewritten either: its 120 keeps its form.
  for (const Case& c : {Case{"IGNTEMPO 0 120 4 4", "IGNTEMPO 1 120.000000 4 4"},
                        Case{"IGNTEMPO 0 1200 4 4", "IGNTEMPO 0 1200 4 4"},
                        Case{"IGNTEMPO 1 120 4 4", "IGNTEMPO 1 120 4 4"}}) {
    MediaItem* item = addMidiItem(2.0);
    model(item).extraLines = {c.line};
    plug->makeItemTempoIndependent(item);
    std::vector<std::string> tempoLines;
    for (const std::string& line : model(item).extraLines) {
      if (line.rfind("IGNTEMPO", 0) == 0) tempoLines.push_back(line);
    }
    EXPECT_EQ(tempoLines, std::vector<std::string>{c.expected});
  }
}

TEST_F(ItemEditTest, lanesSpreadItemsOverTheTrackHeight) {
  struct Case {
    double trackHeight;
    int index, count;
    double top, height;
  };
  // A gap of 11 on a track 100 high, as a share of the height.
  const double h = 11.0f / 100.0f;
  // Each item gives up the gap from its height, and the tops spread so that the last item ends at
  // the bottom: index 2 of 3 starts at 0.667 + 0.11 = 0.777 and is 0.223 high, ending at 1. A
  // track height of 0 leaves plain halves. At height 5 the gap exceeds the lane, and the item
  // height stops at 0 instead of going negative.
  for (const Case& c : {Case{100, 0, 1, 0.0, 1.0 - h}, Case{100, 0, 3, 0.0, 1.0 / 3 - h},
                        Case{100, 1, 3, 1.0 / 3 + h / 2, 1.0 / 3 - h}, Case{100, 2, 3, 2.0 / 3 + h, 1.0 / 3 - h},
                        Case{0, 1, 2, 0.5, 0.5}, Case{5, 0, 2, 0.0, 0.0}}) {
    SCOPED_TRACE(c.trackHeight * 10 + c.index);
    reaper.track(track)->info.set("I_WNDH", c.trackHeight);
    MediaItem* item = addAudioItem(1.0);
    plug->setItemLane(item, c.index, c.count);
    EXPECT_NEAR(model(item).info.get("F_FREEMODE_Y"), c.top, 1e-6);
    EXPECT_NEAR(model(item).info.get("F_FREEMODE_H"), c.height, 1e-6);
  }
  MediaItem* item = addAudioItem(1.0);
  // Neither a count of 0 nor an index equal to the count names a lane, so both calls leave the
  // item as it was.
  plug->setItemLane(item, 0, 0);
  plug->setItemLane(item, 3, 3);
  EXPECT_EQ(model(item).info.get("F_FREEMODE_Y"), 0.0);
}

TEST_F(ItemEditTest, parkedSlotItemsOfATrackShareItsLanes) {
  // A height of 0 leaves out the gap, so the tops are plain thirds.
  reaper.track(track)->info.set("I_WNDH", 0);
  MediaItem* items[] = {addAudioItem(2.0), addAudioItem(2.0), addAudioItem(2.0)};
  fill(0, 0, items[0]);
  fill(3, 0, items[1]);
  // Lanes go by row before column, not by order of filling: row 1 comes before row 3 although its
  // column is higher.
  fill(1, 4, items[2]);
  MediaItem* arrangement = addAudioItem(2.0);
  // No slot holds this item, so it takes no lane and keeps its full height.
  model(arrangement).info.set("D_POSITION", 8.0);
  plug->spreadSlotItemsOverLanes();
  EXPECT_NEAR(model(items[0]).info.get("F_FREEMODE_Y"), 0.0, 1e-6);
  EXPECT_NEAR(model(items[2]).info.get("F_FREEMODE_Y"), 1.0 / 3, 1e-6);
  EXPECT_NEAR(model(items[1]).info.get("F_FREEMODE_Y"), 2.0 / 3, 1e-6);
  EXPECT_EQ(model(arrangement).info.get("F_FREEMODE_H"), 1.0);
}

TEST_F(ItemEditTest, aTakeEnvelopeRepeatsOnceForEveryLoopCycle) {
  MediaItem* item = addAudioItem(2.0);
  Slot* slot = fill(0, 0, item);
  sim::Envelope* volume = model(item).activeTake()->addEnvelope("Volume");
  volume->points = {{0.0, 0.0, 0, 0.0, false}, {1.0, 1.0, 0, 0.0, false}};
  ::gridlark::setItemLength(item, 7.0);
  reaper.runMainThread();  // room for the loop, made ahead
  slot->loopTakeEnvelopes();
  std::vector<double> times;
  for (const sim::EnvelopePoint& point : volume->points) times.push_back(point.time);
  // The source lasts 2 s, so the cycles begin at 0, 2, 4 and 6, each with points 0 and 1 s in; the
  // one at 7 lies exactly on the item's end and still counts.
  EXPECT_EQ(times, (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));

  ::gridlark::setItemLength(item, 9.0);
  slot->loopTakeEnvelopes();
  // The longer item gains only the cycle at 8 s, with points at 8 and 9; the eight existing points
  // are not repeated again.
  EXPECT_EQ(volume->points.size(), 10u);
  EXPECT_EQ(volume->points.back().time, 9.0);
}

TEST_F(ItemEditTest, aRecordedAudioItemLoopsWithFadePointsInItsNewVolumeEnvelope) {
  setGlobal(GlobalParam::DefaultLoopFadeTime, 10);
  MediaItem* item = addAudioItem(4.0, false);
  addDefaultVolumeEnvelope(item);
  const sim::Envelope* volume = model(item).activeTake()->envelopeNamed("Volume");
  ASSERT_NE(volume, nullptr);
  ASSERT_EQ(volume->points.size(), 1u);
  EXPECT_EQ(volume->points[0].value, 1.0);

  Slot* slot = fill(0, 0, item);
  RecordingSession session;
  session.arm(nullptr, nullptr, 0);
  session.startAt(2.0);
  // From 2.0 to 6.0 s makes 4 s, the length of the item.
  session.stopAt(6.0);
  plug->loopRecordedItem(slot, &session);
  EXPECT_EQ(model(item).info.get("B_LOOPSRC"), 1.0);
  // Fetched again rather than reusing the pointer from before the edit.
  volume = model(item).activeTake()->envelopeNamed("Volume");
  // With a fade of 10 ms the points are at 0 with value 0, at 0.01, and at 4 - 0.01 = 3.99.
  ASSERT_EQ(volume->points.size(), 3u);
  EXPECT_EQ(volume->points[0].time, 0.0);
  EXPECT_EQ(volume->points[0].value, 0.0);
  EXPECT_DOUBLE_EQ(volume->points[1].time, 0.01);
  EXPECT_DOUBLE_EQ(volume->points[2].time, 3.99);
}

// REAPER sizes a MIDI source in quarter notes, and may keep it longer than
// asked so as not to cut off what it holds; the clip loops at the recorded
// length all the same.
TEST_F(ItemEditTest, aRecordedMidiItemLoopsAtTheRecordedLengthWhateverItsSourceKeeps) {
  for (const bool eventPastTheEnd : {false, true}) {
    MediaItem* item = addMidiItem(3.0, false);
    Slot* slot = fill(0, 0, item);
    // The recording lasts 6.0 - 2.0 = 4 s, so an event at 5.0 lies past its end and keeps the
    // source at 5.
    if (eventPastTheEnd) sim::simulatorMediaSource(slot->getSource())->addMidiEvent({5.0, {0x90, 60, 100}});
    slot->setRecordingSession(RecordingSession(track, true, false, 0, 1, track));
    // Everything below goes through the session the slot now holds.
    RecordingSession* session = slot->getRecordingSession();
    session->armMidi(nullptr);
    session->startAt(2.0);
    session->stopAt(6.0);
    plug->loopRecordedItem(slot, session);
    EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(slot->getSource()->GetLength(), eventPastTheEnd ? 5.0 : 4.0);

    plug->finishRecording(slot, 6.0);
    runMainThread();
    PCM_source* source = GetMediaItemTake_Source(GetActiveTake(item));
    // Only the source that stayed too long is wrapped in a section, which cuts the loop to 4 s;
    // the other one is used directly.
    EXPECT_STREQ(source->GetType(), eventPastTheEnd ? "SECTION" : "MIDI");
    EXPECT_DOUBLE_EQ(source->GetLength(), 4.0);
    // Frees the slot for the second round, which fills the same one.
    plug->clearSlotAndDeleteItem(slot);
  }
}

TEST_F(ItemEditTest, anEmptyMidiClipLastsTheFirstMeasureAndIsNamedAfterItsTrack) {
  MediaItem* item = createEmptyMidiItem(track);
  ASSERT_NE(item, nullptr);
  EXPECT_DOUBLE_EQ(position(item), 0.0);
  // One measure of 4/4 at 120 bpm is 2 s, and "Clips" below is the name the engine fixture gives
  // its track.
  EXPECT_DOUBLE_EQ(length(item), 2.0);
  EXPECT_EQ(model(item).activeTake()->name, "Clips");
  EXPECT_TRUE(plug->isMidiItem(item));
}

}  // namespace
}  // namespace gridlark::test
