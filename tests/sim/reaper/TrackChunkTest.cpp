/*
 * Tests track state chunks, the text form in which REAPER reads and writes a track with its FX,
 * items and takes. The usual path is to render a track to text, edit or damage the text, set it
 * again, then compare the new rendering and the plug-in instances with those from before. Two
 * rules run through the tests: FX instances are matched by FXID and survive, while items are built
 * anew. A second fixture adds media files and loads track blocks stored in the source tree, to
 * show that lines and fields the simulator does not model are kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/reaper/ChunkComparison.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/WaveFile.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

// Offset that turns an FX index into one of the input chain, where the first plug-in is kInput +
// 0.
constexpr int kInput = 0x1000000;

class TrackChunkTest : public ReaperTest {
 protected:
  // Shared by the tests here and in the derived fixture. The space in the name matters, since it
  // makes the chunk quote it.
  MediaTrack* track_ = reaper().addTrack(nullptr, "Lead Vocal");

  // Renders through the API as a plug-in would. A chunk that does not fit the buffer with its
  // terminator fails the expectation; larger tracks use chunkWithRoom.
  std::string chunk(MediaTrack* track) {
    std::vector<char> buffer(100000);
    EXPECT_TRUE(API(GetTrackStateChunk)(track, buffer.data(), static_cast<int>(buffer.size()), false));
    return buffer.data();
  }

  bool setChunk(MediaTrack* track, const std::string& text) {
    return API(SetTrackStateChunk)(track, text.c_str(), true);
  }

  // Without the FX entry (from its "BYPASS" line to the end of its "WAK"
  // line) of the first VST block naming the file, as the main plug-in cuts a
  // worker out of a chain.
  static std::string withoutFxEntry(const std::string& text, const std::string& fileName) {
    // The file name is looked for in the header line of each VST block alone, up to the next line
    // break, so the same text further down in an entry does not match. A block naming the file
    // must exist.
    size_t at = text.find("\n<VST ");
    while (at != std::string::npos &&
           text.substr(at, text.find('\n', at + 1) - at).find(fileName) == std::string::npos) {
      at = text.find("\n<VST ", at + 1);
    }
    // BYPASS stands before the block, so the search runs backwards from it. The + 1 leaves the
    // line break with the text that is kept.
    const size_t start = text.rfind("\nBYPASS ", at) + 1;
    const size_t wak = text.find("\nWAK 0", at) + 1;
    // Up to and including the line break of the WAK line, so that the next entry or the chain's
    // ">" follows without a gap.
    const size_t end = text.find('\n', wak) + 1;
    return text.substr(0, start) + text.substr(end);
  }

  // Takes a kInput index as well. The FX must exist, because the pointer is dereferenced
  // unchecked.
  std::string guidOf(MediaTrack* track, int fx) { return sim::guidText(*API(TrackFX_GetFXGUID)(track, fx)); }
};

TEST_F(TrackChunkTest, a_track_renders_its_name_id_and_both_chains_as_reaper_writes_them) {
  reaper().addFx(track_, "SimFixturePlug");
  reaper().addFx(track_, "OtherFixture", true);
  reaper().setParamAutomated(track_, 0, 1, true);
  API(TrackFX_SetEnabled)(track_, 0, false);

  const std::string text = chunk(track_);
  // Searching backwards from position 0 can only match at the very start, so this tests that the
  // chunk begins with the line.
  EXPECT_EQ(text.rfind("<TRACK " + sim::guidText(*API(GetTrackGUID)(track_)) + "\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nNAME \"Lead Vocal\"\n"), std::string::npos);
  EXPECT_NE(text.find("\nTRACKID " + sim::guidText(*API(GetTrackGUID)(track_)) + "\n"), std::string::npos);

  const size_t chain = text.find("\n<FXCHAIN\n");
  const size_t inputChain = text.find("\n<FXCHAIN_REC\n");
  ASSERT_NE(chain, std::string::npos);
  ASSERT_NE(inputChain, std::string::npos);
  EXPECT_LT(chain, inputChain);
  // Both lines are searched as one string, which also proves that BYPASS comes directly before its
  // block. The leading 1 is the bypass set above.
  EXPECT_NE(text.find("\nBYPASS 1 0 0\n<VST \"VST: Sim Fixture (Gridlark Tests)\" SimFixturePlug.so 0 "),
            std::string::npos);
  EXPECT_NE(text.find("\nFXID " + guidOf(track_, 0) + "\n"), std::string::npos);
  // The number is the index of the parameter automated above.
  EXPECT_NE(text.find("\n<PARMENV 1 "), std::string::npos);
  EXPECT_NE(text.find("\nFXID " + guidOf(track_, kInput) + "\n"), std::string::npos);
  // Searched from the input chain on, so a plug-in written into the normal chain would not count.
  EXPECT_NE(text.find(" OtherFixture.so 0 ", inputChain), std::string::npos);
  // The last FX entry, then one ">" for its chain and one for the track: with no items, nothing
  // follows the input chain.
  EXPECT_NE(text.find("\nWAK 0 0\n>\n>\n"), std::string::npos);
}

TEST_F(TrackChunkTest, setting_a_chunk_keeps_instances_by_fxid_in_the_new_order_and_closes_removed_ones) {
  // The first and third come from the same file, so matching by file or by position would confuse
  // them; the FXID alone tells which one is left.
  reaper().addFx(track_, "SimFixturePlug");
  reaper().addFx(track_, "OtherFixture");
  reaper().addFx(track_, "SimFixturePlug");
  sim::Plugin* other = reaper().fxPlugin(track_, 1);
  sim::Plugin* last = reaper().fxPlugin(track_, 2);
  const std::string lastGuid = guidOf(track_, 2);

  // The first plug-in cut out, as the main plug-in removes a worker.
  const std::string edited = withoutFxEntry(chunk(track_), "SimFixturePlug.so");
  ASSERT_TRUE(setChunk(track_, edited));

  // Counted by the fixture's host observer: one plug-in closes. Closing all three and making two
  // new ones would count three.
  EXPECT_EQ(closedInstances(), 1);
  ASSERT_EQ(API(TrackFX_GetCount)(track_), 2);
  EXPECT_EQ(reaper().fxPlugin(track_, 0), other);
  EXPECT_EQ(reaper().fxPlugin(track_, 1), last);
  EXPECT_EQ(guidOf(track_, 1), lastGuid);
  // The text that was set comes back unchanged, ids included.
  EXPECT_EQ(chunk(track_), edited);
}

TEST_F(TrackChunkTest, an_fx_moved_into_the_input_chain_keeps_its_instance) {
  reaper().addFx(track_, "SimFixturePlug");
  sim::Plugin* plugin = reaper().fxPlugin(track_, 0);
  std::string text = chunk(track_);
  // The 9 characters are "<FXCHAIN" and its line break, which keeps the search from matching a
  // longer block name.
  text.replace(text.find("<FXCHAIN\n"), 9, "<FXCHAIN_REC\n");
  ASSERT_TRUE(setChunk(track_, text));
  // The count covers the normal chain alone, so the moved plug-in is found under its input index.
  EXPECT_EQ(API(TrackFX_GetCount)(track_), 0);
  EXPECT_EQ(reaper().fxPlugin(track_, kInput), plugin);
  EXPECT_EQ(closedInstances(), 0);
}

TEST_F(TrackChunkTest, a_chunk_copied_to_another_track_makes_new_instances_with_the_same_state) {
  reaper().addFx(track_, "SimFixturePlug");
  API(TrackFX_SetParamNormalized)(track_, 0, 0, 0.75);
  MediaTrack* copy = reaper().addTrack(nullptr, "Copy");

  ASSERT_TRUE(setChunk(copy, chunk(track_)));
  ASSERT_EQ(API(TrackFX_GetCount)(copy), 1);
  EXPECT_NE(reaper().fxPlugin(copy, 0), reaper().fxPlugin(track_, 0));
  // The chunk carries the original's FXID, but that instance lives on another track. The copy must
  // get an id of its own, or two FX would answer to one.
  EXPECT_NE(guidOf(copy, 0), guidOf(track_, 0));
  // The fixture keeps its parameters outside its chunk; its chunk is what travels.
  EXPECT_EQ(reaper().fxPlugin(copy, 0)->getChunk(true), reaper().fxPlugin(track_, 0)->getChunk(true));
  char name[32];
  API(GetTrackName)(copy, name, sizeof name);
  // The copied chunk brings its name along and replaces "Copy".
  EXPECT_STREQ(name, "Lead Vocal");
}

TEST_F(TrackChunkTest, the_state_in_a_chunk_reaches_a_kept_instance_when_it_differs) {
  // "vstfullstate" bit 0x80 chooses the bank over the current program.
  const struct {
    int fullState;
    bool preset;
    std::vector<uint8_t> saved;
  } cases[] = {{0, true, {'p', 'r', 'o', 'g'}}, {0x80, false, {'b', 'a', 'n', 'k', '!'}}};
  reaper().addFx(track_, "SimFixturePlug");
  sim::Plugin* plugin = reaper().fxPlugin(track_, 0);
  for (const auto& c : cases) {
    // Set before rendering, because it decides which of the two states the chunk holds.
    reaper().configVars().setValue<int>("vstfullstate", c.fullState);
    const std::string saved = chunk(track_);
    // Makes the live state differ from the saved one, so the old bytes can only return by way of
    // the chunk. Each case changes the kind of state it then checks.
    plugin->setChunk({'c', 'h', 'a', 'n', 'g', 'e', 'd'}, c.preset);

    ASSERT_TRUE(setChunk(track_, saved));
    // The state is loaded into the existing instance; making a new one would bring back the bytes
    // too, but under another pointer.
    EXPECT_EQ(reaper().fxPlugin(track_, 0), plugin);
    EXPECT_EQ(plugin->getChunk(c.preset), c.saved) << c.fullState;
  }
}

TEST_F(TrackChunkTest, unknown_lines_are_kept_and_known_ones_reach_the_track) {
  std::string text = chunk(track_);
  // Adds a known line and an unknown block of several lines in one go. The 17 is the length of the
  // NAME line being replaced.
  text.replace(text.find("NAME \"Lead Vocal\""), 17, "NAME Bass\nAUTO_RECARM 1\n<EXTRA x\nline\n>");
  text.replace(text.find("REC 0 0"), 7, "REC 1 0");
  ASSERT_TRUE(setChunk(track_, text));

  EXPECT_EQ(API(GetMediaTrackInfo_Value)(track_, "I_RECARM"), 1.0);
  EXPECT_EQ(API(GetMediaTrackInfo_Value)(track_, "B_AUTO_RECARM"), 1.0);
  const std::string back = chunk(track_);
  // A name of one word comes back without quotes, unlike "Lead Vocal".
  EXPECT_NE(back.find("\nNAME Bass\n"), std::string::npos);
  EXPECT_NE(back.find("\nAUTO_RECARM 1\n"), std::string::npos);
  EXPECT_NE(back.find("\n<EXTRA x\nline\n>\n"), std::string::npos);

  std::string without = back;
  // A missing line has to reset the value to 0, not leave the former one in place.
  without.erase(without.find("AUTO_RECARM 1\n"), 14);
  ASSERT_TRUE(setChunk(track_, without));
  EXPECT_EQ(API(GetMediaTrackInfo_Value)(track_, "B_AUTO_RECARM"), 0.0) << "written only when set";
}

// Every item, takes and sources included, is part of the track's chunk; set
// again, even unchanged, the chunk gives the track new items: new handles,
// the same GUIDs, the same state.
TEST_F(TrackChunkTest, the_chunk_holds_the_items_and_setting_it_makes_them_anew) {
  reaper().addFx(track_, "SimFixturePlug");
  // Added in reverse order of time, so that the order in the chunk shows it is sorted by position.
  MediaItem* late = reaper().addItem(track_, 4.0, 2.0, sim::audioSource(2.0, "late.wav"));
  MediaItem* early = reaper().addItem(track_, 1.0, 1.0, sim::midiSource(1.0));
  reaper().addTake(early, sim::sectionSource(sim::audioSource(8.0, "loop.wav"), 2.0, 1.0));
  sim::Plugin* plugin = reaper().fxPlugin(track_, 0);
  // Copied out now, because setting the chunk destroys these items and their handles must not be
  // looked up afterwards.
  const GUID earlyGuid = reaper().item(early)->guid;
  const GUID sectionTakeGuid = reaper().item(early)->takes[1]->guid;
  const std::string text = chunk(track_);
  const size_t chain = text.find("\n<FXCHAIN\n");
  const size_t first = text.find("\n<ITEM\nPOSITION 1\n");
  const size_t second = text.find("\n<ITEM\nPOSITION 4\n");
  ASSERT_NE(first, std::string::npos) << text;
  // Items are written after the FX chain, in order of position: 1 before 4.
  EXPECT_LT(chain, first);
  EXPECT_LT(first, second);
  EXPECT_NE(text.find("\nIGUID " + sim::guidText(earlyGuid) + "\n"), std::string::npos);

  ASSERT_TRUE(setChunk(track_, text));
  // ValidatePtr looks the handle up instead of following it, so it can be asked about an item that
  // is gone.
  EXPECT_FALSE(API(ValidatePtr)(early, "MediaItem*"));
  EXPECT_FALSE(API(ValidatePtr)(late, "MediaItem*"));
  ASSERT_EQ(API(CountTrackMediaItems)(track_), 2);
  MediaItem* remade = API(GetTrackMediaItem)(track_, 0);
  EXPECT_NE(remade, early);
  EXPECT_TRUE(sim::sameGuid(reaper().item(remade)->guid, earlyGuid));
  MediaItem_Take* section = API(GetMediaItemTakeByGUID)(nullptr, &sectionTakeGuid);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(API(GetMediaItemTake_Item)(section), remade);
  // The added section is the active take before the chunk is taken, and that choice has to survive
  // the rebuild.
  EXPECT_EQ(API(GetActiveTake)(remade), section);
  EXPECT_STREQ(API(GetMediaItemTake_Source)(section)->GetType(), "SECTION");
  // Unlike the items, the plug-in keeps its instance.
  EXPECT_EQ(reaper().fxPlugin(track_, 0), plugin);
  EXPECT_EQ(chunk(track_), text);

  // A chunk without items leaves the track without them, as REAPER's does.
  std::string bare = text.substr(0, first + 1) + ">\n";
  // The text is cut in front of the first item and closed with the track's own ">", so the FX
  // chain before it stays complete.
  ASSERT_TRUE(setChunk(track_, bare));
  EXPECT_EQ(API(CountTrackMediaItems)(track_), 0);
}

TEST_F(TrackChunkTest, bad_chunks_are_refused_and_change_nothing) {
  reaper().addFx(track_, "SimFixturePlug");
  MediaItem* item = reaper().addItem(track_, 1.0, 1.0, sim::midiSource(1.0));
  sim::Plugin* plugin = reaper().fxPlugin(track_, 0);
  const std::string good = chunk(track_);
  std::string badItem = good;
  // Inserted before the track's closing ">" and its line break. The blocks balance, so it is the
  // content that must be refused: a SECTION source with no source inside it.
  badItem.insert(badItem.size() - 2, "<ITEM\nPOSITION 1\n<SOURCE SECTION\nLENGTH 1\n>\n>\n");
  // In order: nothing at all, a block that is no track, a track without its closing line, and the
  // bad item.
  const std::string cases[] = {"", "<ITEM\n>\n", good.substr(0, good.size() - 2), badItem};
  for (const std::string& bad : cases) {
    std::string error;
    // Calls the simulator directly, since the API function returns no error text.
    EXPECT_FALSE(reaper().setTrackChunk(track_, bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // The bad item comes after parts that are fine, so a loader that applied lines while reading
  // would already have changed the track by the time it failed.
  EXPECT_EQ(chunk(track_), good);
  EXPECT_EQ(reaper().fxPlugin(track_, 0), plugin);
  EXPECT_NE(reaper().item(item), nullptr);
}

// As REAPER's: the call fails, and what the buffer holds is no chunk.
TEST_F(TrackChunkTest, a_buffer_too_small_gives_false_and_leaves_a_cut_chunk_behind) {
  reaper().addFx(track_, "SimFixturePlug");
  const std::string whole = chunk(track_);
  std::vector<char> buffer(whole.size(), 'x');  // one byte short of the terminator
  EXPECT_FALSE(API(GetTrackStateChunk)(track_, buffer.data(), static_cast<int>(buffer.size()), false));
  // The cut text still ends in a terminator, which takes the place of the last character.
  EXPECT_EQ(std::string(buffer.data()), whole.substr(0, whole.size() - 1));

  buffer.assign(whole.size() + 1, '\0');
  // An empty buffer asks this function to read the chunk, while one holding text sets it, so the
  // buffer is zeroed before each read. The size given here leaves no room for the terminator.
  EXPECT_FALSE(API(GetSetTrackState2)(track_, buffer.data(), static_cast<int>(whole.size()), true));
  // What the failed call left would be set as the chunk by the next call.
  buffer.assign(whole.size() + 1, '\0');
  EXPECT_TRUE(API(GetSetTrackState2)(track_, buffer.data(), static_cast<int>(whole.size() + 1), true));
  EXPECT_EQ(std::string(buffer.data()), whole);
}

TEST_F(TrackChunkTest, get_set_track_state_2_sets_a_chunk_given_as_text) {
  std::string text = chunk(track_);
  text.replace(text.find("NAME \"Lead Vocal\""), 17, "NAME Renamed");
  // The size is 0 and the call still succeeds: when setting, the text's terminator marks its end.
  EXPECT_TRUE(API(GetSetTrackState2)(track_, text.data(), 0, false));
  char name[32];
  API(GetTrackName)(track_, name, sizeof name);
  EXPECT_STREQ(name, "Renamed");
}

}  // namespace

// Track blocks in the forms real projects hold (REAPER 4 to 7): every line
// and field comes back in its place, FX the simulator has no plug-in for
// stay offline in the chain, and media it cannot read is offline and named
// on the console.
class RealProjectChunkTest : public TrackChunkTest {
 protected:
  // Creates the media before a test loads a chunk, since sources are resolved on loading. Two
  // files are real WAVs of 4 s; loop.mp3 exists but holds just three characters, which gives a
  // file that is found and cannot be read.
  RealProjectChunkTest() {
    const std::filesystem::path audio = std::filesystem::path(reaper().folders().projectFolder()) / "audio";
    std::filesystem::create_directories(audio);
    sim::writeWaveFile((audio / "takes.wav").string(), 4.0, 48000.0, 2);
    sim::writeWaveFile((audio / "beat.wav").string(), 4.0, 48000.0, 2);
    std::ofstream((std::filesystem::path(reaper().folders().projectFolder()) / "loop.mp3").string()) << "ID3";
  }

  // A file that cannot be opened gives an empty text and no error, which is why the first test
  // checks for that before using it.
  static std::string fixture(const std::string& name) {
    std::ifstream in(std::string(GRIDLARK_SOURCE_DIR) + "/tests/scenarios/reaper-project/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Like chunk, with a buffer of 1 MiB (1 << 20 bytes) for the long blocks stored in the source
  // tree.
  std::string chunkWithRoom(MediaTrack* track) {
    std::vector<char> buffer(1 << 20);
    EXPECT_TRUE(API(GetTrackStateChunk)(track, buffer.data(), static_cast<int>(buffer.size()), false));
    return buffer.data();
  }
};

TEST_F(RealProjectChunkTest, every_line_and_field_comes_back_in_its_place) {
  // Both files go onto the same track, so the second also has to replace all that the first one
  // left.
  for (const char* name : {"real-forms.track", "older-forms.track"}) {
    SCOPED_TRACE(name);
    const std::string given = fixture(name);
    ASSERT_FALSE(given.empty());
    std::string error;
    ASSERT_TRUE(reaper().setTrackChunk(track_, given, &error)) << error;
    const std::string written = chunkWithRoom(track_);
    // Compares what was given with what was written; an empty result means no line went missing.
    // The first lost line is enough for the message.
    const std::vector<std::string> lost = sim::chunkLinesLost(given, written);
    EXPECT_TRUE(lost.empty()) << "lost: " << (lost.empty() ? "" : lost.front()) << "\nwritten:\n" << written;
    // Written back as REAPER writes it: the same text a second time.
    ASSERT_TRUE(setChunk(track_, written));
    EXPECT_EQ(chunkWithRoom(track_), written);
  }
}

TEST_F(RealProjectChunkTest, fx_without_a_plug_in_are_offline_and_media_it_cannot_read_is_named) {
  ASSERT_TRUE(setChunk(track_, fixture("real-forms.track")));
  ASSERT_EQ(API(TrackFX_GetCount)(track_), 5);
  for (int fx = 0; fx < 5; ++fx) {
    // The entry stays in the chain and keeps its index, but there is no instance behind it: code
    // that walks a chain must expect null.
    EXPECT_EQ(reaper().fxPlugin(track_, fx), nullptr);
    EXPECT_TRUE(reaper().fx(track_, fx)->offline);
  }
  EXPECT_FALSE(API(TrackFX_GetEnabled)(track_, 4));
  EXPECT_EQ(API(CountTrackMediaItems)(track_), 5);
  // Goes from item to active take to source with no null checks, so it suits items whose active
  // take has a source.
  const auto sourceOf = [&](int index) {
    return API(GetMediaItemTake_Source)(API(GetActiveTake)(API(GetTrackMediaItem)(track_, index)));
  };
  EXPECT_TRUE(sourceOf(0)->IsAvailable());
  EXPECT_EQ(sourceOf(0)->GetLength(), 4.0);
  // The start offset belongs to the take, so the source above still reports the full 4 s of its
  // file.
  EXPECT_EQ(API(GetMediaItemTakeInfo_Value)(API(GetActiveTake)(API(GetTrackMediaItem)(track_, 0)), "D_STARTOFFS"), 2.0);
  EXPECT_EQ(sourceOf(1)->GetLength(), 2.0);
  for (int offline : {3, 4}) {
    EXPECT_FALSE(sourceOf(offline)->IsAvailable());
    // The item's length comes from the chunk and not from the media, so it holds even though the
    // source is offline.
    EXPECT_EQ(API(GetMediaItemInfo_Value)(API(GetTrackMediaItem)(track_, offline), "D_LENGTH"), 2.0);
  }
  // Two different reasons: one file exists in the wrong format, the other was never created. The
  // missing one is named with the backslash path that the project holds.
  EXPECT_NE(reaper().console().find("\"loop.mp3\" is not a WAV file"), std::string::npos) << reaper().console();
  EXPECT_NE(reaper().console().find("\"audio\\gone.wav\" is not found"), std::string::npos) << reaper().console();
  // Media that was read must not be reported.
  EXPECT_EQ(reaper().console().find("takes.wav"), std::string::npos) << reaper().console();
}

// The lines of a plug-in's entry that the simulator does not write itself
// (a preset name, a floating window's place, envelopes with their points,
// fields a newer REAPER added) stay where they stood; the plug-in's state and
// bypass are written from the instance.
TEST_F(TrackChunkTest, lines_of_a_loaded_plug_ins_entry_come_back_in_their_place) {
  reaper().addFx(track_, "SimFixturePlug");
  std::string given = chunk(track_);
  // Stops when the pattern is not there, since replacing at npos would throw. ASSERT needs a
  // lambda without a result and leaves just the lambda, not the test.
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = given.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    given.replace(at, from.size(), to);
  };
  // These edits append a field to a known line or add whole lines between known ones, the two ways
  // in which an entry can hold more than the simulator models.
  replace("BYPASS 0 0 0\n", "BYPASS 0 0 0 7\n");
  replace(" \"\"\n", "<56535446-6978-7475-7265-506c75670000> \"\" 3\n");
  replace("\n>\nFLOATPOS 0 0 0 0\n", "\n>\nPRESETNAME \"Warm pad\"\nFLOATPOS 120 80 600 400\n");
  replace("WAK 0 0\n",
          "<PROGRAMENV 2 0\nPARAMBASE 0\n>\n<PARMENV 1 0 1 0.5\nACT 1 -1\nPT 0 0.25 0\nPT 4 0.75 0 0 1\n>\n"
          "WAK 0 0 1\n");
  std::string error;
  ASSERT_TRUE(reaper().setTrackChunk(track_, given, &error)) << error;
  // The entry must still resolve to a live plug-in; an offline one could pass the comparison just
  // by repeating its text.
  ASSERT_NE(reaper().fxPlugin(track_, 0), nullptr);

  const std::string written = chunk(track_);
  const std::vector<std::string> lost = sim::chunkLinesLost(given, written);
  EXPECT_TRUE(lost.empty()) << "lost: " << (lost.empty() ? "" : lost.front()) << "\nwritten:\n" << written;
  // Both points in one string, so their order and their differing numbers of fields are checked
  // together.
  EXPECT_NE(written.find("PT 0 0.25 0\nPT 4 0.75 0 0 1\n"), std::string::npos) << written;

  // Bypassed and moved by the model; the other lines stay.
  API(TrackFX_SetEnabled)(track_, 0, false);
  const std::string bypassed = chunk(track_);
  // The first field is now written from the instance, while the 7 added at the end stays.
  EXPECT_NE(bypassed.find("\nBYPASS 1 0 0 7\n"), std::string::npos) << bypassed;
  EXPECT_NE(bypassed.find("\nPRESETNAME \"Warm pad\"\nFLOATPOS 120 80 600 400\n"), std::string::npos) << bypassed;
  // The mixture of written and kept lines has to load again and give the same text.
  ASSERT_TRUE(setChunk(track_, bypassed));
  EXPECT_EQ(chunk(track_), bypassed);
}

// An FX without plug-in is named by its kind, as REAPER names it.
TEST_F(RealProjectChunkTest, fx_without_a_plug_in_are_named_by_their_kind) {
  ASSERT_TRUE(setChunk(track_, fixture("real-forms.track")));
  const struct {
    const char* name;
    int index;
  } names[] = {
      {"JS: loser/3BandEQ", 0},
      {"VST3: Spectral Gate (Imaginary Audio)", 1},
      {"Spectral Gate (Imaginary Audio)", 1},
      {"AU: AUDelay (Apple)", 2},
      {"CLAP: Wavetable Lab (Open Synths)", 3},
      {"VSTi: Ghost Organ (Nobody)", 4},
      {"VST: VST3: Spectral Gate (Imaginary Audio)", -1},
      {"VST: loser/3BandEQ", -1},
  };
  // With 0 as the last argument the call looks up and adds nothing: it gives the index, or -1. A
  // name matches bare or with the prefix of its own kind, so "VST:" before a JS effect or before a
  // full VST3 name finds nothing.
  for (const auto& n : names) EXPECT_EQ(API(TrackFX_AddByName)(track_, n.name, false, 0), n.index) << n.name;
}

// What a plug-in changes is written; what it does not stays as it came.
TEST_F(RealProjectChunkTest, a_changed_value_is_written_and_its_other_fields_stay) {
  ASSERT_TRUE(setChunk(track_, fixture("real-forms.track")));
  MediaItem* first = API(GetTrackMediaItem)(track_, 0);
  API(SetMediaItemInfo_Value)(first, "D_POSITION", 16.0);
  // The shape is the first field of the FADEIN line. The fields behind it must come out as the
  // file had them, so the line is patched, not rebuilt from known values.
  API(SetMediaItemInfo_Value)(first, "C_FADEINSHAPE", 2.0);
  const std::string written = chunkWithRoom(track_);
  // Whole numbers are written without a decimal part.
  EXPECT_NE(written.find("POSITION 16\n"), std::string::npos);
  EXPECT_NE(written.find("FADEIN 2 0.01 0 1 0 0 0 0 0 0 0 0 0\n"), std::string::npos) << written;
  // This line and the next were not touched by the two calls and must read as in the file, even
  // though the item around them was edited.
  EXPECT_NE(written.find("TAKECOLOR 16777471 B\n"), std::string::npos);
  EXPECT_NE(written.find("SM 0 1 + 1 2.25 + 2 3\n"), std::string::npos);
}
