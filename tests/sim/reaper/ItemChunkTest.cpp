// Item state chunks: rendered from the model, applied back, never cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

class ItemChunkTest : public ReaperTest {
 protected:
  MediaTrack* track = reaper().addTrack(nullptr, "Keys");

  std::string chunkOf(MediaItem* item, int size = 1 << 20) {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    if (!API(GetSetItemState2)(item, buffer.data(), size, true)) return "";
    return buffer.data();
  }
  bool setChunk(MediaItem* item, const std::string& text) { return API(SetItemStateChunk)(item, text.c_str(), false); }

  // Two takes: a section of an audio file with a volume envelope, then the
  // active one, MIDI with events; lines the model does not know on both levels.
  MediaItem* richItem() {
    MediaItem* item = reaper().addItem(track, 1.5, 3.0, sim::sectionSource(sim::audioSource(8.0, "loop.wav"), 2.0, 1.0));
    sim::Item& model = *reaper().item(item);
    model.info.set("B_MUTE", 1.0);
    model.info.set("F_FREEMODE_Y", 0.25);
    model.extraLines.push_back("IGNTEMPO 1 120 4 4");
    sim::Take& first = *model.takes[0];
    first.name = "Loop \"A\"";
    first.info.set("D_STARTOFFS", 0.125);
    first.extraLines.push_back("<TAKEFX\nWNDRECT 0 0 0 0\n>");
    sim::Envelope* volume = first.addEnvelope("Volume");
    volume->points = {{0.0, 0.0, 0, 0.0, false}, {0.5, 1.0, 5, 0.25, true}};
    reaper().addTake(item, sim::midiSource(2.0));
    return item;
  }
};

TEST_F(ItemChunkTest, aChunkAppliedToAnotherItemReproducesItWhole) {
  MediaItem* original = richItem();
  const std::string text = chunkOf(original);
  for (const char* expected : {"POSITION 1.5\n", "MUTE 1 0\n", "YPOS 0.25 1\n", "IGNTEMPO 1 120 4 4\n",
                               "NAME 'Loop \"A\"'\n", "SOFFS 0.125\n", "<SOURCE SECTION\nLENGTH 1\nSTARTPOS 2\n",
                               "<SOURCE WAVE\nFILE loop.wav\nSIM_LENGTH 8\n>", "<VOLENV\nACT 1 -1\n",
                               "PT 0.5 1 5 0 1 0 0.25\n", "<TAKEFX\n", "TAKE SEL\n", "<SOURCE MIDI\nHASDATA 1 960 QN\nPOOLEDEVTS {"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }

  MediaItem* copy = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(copy, text));
  EXPECT_EQ(chunkOf(copy), text);
  sim::Item& model = *reaper().item(copy);
  ASSERT_EQ(model.takes.size(), 2u);
  EXPECT_EQ(model.activeTakeIndex(), 1);
  EXPECT_EQ(model.info.get("D_POSITION"), 1.5);
  PCM_source* section = model.takes[0]->source();
  ASSERT_STREQ(section->GetType(), "SECTION");
  EXPECT_EQ(section->GetLength(), 1.0);
  EXPECT_EQ(section->GetSource()->GetLength(), 8.0);
  EXPECT_NE(section, reaper().item(original)->takes[0]->source());
  EXPECT_EQ(model.takes[1]->source()->GetLength(), 2.0);
  ASSERT_EQ(model.takes[0]->envelopes.size(), 1u);
  EXPECT_EQ(model.takes[0]->envelopes[0]->points[1].tension, 0.25);
  EXPECT_TRUE(model.takes[0]->envelopes[0]->points[1].selected);
}

// At 120 bpm and 960 ticks per quarter note, 0.5 s is 960 ticks.
TEST_F(ItemChunkTest, recordedMidiIsWrittenIntoTheChunkAndReadBackAsTheCopysEvents) {
  MediaItem* item = reaper().addItem(track, 0.0, 2.0, sim::midiSource(2.0));
  auto* source = static_cast<sim::MediaSource*>(reaper().item(item)->takes[0]->source());
  source->addMidiEvent({0.5, {0x90, 60, 100}});
  source->addMidiEvent({0.75, {0x80, 60, 0}});
  const std::string text = chunkOf(item);
  EXPECT_NE(text.find("E 960 90 3c 64\nE 480 80 3c 00\n"), std::string::npos) << text;

  MediaItem* copy = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(copy, text));
  EXPECT_EQ(chunkOf(copy), text);
  const std::vector<sim::RecordedMidiEvent> events =
      static_cast<sim::MediaSource*>(reaper().item(copy)->takes[0]->source())->midiEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].time, 0.5);
  EXPECT_EQ(events[1].time, 0.75);
  EXPECT_EQ(events[1].bytes[0], 0x80);
}

TEST_F(ItemChunkTest, aBufferTooSmallGetsNoChunkAtAll) {
  MediaItem* item = richItem();
  sim::Envelope* volume = reaper().item(item)->takes[0]->envelopes[0].get();
  for (int i = 0; i < 10000; ++i) volume->points.push_back({i * 0.001, 0.5, 0, 0.0, false});
  const std::string whole = chunkOf(item, 4 << 20);
  ASSERT_GT(whole.size(), 100000u);

  std::vector<char> small(100000, '\0');
  EXPECT_FALSE(API(GetSetItemState2)(item, small.data(), static_cast<int>(small.size()), true));
  EXPECT_STREQ(small.data(), "");

  MediaItem* copy = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(copy, whole));
  EXPECT_EQ(reaper().item(copy)->takes[0]->envelopes[0]->points.size(), 10002u);
}

TEST_F(ItemChunkTest, malformedChunksChangeNothing) {
  MediaItem* item = richItem();
  const std::string before = chunkOf(item);
  for (const std::string& bad : {std::string("<ITEM\nPOSITION 9\n"), std::string("POSITION 9\n"),
                                 std::string("<TRACK\n>\n"), std::string("<ITEM\nPOSITION 9\n<SOURCE SECTION\nLENGTH 1\n>\n>\n")}) {
    EXPECT_FALSE(setChunk(item, bad)) << bad;
    EXPECT_EQ(chunkOf(item), before) << bad;
  }
}

TEST_F(ItemChunkTest, applyingKeepsHandlesAndUnchangedSources) {
  MediaItem* item = richItem();
  sim::Item& model = *reaper().item(item);
  sim::Take* take = model.takes[0].get();
  sim::Envelope* volume = take->envelopes[0].get();
  PCM_source* section = take->source();
  PCM_source* midi = model.takes[1]->source();

  std::string text = chunkOf(item);
  text.replace(text.find("SOFFS 0.125"), 11, "SOFFS 0.5");
  text.replace(text.find("STARTPOS 2"), 10, "STARTPOS 3");
  ASSERT_TRUE(setChunk(item, text));

  EXPECT_EQ(model.takes[0].get(), take);
  EXPECT_EQ(take->envelopes[0].get(), volume);
  EXPECT_EQ(take->info.get("D_STARTOFFS"), 0.5);
  EXPECT_NE(take->source(), section);
  EXPECT_EQ(sim::simulatorSectionSource(take->source())->startOffset(), 3.0);
  EXPECT_EQ(model.takes[1]->source(), midi);
}

TEST_F(ItemChunkTest, aNewMidiItemCoversTheGivenTimesAndNotesTheTempo) {
  reaper().project(nullptr)->timeMap.setProjectTempo(90.0);
  const bool inQuarterNotes = true;
  MediaItem* item = API(CreateNewMIDIItemInProj)(track, 0.0, 4.0, &inQuarterNotes);
  ASSERT_NE(item, nullptr);
  EXPECT_DOUBLE_EQ(API(GetMediaItemInfo_Value)(item, "D_LENGTH"), 4 * 60.0 / 90.0);
  MediaItem_Take* take = API(GetActiveTake)(item);
  EXPECT_STREQ(API(GetMediaItemTake_Source)(take)->GetType(), "MIDI");
  EXPECT_NE(chunkOf(item).find("IGNTEMPO 0 90 4 4\n"), std::string::npos);
  EXPECT_EQ(API(CreateNewMIDIItemInProj)(nullptr, 0.0, 1.0, nullptr), nullptr);
}

}  // namespace
