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

  // Renders the item's state as text. A failed call gives an empty string, so callers never
  // compare a partly filled buffer. The default size is 1 MiB; tests with longer chunks pass a
  // larger one.
  std::string chunkOf(MediaItem* item, int size = 1 << 20) {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    if (!API(GetSetItemState2)(item, buffer.data(), size, true)) return "";
    return buffer.data();
  }
  bool setChunk(MediaItem* item, const std::string& text) { return API(SetItemStateChunk)(item, text.c_str(), false); }

  // Two takes: a section of an audio file with a volume envelope, then the
  // active one, MIDI with events; lines the model does not know on both levels.
  MediaItem* richItem() {
    // The section starts 2.0 s into the 8 s file and lasts 1.0 s, which the chunk shows as
    // STARTPOS 2 and LENGTH 1. The item itself sits at 1.5 and is 3.0 long, independent of its
    // source.
    MediaItem* item = reaper().addItem(track, 1.5, 3.0, sim::sectionSource(sim::audioSource(8.0, "loop.wav"), 2.0, 1.0));
    sim::Item& model = *reaper().item(item);
    model.info.set("B_MUTE", 1.0);
    model.info.set("F_FREEMODE_Y", 0.25);
    model.extraLines.push_back("IGNTEMPO 1 120 4 4");
    sim::Take& first = *model.takes[0];
    first.name = "Loop \"A\"";
    first.info.set("D_STARTOFFS", 0.125);
    // A whole block, line breaks included, is kept as a single entry.
    first.extraLines.push_back("<TAKEFX\nWNDRECT 0 0 0 0\n>");
    sim::Envelope* volume = first.addEnvelope("Volume");
    // The second point is written as "PT 0.5 1 5 0 1 0 0.25": time, value and the third field come
    // first, then the selected flag as the fifth number and the tension as the last.
    volume->points = {{0.0, 0.0, 0, 0.0, false}, {0.5, 1.0, 5, 0.25, true}};
    // The added take becomes the active one, which is why the chunk has TAKE SEL before it and the
    // active index is 1.
    reaper().addTake(item, sim::midiSource(2.0));
    return item;
  }
};

TEST_F(ItemChunkTest, aChunkAppliedToAnotherItemReproducesItWhole) {
  MediaItem* original = richItem();
  const std::string text = chunkOf(original);
  // A name containing double quotes is wrapped in single quotes, so the text can be split into
  // fields again.
  for (const char* expected : {"POSITION 1.5\n", "MUTE 1 0\n", "YPOS 0.25 1\n", "IGNTEMPO 1 120 4 4\n",
                               "NAME 'Loop \"A\"'\n", "SOFFS 0.125\n", "<SOURCE SECTION\nLENGTH 1\nSTARTPOS 2\n",
                               "<SOURCE WAVE\nFILE loop.wav\n>", "<VOLENV\nACT 1 -1\n",
                               "PT 0.5 1 5 0 1 0 0.25\n", "<TAKEFX\n", "TAKE SEL\n", "<SOURCE MIDI\nHASDATA 1 960 QN\nPOOLEDEVTS {"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }

  MediaItem* copy = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(copy, text));
  // Rendering the copy and comparing whole texts catches a line that was lost, changed or
  // reordered, including those the model only carries along. The checks below then look at the
  // objects built from it.
  EXPECT_EQ(chunkOf(copy), text);
  sim::Item& model = *reaper().item(copy);
  ASSERT_EQ(model.takes.size(), 2u);
  EXPECT_EQ(model.activeTakeIndex(), 1);
  EXPECT_EQ(model.info.get("D_POSITION"), 1.5);
  PCM_source* section = model.takes[0]->source();
  ASSERT_STREQ(section->GetType(), "SECTION");
  EXPECT_EQ(section->GetLength(), 1.0);
  // The section reports its own length of 1.0, while the file source inside it keeps the full 8.0.
  EXPECT_EQ(section->GetSource()->GetLength(), 8.0);
  // The copy must own a source of its own; sharing the object would tie the two items' lifetimes
  // together.
  EXPECT_NE(section, reaper().item(original)->takes[0]->source());
  EXPECT_EQ(model.takes[1]->source()->GetLength(), 2.0);
  ASSERT_EQ(model.takes[0]->envelopes.size(), 1u);
  EXPECT_EQ(model.takes[0]->envelopes[0]->points[1].tension, 0.25);
  EXPECT_TRUE(model.takes[0]->envelopes[0]->points[1].selected);
}

// REAPER's lines: the first take's VOLPAN starts with the item's volume,
// later takes have TAKEVOLPAN; fades have 7 fields, MUTE 2, PLAYRATE 6;
// optional lines only when set; nothing of the simulator's own.
TEST_F(ItemChunkTest, theChunkHasReapersLinesAndNoneOfItsOwn) {
  MediaItem* item = richItem();
  sim::Item& model = *reaper().item(item);
  model.info.set("D_VOL", 0.5);
  model.takes[0]->info.set("D_VOL", 0.25);
  model.takes[0]->info.set("D_PAN", -0.5);
  model.takes[1]->info.set("D_VOL", 2.0);
  model.takes[1]->info.set("D_PAN", 0.75);
  // An envelope whose name has no counterpart in the chunk format is left out of the text, as the
  // "Made up" check below expects.
  model.takes[1]->addEnvelope("Made up");
  const std::string text = chunkOf(item);
  // In VOLPAN the item's volume is followed by the take's pan and then its volume, giving 0.5 -0.5
  // 0.25. TAKEVOLPAN has no item volume and starts with the pan: 0.75 2.
  for (const char* expected : {"\nFADEIN 0 0 -1 0 0 0 0\n", "\nMUTE 1 0\nSEL 0\n", "\nIID ", "\nVOLPAN 0.5 -0.5 0.25 -1\n",
                               "\nTAKEVOLPAN 0.75 2 -1\n", "\nPLAYRATE 1 0 0 -1 0 0.0025\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // The leading line break ties a search to the start of a line, so the same word inside a name or
  // a longer keyword does not count.
  for (const char* absent : {"SIM_", "\nLOCK ", "\nGROUP ", "\nCOLOR ", "\nBEAT ", "Made up"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
  }

  MediaItem* copy = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(copy, text));
  sim::Item& read = *reaper().item(copy);
  EXPECT_EQ(read.info.get("D_VOL"), 0.5);
  EXPECT_EQ(read.takes[0]->info.get("D_VOL"), 0.25);
  EXPECT_EQ(read.takes[0]->info.get("D_PAN"), -0.5);
  EXPECT_EQ(read.takes[1]->info.get("D_VOL"), 2.0);
  EXPECT_EQ(read.takes[1]->info.get("D_PAN"), 0.75);
  // The source's length is no line of the text: the file's, as REAPER measures it.
  EXPECT_EQ(read.takes[0]->source()->GetSource()->GetLength(), 8.0);
  EXPECT_EQ(read.takes[1]->source()->GetLength(), 2.0);
}

// As a newer REAPER writes them: more fields than known, numbers in any
// form, lines of its own; what the model knows is read, the rest kept.
TEST_F(ItemChunkTest, aChunkAsReaperWritesItIsRead) {
  const std::string text =
      "<ITEM\nPOSITION 2.50\nSNAPOFFS 0\nLENGTH 1e0\nLOOP 0\nALLTAKES 0\nFADEIN 1 0.01 0 1 0 0 0 0\n"
      "FADEOUT 1 0.02 0 1 0 0 0\nMUTE 1 0\nSEL 1\nIGUID {11111111-2222-3333-4444-555555555555}\nIID 7\n"
      "NAME \"Take 1\"\nVOLPAN 0.8 0.1 0.6 -1\nSOFFS 0.25\nPLAYRATE 2 1 -3 -1 0 0.0025\nCHANMODE 0\n"
      "GUID {66666666-7777-8888-9999-AAAAAAAAAAAA}\n<SOURCE WAVE\nFILE \"loop.wav\" 1\n>\n"
      "TAKE SEL\nNAME \"Take 2\"\nTAKEVOLPAN -0.2 1.5 -1\nSOFFS 0\nPLAYRATE 1 1 0 -1 0 0.0025\nCHANMODE 0\n"
      "GUID {BBBBBBBB-7777-8888-9999-AAAAAAAAAAAA}\n<SOURCE MIDI\nHASDATA 1 960 QN\nE 0 90 3c 64\nE 960 80 3c 00\n"
      "E 2880 b0 7b 00\n>\n>\n";
  MediaItem* item = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(item, text));
  sim::Item& model = *reaper().item(item);
  // The numbers are read by value and not by spelling: "2.50" gives 2.5 and "1e0" gives 1.0.
  EXPECT_EQ(model.info.get("D_POSITION"), 2.5);
  EXPECT_EQ(model.info.get("D_LENGTH"), 1.0);
  EXPECT_EQ(model.info.get("D_FADEINLEN"), 0.01);
  EXPECT_EQ(model.info.get("B_MUTE"), 1.0);
  EXPECT_EQ(model.info.get("D_VOL"), 0.8);
  EXPECT_EQ(sim::guidText(model.guid), "{11111111-2222-3333-4444-555555555555}");
  ASSERT_EQ(model.takes.size(), 2u);
  EXPECT_EQ(model.activeTakeIndex(), 1);
  // "VOLPAN 0.8 0.1 0.6 -1" is split between two objects: 0.8 goes to the item, pan 0.1 and volume
  // 0.6 to the first take. From "PLAYRATE 2 1 -3" the first field is the rate and the third the
  // pitch.
  EXPECT_EQ(model.takes[0]->info.get("D_VOL"), 0.6);
  EXPECT_EQ(model.takes[0]->info.get("D_PAN"), 0.1);
  EXPECT_EQ(model.takes[0]->info.get("D_PLAYRATE"), 2.0);
  EXPECT_EQ(model.takes[0]->info.get("D_PITCH"), -3.0);
  EXPECT_EQ(model.takes[1]->info.get("D_VOL"), 1.5);
  EXPECT_EQ(model.takes[1]->info.get("D_PAN"), -0.2);
  // 4 quarter notes at 120 bpm; the last event marks the end and is no event.
  auto* midi = static_cast<sim::MediaSource*>(model.takes[1]->source());
  // Event times are distances from the event before, so the length is their sum: 0 + 960 + 2880 =
  // 3840 ticks, or 4 quarter notes of 0.5 s.
  EXPECT_DOUBLE_EQ(midi->GetLength(), 2.0);
  EXPECT_EQ(midi->midiEvents().size(), 2u);
  // The end marker is missing from midiEvents() but has to be written out again, since it carries
  // the source's length.
  EXPECT_NE(chunkOf(item).find("E 960 80 3c 00\nE 2880 b0 7b 00\n>"), std::string::npos) << chunkOf(item);
}

// At 120 bpm and 960 ticks per quarter note, 0.5 s is 960 ticks.
TEST_F(ItemChunkTest, recordedMidiIsWrittenIntoTheChunkAndReadBackAsTheCopysEvents) {
  MediaItem* item = reaper().addItem(track, 0.0, 2.0, sim::midiSource(2.0));
  auto* source = static_cast<sim::MediaSource*>(reaper().item(item)->takes[0]->source());
  // The chunk stores distances in ticks and bytes in hexadecimal: 0.5 s becomes 960, and the next
  // event at 0.75 s is 0.25 s later, so 480. Note 60 appears as 3c and velocity 100 as 64.
  source->addMidiEvent({0.5, {0x90, 60, 100}});
  source->addMidiEvent({0.75, {0x80, 60, 0}});
  const std::string text = chunkOf(item);
  EXPECT_NE(text.find("E 960 90 3c 64\nE 480 80 3c 00\n"), std::string::npos) << text;

  MediaItem* copy = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(copy, text));
  // Equal text shows that turning seconds into ticks and back loses nothing for these times.
  EXPECT_EQ(chunkOf(copy), text);
  const std::vector<sim::RecordedMidiEvent> events =
      static_cast<sim::MediaSource*>(reaper().item(copy)->takes[0]->source())->midiEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].time, 0.5);
  EXPECT_EQ(events[1].time, 0.75);
  EXPECT_EQ(events[1].bytes[0], 0x80);
}

// As REAPER's: the call fails, and what the buffer holds is no chunk.
TEST_F(ItemChunkTest, aBufferTooSmallFailsTheCall) {
  MediaItem* item = richItem();
  sim::Envelope* volume = reaper().item(item)->takes[0]->envelopes[0].get();
  // Enough points to push the text past the 100000 characters of the small buffer; with the two
  // from richItem the envelope has 10002.
  for (int i = 0; i < 10000; ++i) volume->points.push_back({i * 0.001, 0.5, 0, 0.0, false});
  const std::string whole = chunkOf(item, 4 << 20);
  // Without this check the failure below could go untested, because a shorter chunk would simply
  // fit.
  ASSERT_GT(whole.size(), 100000u);

  std::vector<char> small(100000, '\0');
  EXPECT_FALSE(API(GetSetItemState2)(item, small.data(), static_cast<int>(small.size()), true));
  // The buffer is filled as far as it goes and still terminated: the first 99999 characters of the
  // chunk, then the zero.
  EXPECT_EQ(std::string(small.data()), whole.substr(0, small.size() - 1));

  MediaItem* copy = API(AddMediaItemToTrack)(track);
  ASSERT_TRUE(setChunk(copy, whole));
  EXPECT_EQ(reaper().item(copy)->takes[0]->envelopes[0]->points.size(), 10002u);
}

TEST_F(ItemChunkTest, malformedChunksChangeNothing) {
  MediaItem* item = richItem();
  const std::string before = chunkOf(item);
  // In turn: a block that is never closed, a line outside a block, a block of another type, and a
  // section without a source inside. Three of them carry POSITION 9, so a parser that applied
  // lines while still reading would move the item and show up in the comparison.
  for (const std::string& bad : {std::string("<ITEM\nPOSITION 9\n"), std::string("POSITION 9\n"),
                                 std::string("<TRACK\n>\n"), std::string("<ITEM\nPOSITION 9\n<SOURCE SECTION\nLENGTH 1\n>\n>\n")}) {
    EXPECT_FALSE(setChunk(item, bad)) << bad;
    EXPECT_EQ(chunkOf(item), before) << bad;
  }
}

TEST_F(ItemChunkTest, applyingKeepsHandlesAndUnchangedSources) {
  MediaItem* item = richItem();
  sim::Item& model = *reaper().item(item);
  // These raw pointers are taken before the chunk is applied and compared by address afterwards,
  // to tell objects updated in place from objects replaced.
  sim::Take* take = model.takes[0].get();
  sim::Envelope* volume = take->envelopes[0].get();
  PCM_source* section = take->source();
  PCM_source* midi = model.takes[1]->source();

  std::string text = chunkOf(item);
  // The counts 11 and 10 are the lengths of the searched texts, so exactly those fields are
  // replaced. SOFFS belongs to the take and STARTPOS to its source, while the MIDI take's lines
  // stay as they were.
  text.replace(text.find("SOFFS 0.125"), 11, "SOFFS 0.5");
  text.replace(text.find("STARTPOS 2"), 10, "STARTPOS 3");
  ASSERT_TRUE(setChunk(item, text));

  EXPECT_EQ(model.takes[0].get(), take);
  EXPECT_EQ(take->envelopes[0].get(), volume);
  EXPECT_EQ(take->info.get("D_STARTOFFS"), 0.5);
  // Only the source whose block changed is replaced; the take and envelope around it stay the same
  // objects, so handles already given out remain usable.
  EXPECT_NE(take->source(), section);
  EXPECT_EQ(sim::simulatorSectionSource(take->source())->startOffset(), 3.0);
  EXPECT_EQ(model.takes[1]->source(), midi);
}

// A source a plug-in made, as REAPER sees it: a type and its saved lines,
// optionally handing its state on to a source of REAPER's.
class PluginSource final : public PCM_source {
 public:
  // Takes ownership of inner, which the destructor releases through deleteReaperObject; the caller
  // must have given up its own hold on it.
  PluginSource(std::vector<std::string> lines, PCM_source* inner = nullptr) : lines_(std::move(lines)), inner_(inner) {}
  ~PluginSource() { deleteReaperObject(inner_); }
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
  PCM_source* Duplicate() override { return nullptr; }
  bool IsAvailable() override { return true; }
  const char* GetType() override { return "PLUGINTYPE"; }
  // Differs on purpose from the saved lines, so a chunk writer that used this name would produce a
  // block the test does not expect.
  const char* GetFileName() override { return "not-what-it-saves.wav"; }
  bool SetFileName(const char*) override { return false; }
  int GetNumChannels() override { return 2; }
  double GetSampleRate() override { return 48000.0; }
  double GetLength() override { return 2.0; }
  int PropertiesWindow(HWND) override { return 0; }
  void GetSamples(PCM_source_transfer_t* block) override { block->samples_out = 0; }
  void GetPeakInfo(PCM_source_peaktransfer_t*) override {}
  void SaveState(ProjectStateContext* context) override {
    // The inner source's lines come first and this object's own lines after them, all within the
    // one block named after GetType() of the outer source.
    if (inner_) inner_->SaveState(context);
    // The line is passed as an argument and not as the format, so percent signs in it stay
    // literal. The added number turns "EXTRA" into "EXTRA 1", which shows that the context really
    // formats its arguments.
    for (const std::string& line : lines_) context->AddLine("%s %d", line.c_str(), 1);
  }
  int LoadState(const char*, ProjectStateContext*) override { return -1; }
  void Peaks_Clear(bool) override {}
  int PeaksBuild_Begin() override { return 0; }
  int PeaksBuild_Run() override { return 0; }
  void PeaksBuild_Finish() override {}

 private:
  std::vector<std::string> lines_;
  PCM_source* inner_;
};

// REAPER writes a plug-in's source block from its type and what its
// SaveState writes, nothing of its own: no file name from GetFileName.
TEST_F(ItemChunkTest, aPluginsSourceWritesItsOwnBlock) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::unique_ptr<PCM_source> inner;
    const char* block;
  };
  Case cases[] = {
      {"lines of its own", {"FILE \"/rec/a b.wav\"", "EXTRA"}, nullptr,
       "<SOURCE PLUGINTYPE\nFILE \"/rec/a b.wav\" 1\nEXTRA 1\n>\n"},
      {"nothing", {}, nullptr, "<SOURCE PLUGINTYPE\n>\n"},
      {"REAPER's source's state", {}, sim::audioSource(2.0, "inner.wav"), "<SOURCE PLUGINTYPE\nFILE inner.wav\n>\n"},
  };
  // By reference, because the unique_ptr member makes a Case impossible to copy.
  for (Case& c : cases) {
    // release() hands the inner source over to PluginSource, leaving c.inner empty so that it is
    // not deleted twice; a row without one passes null.
    auto source = std::make_unique<PluginSource>(c.lines, c.inner.release());
    MediaItem* item = reaper().addItem(track, 0.0, 2.0, std::move(source));
    const std::string text = chunkOf(item);
    EXPECT_NE(text.find(c.block), std::string::npos) << c.what << ":\n" << text;
  }
}

TEST_F(ItemChunkTest, aNewMidiItemCoversTheGivenTimesAndNotesTheTempo) {
  // Set before the item is created, because its end in quarter notes is converted to seconds with
  // the project's tempo.
  reaper().project(nullptr)->timeMap.setProjectTempo(90.0);
  const bool inQuarterNotes = true;
  MediaItem* item = API(CreateNewMIDIItemInProj)(track, 0.0, 4.0, &inQuarterNotes);
  ASSERT_NE(item, nullptr);
  // 4 quarter notes at 90 bpm last 4 * 60 / 90, about 2.667 s; taking the 4.0 as seconds would
  // give 4.0 here.
  EXPECT_DOUBLE_EQ(API(GetMediaItemInfo_Value)(item, "D_LENGTH"), 4 * 60.0 / 90.0);
  MediaItem_Take* take = API(GetActiveTake)(item);
  EXPECT_STREQ(API(GetMediaItemTake_Source)(take)->GetType(), "MIDI");
  EXPECT_NE(chunkOf(item).find("IGNTEMPO 0 90 4 4\n"), std::string::npos);
  // Without a track there is nowhere to put the item, so the call answers null.
  EXPECT_EQ(API(CreateNewMIDIItemInProj)(nullptr, 0.0, 1.0, nullptr), nullptr);
}

}  // namespace
