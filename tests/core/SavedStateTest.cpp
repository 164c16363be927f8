// The saved state: what the plug-in writes into the project, how it rebuilds
// the grid from it, older layouts and versions, and damaged states.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "framework/GuidText.h"
#include "platform/win32/Win32Simulation.h"
#include "tests/core/GridTestSupport.h"

namespace gridlark::test {
namespace {

// 40 global parameters and 20 for each cell of an 8 x 8 grid, counting slots, scenes and groups:
// 40 + 20 * (64 + 8 + 8) = 1640.
constexpr int kOlderLayoutParamCount = 1640;

// Saves, takes apart and rebuilds state chunks. The current layout is a 32-bit length, that many
// bytes of JSON, then the parameter values as doubles; the helpers below rely on this order.
class SavedStateTest : public GridTest {
 protected:
  SavedStateTest() {
    // Recorded message boxes live outside the fixture, so those of an earlier test would otherwise
    // be counted here.
    Win32ClearRecords();
    reaper.clearConsole();
  }

  static ByteChunk save(Gridlark& plug) {
    ByteChunk chunk;
    EXPECT_TRUE(plug.SerializeState(chunk));
    return chunk;
  }
  static std::string jsonOf(const ByteChunk& chunk) {
    int32_t length = 0;
    // Get returns the position after what it read, so at is where the text begins. The length is
    // taken at its word, which suits chunks produced by save.
    const int at = chunk.Get(&length, 0);
    return std::string(reinterpret_cast<const char*>(chunk.GetBytes()) + at, static_cast<size_t>(length));
  }
  // The parameter values that follow the JSON.
  static std::vector<double> paramsOf(const ByteChunk& chunk) {
    int32_t length = 0;
    // Skips the length and the text: with 100 bytes of JSON the first double starts at 4 + 100 =
    // 104. Reading goes on until Get no longer returns a positive position.
    int at = chunk.Get(&length, 0) + length;
    std::vector<double> values;
    double value = 0.0;
    while ((at = chunk.Get(&value, at)) > 0) values.push_back(value);
    return values;
  }
  // The counterpart of jsonOf and paramsOf, for states that no instance would write. An empty
  // params list gives a chunk that ends with the JSON.
  static ByteChunk stateOf(const std::string& json, const std::vector<double>& params) {
    ByteChunk chunk;
    chunk.PutStr(json);
    for (double value : params) chunk.Put(value);
    return chunk;
  }
  // Used as a baseline for hand-made states, so that a load changes only the parameters a test has
  // marked.
  static std::vector<double> currentParams(Gridlark& plug) {
    std::vector<double> values;
    for (int i = 0; i < plug.NParams(); ++i) values.push_back(plug.GetParam(i)->Value());
    return values;
  }
  static std::string takeGuidText(MediaItem* item) {
    return vessaloft::guidToStringWithBraces(*static_cast<GUID*>(GetSetMediaItemTakeInfo(GetActiveTake(item), "GUID", nullptr)));
  }
  static std::string trackGuidText(MediaTrack* on) { return vessaloft::guidToStringWithBraces(*GetTrackGUID(on)); }
  // Boxes are told apart by caption, so other messages don't count. The total runs since the last
  // Win32ClearRecords.
  int itemsInUseQuestions() {
    int count = 0;
    for (const Win32MessageBoxRecord& box : Win32RecordedMessageBoxes()) count += box.caption == "Items already in use";
    return count;
  }
  void setParam(Gridlark& plug, int index, double value) { plug.GetParam(index)->Set(value); }

  // A second instance's 4 x 3 grid with two filled slots and two bound
  // groups, saved; the instance is closed again.
  struct Saved {
    ByteChunk chunk;
    MediaItem* first = nullptr;
    MediaItem* second = nullptr;
  };
  // The source instance is destroyed on return and so no longer holds the items. A later load can
  // therefore claim them without asking whether they are in use.
  Saved saveSmallGrid() {
    GridlarkInstance source;
    source->clearGrid();
    source->buildGrid(4, 3);
    // A braced initialiser is evaluated from left to right, so first is always added to the
    // project before second.
    Saved saved{ByteChunk(), addItem(0.0, 2.0, 2.0), addItem(4.0, 2.0, 2.0, keys)};
    source->getSlot(1, 0)->setItem(saved.first);
    source->getSlot(3, 2)->setItem(saved.second);
    source->getSlot(3, 2)->setWasOn(true);
    source->getSlot(3, 2)->setInitialOffset(0.5);
    // Group 1 is left without a track and a name, to cover the unbound case and the default name.
    source->getGroup(0)->setTrack(track);
    source->getGroup(2)->setTrack(keys);
    source->getGroup(2)->setName("Keys and pads");
    source->getScene(1)->setName("Verse");
    // With 2 x 2 cells shown, the view at (2, 1) is the last that fits the 4 x 3 grid: 2 + 2 = 4
    // rows and 1 + 2 = 3 columns.
    source->setDisplayedCounts(2, 2);
    source->scrollTo(2, 1);
    setParam(*source, GlobalParam::SluggishnessTolerance, 300);
    setParam(*source, source->getSlotParamBaseAt(3, 2) + SlotParam::PlayStartTime, 2);
    saved.chunk = save(*source);
    return saved;
  }

  // Initialised after the GridTest base, so reaper and its current project already exist here.
  MediaTrack* keys = reaper.addTrack(reaper.currentProject(), "Keys");
};

TEST_F(SavedStateTest, TheJsonDescribesGridBindingsAndViewInItsOrder) {
  const Saved saved = saveSmallGrid();
  // Only filled slots are listed, 2 of 12. An unbound group has no track key, and initialOffset
  // appears only for the slot that was given one. Default names count from 1 while indexes count
  // from 0. Any change of key order fails the comparison.
  const std::string expected =
      R"({"numRows":4,"numColumns":3,"numDisplayedRows":2,"numDisplayedColumns":2,)"
      R"("numDisplayedRowsFullScreen":8,"numDisplayedColumnsFullScreen":4,"upmostRow":2,"leftmostColumn":1,)"
      R"("slots":[{"row":1,"column":0,"take":")" + takeGuidText(saved.first) + R"(","wasOn":false},)"
      R"({"row":3,"column":2,"take":")" + takeGuidText(saved.second) + R"(","wasOn":true,"initialOffset":0.5}],)"
      R"("scenes":[{"index":0,"name":"Scene 1"},{"index":1,"name":"Verse"},{"index":2,"name":"Scene 3"},)"
      R"({"index":3,"name":"Scene 4"}],)"
      R"("groups":[{"index":0,"name":"Bass","track":")" + trackGuidText(track) + R"("},)"
      R"({"index":1,"name":"Group 2"},{"index":2,"name":"Keys and pads","track":")" + trackGuidText(keys) + R"("}],)"
      R"("activeController":")" + GridlarkTestPeer::activeTemplate(grid()).id + R"(","version":"1.14.1",)"
      R"("toolbarIsEnabled":true,"detailViewIsEnabled":true,"midiControlButtonsAreEnabled":true,)"
      R"("dockingIsEnabled":false})";
  // Each scene and group ends with its own identity, which differs with every
  // instance: read apart from the rest.
  const std::regex identity(R"re(,"id":"([0-9a-f]{16})")re");
  const std::string json = jsonOf(saved.chunk);
  std::set<std::string> identities;
  for (auto match = std::sregex_iterator(json.begin(), json.end(), identity); match != std::sregex_iterator(); ++match) {
    identities.insert((*match)[1].str());
  }
  // A set drops duplicates, so 7 entries for 4 scenes and 3 groups prove that no identity is
  // shared.
  EXPECT_EQ(identities.size(), 4u + 3u);
  EXPECT_EQ(std::regex_replace(json, identity, ""), expected);
  // 100 global parameters and 20 for each of 12 slots, 4 scenes and 3 groups: 100 + 20 * 19 = 480.
  EXPECT_EQ(paramsOf(saved.chunk).size(), static_cast<size_t>(100 + 20 * (12 + 4 + 3)));
}

TEST_F(SavedStateTest, ARoundTripBringsBackGridNamesBindingsItemsAndScroll) {
  const Saved saved = saveSmallGrid();
  // The first run has to come before the load; otherwise items and tracks would only be restored
  // at the next run, and the checks below would find them missing.
  reaper.runMainThread();

  // A successful load returns the position after the state, which is the chunk's size when it
  // starts at 0.
  EXPECT_EQ(grid().UnserializeState(saved.chunk, 0), saved.chunk.Size());

  ASSERT_EQ(grid().getSceneCount(), 4);
  ASSERT_EQ(grid().getGroupCount(), 3);
  EXPECT_EQ(grid().getScene(1)->getDisplayName(), "Verse");
  EXPECT_EQ(grid().getGroup(0)->getTrack(), track);
  EXPECT_EQ(grid().getGroup(1)->getTrack(), nullptr);
  EXPECT_EQ(grid().getGroup(2)->getTrack(), keys);
  EXPECT_EQ(grid().getGroup(2)->getName(), "Keys and pads");
  EXPECT_EQ(grid().getSlot(1, 0)->getItem(), saved.first);
  EXPECT_EQ(grid().getSlot(3, 2)->getItem(), saved.second);
  EXPECT_TRUE(grid().getSlot(3, 2)->getWasOn());
  EXPECT_EQ(grid().getSlot(3, 2)->getInitialOffset(), 0.5);
  EXPECT_EQ(grid().getSlot(0, 0)->getItem(), nullptr);
  EXPECT_EQ(grid().getUpmostRow(), 2);
  EXPECT_EQ(grid().getLeftmostColumn(), 1);
  EXPECT_EQ(grid().getSluggishnessTolerance(), 300);
  EXPECT_EQ(paramValue(grid().getSlotParamBaseAt(3, 2) + SlotParam::PlayStartTime), 2);
  EXPECT_FALSE(grid().isLoadingState());
  EXPECT_EQ(itemsInUseQuestions(), 0);

  const ByteChunk again = save(grid());
  // The texts are compared with their identities in place, so scenes and groups must take theirs
  // from the state rather than get new ones.
  EXPECT_EQ(jsonOf(again), jsonOf(saved.chunk));
  EXPECT_EQ(jsonOf(again).find("dockIsVisible"), std::string::npos);
  std::vector<double> before = paramsOf(saved.chunk), after = paramsOf(again);
  // Each instance keeps its own Instance ID, and the section parameters
  // follow the selected slot's item, not the state.
  for (int index : {GlobalParam::InstanceId, GlobalParam::SelectedSlotSectionStartPos,
                    GlobalParam::SelectedSlotSectionLength})
    before[static_cast<size_t>(index)] = after[static_cast<size_t>(index)] = 0.0;
  // Must stop the test on a mismatch, since the loop below indexes both vectors by the size of
  // one.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << "parameter " << i;
}

// The selected cell and the view are saved apart: whatever the parameters
// select, the saved view comes back, the top left one included.
TEST_F(SavedStateTest, TheSavedScrollPositionSurvivesSaveLoadAndSave) {
  // Both views leave the selected cell (70, 3) out of sight: they show rows 0 to 7 or 5 to 12 and
  // columns 0 to 1 or 1 to 2. A load that scrolled to the selection would be noticed.
  for (const GridPosition view : {GridPosition{0, 0}, GridPosition{5, 1}}) {
    SCOPED_TRACE(std::to_string(view.row) + ", " + std::to_string(view.column));
    GridlarkInstance source;
    source->clearGrid();
    source->buildGrid(80, 4);
    source->setDisplayedCounts(8, 2);
    source->setSelectedCell(source->getSlot(70, 3));
    // Comes after the selection, so that the view being saved is this one, whatever selecting a
    // cell does to it.
    source->scrollTo(view.row, view.column);
    const ByteChunk saved = save(*source);
    reaper.runMainThread();

    grid().UnserializeState(saved, 0);
    // Gives work put off by the load its chance to move the view before it is checked.
    reaper.runMainThread();

    EXPECT_EQ(grid().getUpmostRow(), view.row);
    EXPECT_EQ(grid().getLeftmostColumn(), view.column);
    EXPECT_EQ(jsonOf(save(grid())), jsonOf(saved));
  }
}

TEST_F(SavedStateTest, ViewFlagsComeBackAndTheDockIsDescribedOnlyWithDocking) {
  const std::string json =
      R"({"numRows":1,"numColumns":1,"slots":[],"scenes":[],"groups":[],"version":"1.14.1",)"
      R"("toolbarIsEnabled":false,"detailViewIsEnabled":false,"midiControlButtonsAreEnabled":false,)"
      R"("dockingIsEnabled":true,"dockIsVisible":true})";
  grid().UnserializeState(stateOf(json, currentParams(grid())), 0);

  // The dock key is written because docking is on, but its value is false although the loaded
  // state said true.
  const std::string written = jsonOf(save(grid()));
  EXPECT_NE(written.find(R"("toolbarIsEnabled":false,"detailViewIsEnabled":false,)"
                         R"("midiControlButtonsAreEnabled":false,"dockingIsEnabled":true,"dockIsVisible":false})"),
            std::string::npos)
      << written;
}

TEST_F(SavedStateTest, PressesStoredInTheStateDoNothingWhileItLoads) {
  reaper.runMainThread();
  MediaItem* selected = addItem(4.0, 2.0, 2.0);
  // Without a selected item the fill switches would have nothing to place, and the test would pass
  // even if they fired.
  SetMediaItemSelected(selected, true);
  // Drops the undo steps of the setup, so that a step found later can only come from the load.
  reaper.undo().clear();
  const int slotBlock = grid().getSlotParamBaseAt(0, 0);
  std::vector<double> stored = currentParams(grid());
  for (int index : {slotBlock + SlotParam::Trigger, slotBlock + SlotParam::FillWithSelectedItem,
                    GlobalParam::FillSelectedSlotWithSelectedItem})
    stored[static_cast<size_t>(index)] = 1;

  grid().UnserializeState(
      stateOf(R"({"numRows":8,"numColumns":8,"slots":[],"scenes":[],"groups":[],"version":"1.14.1"})", stored), 0);
  // An action that the load had merely queued would run here.
  reaper.runMainThread();

  EXPECT_EQ(grid().getSlot(0, 0)->getItem(), nullptr);
  EXPECT_EQ(reaper.undo().titles(), std::vector<std::string>{});
  // The switches are back off, so the next press from the host counts.
  EXPECT_EQ(paramValue(slotBlock + SlotParam::Trigger), 0);
  EXPECT_EQ(paramValue(slotBlock + SlotParam::FillWithSelectedItem), 0);
  EXPECT_EQ(paramValue(GlobalParam::FillSelectedSlotWithSelectedItem), 0);
}

// This layout has the parameters first and the JSON last, with no grid size in it. The old cell
// blocks start at 40 and the present ones at 100, so each cell value has to move up by 60.
TEST_F(SavedStateTest, TheOlderLayoutGivesAnEightByEightGridAndShiftsTheCellParameters) {
  // Starting from 2 x 2 shows that the 8 x 8 size comes from the load.
  grid().clearGrid();
  grid().buildGrid(2, 2);
  setParam(grid(), GlobalParam::DefaultLoopFadeTime, 7);
  std::vector<double> stored(kOlderLayoutParamCount, 0.0);
  stored[GlobalParam::DefaultPlayStartTime] = 1;
  // Slots are numbered along the rows: 8 * 2 + 3 = 19, so the block starts at 40 + 20 * 19 = 420.
  const int oldSlotBlock = 40 + 20 * (8 * 2 + 3);  // slot (2, 3)
  stored[oldSlotBlock + SlotParam::PlayStartTime] = 3;
  ByteChunk chunk;
  for (double value : stored) chunk.Put(value);
  chunk.PutStr(R"({"slots":[],"scenes":[{"index":0,"name":"Intro"}],"groups":[]})");

  // The whole chunk counts as read, including the text after the parameters.
  EXPECT_EQ(grid().UnserializeState(chunk, 0), chunk.Size());

  EXPECT_EQ(grid().getSceneCount(), 8);
  EXPECT_EQ(grid().getGroupCount(), 8);
  EXPECT_EQ(grid().getScene(0)->getDisplayName(), "Intro");
  EXPECT_EQ(paramValue(GlobalParam::DefaultPlayStartTime), 1);
  EXPECT_EQ(paramValue(grid().getSlotParamBaseAt(2, 3) + SlotParam::PlayStartTime), 3);
  // Between the old global parameters and the blocks nothing is read.
  EXPECT_EQ(paramValue(GlobalParam::DefaultLoopFadeTime), 7);
  EXPECT_EQ(grid().getSlot(0, 0)->getItem(), nullptr);
}

TEST_F(SavedStateTest, TheParametersOfStatesBefore1_10AreShifted) {
  struct Case {
    const char* version;
    bool shifted;
  };
  // Compared as text, 1.10.0 would sort before 1.9.3 and be shifted by mistake; the parts have to
  // be compared as numbers.
  for (const Case& c : {Case{"1.9.3", true}, Case{"1.14.1", false}, Case{"1.10.0", false}}) {
    SCOPED_TRACE(c.version);
    std::vector<double> stored = currentParams(grid());
    const int marked = grid().getSlotParamBaseAt(0, 0) + SlotParam::PlayStartTime;
    stored[marked] = 2;
    stored[GlobalParam::RecordStopTime] = 2;
    const std::string json = std::string(R"({"numRows":8,"numColumns":8,"slots":[],"scenes":[],"groups":[],"version":")") +
                             c.version + R"("})";

    grid().UnserializeState(stateOf(json, stored), 0);

    // The shift of 60 equals three blocks of 20, so a shifted value turns up at the same parameter
    // three cells further on.
    EXPECT_EQ(paramValue(marked + 60) == 2, c.shifted);
    EXPECT_EQ(paramValue(marked) == 2, !c.shifted);
    // Only older versions have their recording settings reset.
    EXPECT_EQ(paramValue(GlobalParam::RecordStopTime), c.shifted ? 0 : 2);
    // The next round takes its baseline from currentParams, so a mark left at either place would
    // spoil its result.
    setParam(grid(), marked, 0);
    setParam(grid(), marked + 60, 0);
  }
}

TEST_F(SavedStateTest, AStateWithoutVersionTakesAnEighthOfTheFirstMeasureAsTolerance) {
  struct Case {
    double bpm;
    int expectedMs;
  };
  // In 4/4 a measure lasts 4 * 60 / bpm seconds. At 120 that is 2 s, an eighth of which is 250 ms.
  // At 20 it is 12 s, which would give 1500 ms, but the result is capped at 1000.
  for (const Case& c : {Case{120, 250}, Case{60, 500}, Case{240, 125}, Case{20, 1000}}) {
    SCOPED_TRACE(c.bpm);
    // Set before the load, which works out the tolerance from the tempo it finds in the project.
    reaper.project(project())->timeMap.setProjectTempo(c.bpm);
    std::vector<double> stored = currentParams(grid());
    // These stored values differ from the expected ones, so the checks show that the load replaces
    // them when the state has no version.
    stored[GlobalParam::PoolMidiOnWriteMode] = 0;
    stored[GlobalParam::RecordStartTime] = 2;
    stored[GlobalParam::SluggishnessTolerance] = 40;

    grid().UnserializeState(stateOf(R"({"numRows":8,"numColumns":8,"slots":[],"scenes":[],"groups":[]})", stored), 0);

    EXPECT_EQ(paramValue(GlobalParam::SluggishnessTolerance), c.expectedMs);
    EXPECT_EQ(grid().getSluggishnessTolerance(), c.expectedMs);
    EXPECT_EQ(paramValue(GlobalParam::PoolMidiOnWriteMode), 1);
    EXPECT_EQ(paramValue(GlobalParam::RecordStartTime), 0);
    EXPECT_EQ(paramValue(GlobalParam::RecordStopTime), 0);
  }
}

TEST_F(SavedStateTest, AStateThatDoesNotParseChangesNothing) {
  grid().clearGrid();
  grid().buildGrid(4, 3);
  grid().getScene(0)->setName("Kept");
  setParam(grid(), GlobalParam::SluggishnessTolerance, 333);
  ByteChunk truncated;
  // Announces 500 bytes of text but supplies 13, the length of the literal without its closing
  // zero.
  truncated.Put(int32_t{500});
  truncated.PutBytes("{\"numRows\":1}", 13);
  ByteChunk emptyText;
  emptyText.Put(int32_t{0});
  ByteChunk tooShort;
  // Two bytes can't even hold the 32-bit length.
  tooShort.PutBytes("ab", 2);
  // All zeros: had the parameters been applied despite the broken text, the tolerance of 333 would
  // be gone.
  const std::vector<double> params(grid().NParams(), 0.0);
  for (const ByteChunk& chunk : {stateOf("{\"numRows\":1,", params), stateOf("not json at all", params), truncated,
                                 emptyText, tooShort, ByteChunk()}) {
    EXPECT_EQ(grid().UnserializeState(chunk, 0), 0);
    EXPECT_FALSE(grid().isLoadingState());
    EXPECT_EQ(grid().getSceneCount(), 4);
    EXPECT_EQ(grid().getGroupCount(), 3);
    EXPECT_EQ(grid().getScene(0)->getDisplayName(), "Kept");
    EXPECT_EQ(paramValue(GlobalParam::SluggishnessTolerance), 333);
  }
  // The chunk itself is valid here; a negative start position alone makes the load return it
  // unchanged and leave the grid as it was.
  EXPECT_EQ(grid().UnserializeState(save(grid()), -1), -1);
  EXPECT_EQ(grid().getSceneCount(), 4);
}

TEST_F(SavedStateTest, AValueOfTheWrongTypeEndsTheLoadWithAUsableGrid) {
  struct Case {
    const char* json;
    int rows;
    int columns;
    const char* reason;
  };
  // The first five fail on the size itself, so the 4 x 3 grid stays. The last three fail after the
  // size was accepted, so the new grid stands. A missing key counts as a wrong type, as does
  // 1e300, which is a number but fits no integer. The product of 100000 and 100000 would overflow
  // 32 bits.
  const Case cases[] = {
      {R"({"numRows":"8","numColumns":8,"groups":[]})", 4, 3, "wrong type"},
      {R"({"numColumns":8,"groups":[]})", 4, 3, "wrong type"},
      {R"({"numRows":1e300,"numColumns":8,"groups":[]})", 4, 3, "wrong type"},
      {R"({"numRows":-1,"numColumns":8,"groups":[]})", 4, 3, "out of range"},
      {R"({"numRows":100000,"numColumns":100000,"groups":[]})", 4, 3, "out of range"},
      {R"({"numRows":2,"numColumns":2,"slots":[{"row":0,"column":0,"take":5}],"groups":[]})", 2, 2, "wrong type"},
      {R"({"numRows":2,"numColumns":5,"slots":[],"scenes":[]})", 2, 5, "wrong type"},
      {R"({"numRows":3,"numColumns":1,"groups":[{"index":0,"track":false}]})", 3, 1, "wrong type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    grid().clearGrid();
    grid().buildGrid(4, 3);
    // The message looked for below must come from this case, not from the one before.
    reaper.clearConsole();

    EXPECT_EQ(grid().UnserializeState(stateOf(c.json, {}), 0), 0);

    EXPECT_FALSE(grid().isLoadingState());
    EXPECT_EQ(grid().getSceneCount(), c.rows);
    EXPECT_EQ(grid().getGroupCount(), c.columns);
    // An aborted load must still leave parameters that match the grid: 2 x 5 needs 100 + 20 * (10
    // + 2 + 5) = 440.
    EXPECT_EQ(grid().NParams(), GLOBAL_PARAM_COUNT + CELL_PARAM_COUNT * (c.rows * c.columns + c.rows + c.columns));
    EXPECT_NE(reaper.console().find("Gridlark couldn't load its saved state completely"), std::string::npos);
    EXPECT_NE(reaper.console().find(c.reason), std::string::npos) << reaper.console();
  }
  // The instance goes on working: the next state loads.
  grid().UnserializeState(stateOf(R"({"numRows":2,"numColumns":2,"groups":[],"version":"1.14.1"})",
                                  std::vector<double>(GLOBAL_PARAM_COUNT + CELL_PARAM_COUNT * 8, 0.0)),
                          0);
  // The state above carries 8 cell blocks because a 2 x 2 grid has 4 slots, 2 scenes and 2 groups.
  EXPECT_EQ(grid().getSlotCount(), 4);
}

TEST_F(SavedStateTest, ItemsHeldByAnotherInstanceAreQuestionedOncePerLoad) {
  reaper.runMainThread();
  // Stays open during both loads, which is what keeps the items in use.
  GridlarkInstance holder;
  std::vector<MediaItem*> items;
  for (int row = 0; row < 3; ++row) {
    items.push_back(addItem(0.0, 2.0, 2.0));
    holder->getSlot(row, 0)->setItem(items.back());
  }
  const ByteChunk chunk = save(*holder);

  // The load holds the plug-in lock: the question waits for the main thread,
  // where the box may stay open while the audio thread runs on.
  Win32ScriptModalWait(0.1);
  // The answer is scripted ahead of the load, because the box opens inside runMainThread and needs
  // its reply there.
  Win32ScriptMessageBox(IDYES);
  grid().UnserializeState(chunk, 0);
  EXPECT_EQ(itemsInUseQuestions(), 0);
  reaper.runMainThread();
  EXPECT_EQ(itemsInUseQuestions(), 1);
  // Nothing left over means that the scripted wait and answer were both used.
  EXPECT_EQ(Win32PendingScriptCount(), 0);
  EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{});
  for (int row = 0; row < 3; ++row) {
    // After a yes, each slot gets a copy of its own and the holder keeps the originals.
    MediaItem* copy = grid().getSlot(row, 0)->getItem();
    EXPECT_NE(copy, nullptr);
    EXPECT_NE(copy, items[static_cast<size_t>(row)]);
    EXPECT_EQ(holder->getSlot(row, 0)->getItem(), items[static_cast<size_t>(row)]);
  }

  // Resets the count, so that the one question expected below belongs to the second load.
  Win32ClearRecords();
  Win32ScriptMessageBox(IDNO);
  grid().UnserializeState(chunk, 0);
  reaper.runMainThread();
  EXPECT_EQ(itemsInUseQuestions(), 1);
  // Declined, the slots stay empty but still remember their takes.
  const std::string declined = jsonOf(save(grid()));
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(grid().getSlot(row, 0)->getItem(), nullptr);
    EXPECT_NE(declined.find(takeGuidText(items[static_cast<size_t>(row)])), std::string::npos) << declined;
  }
}

// The first slot that names a take holds its item from then on, so the next
// one asks and gets a copy, whether the load restores at once or at the run.
TEST_F(SavedStateTest, ATakeNamedByTwoSlotsGoesToTheFirstAndACopyToTheSecond) {
  for (const bool afterTheFirstRun : {true, false}) {
    SCOPED_TRACE(afterTheFirstRun ? "restored at once" : "restored at the first run");
    Win32ClearRecords();
    MediaItem* item = addItem(0.0, 2.0, 2.0);
    ByteChunk chunk;
    {
      // Closed at the end of this block, so the only holder the second slot can run into is the
      // first slot of the target itself.
      GridlarkInstance source;
      source->getSlot(0, 0)->setItem(item);
      source->getSlot(1, 0)->setItem(item);
      chunk = save(*source);
    }
    // A new instance for each pass, since one that has already run could not show the delayed
    // restore.
    GridlarkInstance target;
    if (afterTheFirstRun) reaper.runMainThread();
    Win32ScriptMessageBox(IDYES);
    target->UnserializeState(chunk, 0);
    // Needed in both passes: for the question alone when the load restored at once, otherwise for
    // the restore as well.
    reaper.runMainThread();

    EXPECT_EQ(target->getSlot(0, 0)->getItem(), item);
    MediaItem* copy = target->getSlot(1, 0)->getItem();
    EXPECT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(itemsInUseQuestions(), 1);
  }
}

TEST_F(SavedStateTest, AProjectOpenedBeforeTheFirstRunIsRestoredAtThatRun) {
  const Saved saved = saveSmallGrid();
  // The precondition of the whole test: had the first run already happened, the load would restore
  // at once and nothing would be waiting.
  ASSERT_FALSE(grid().hasControlSurfaceRun());

  grid().UnserializeState(saved.chunk, 0);

  // The load has returned, yet items and tracks are still unresolved.
  EXPECT_EQ(grid().getSlot(1, 0)->getItem(), nullptr);
  EXPECT_EQ(grid().getGroup(0)->getTrack(), nullptr);
  // What waits to be restored is not lost by a save in between.
  EXPECT_EQ(jsonOf(save(grid())), jsonOf(saved.chunk));

  reaper.runMainThread();

  EXPECT_EQ(grid().getSlot(1, 0)->getItem(), saved.first);
  EXPECT_EQ(grid().getSlot(3, 2)->getItem(), saved.second);
  EXPECT_EQ(grid().getGroup(0)->getTrack(), track);
  EXPECT_EQ(grid().getGroup(2)->getTrack(), keys);
  EXPECT_EQ(itemsInUseQuestions(), 0);
}

}  // namespace
}  // namespace gridlark::test
