// Parameter changes as a host sends them, through the effect record, reaching
// the main plug-in's model: presses and their debounce, the global settings,
// and the parameters of the cells' blocks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/SteadyClock.h"
#include "platform/win32/win32.h"
#include "tests/core/GridTestSupport.h"

namespace gridlark::test {
namespace {

// Nanoseconds in a millisecond, the unit of steadyClockNs.
constexpr int64_t kMs = 1'000'000;

// The host side of the effect record: automation and generic editors.
class HostWrites : public GridTest {
 protected:
  // A plain value, normalised as the host would send it.
  void hostSets(int index, double value) {
    // The write goes through the effect's own callback, as from a host, and not straight to the
    // model. The callback takes a normalised float, so a large value such as 0x903C has to survive
    // the conversion there and back.
    AEffect* effect = plug.effect();
    effect->setParameter(effect, index, static_cast<float>(grid().GetParam(index)->GetNormalized(value)));
  }
  // The parameter's last recorded change happened `ms` ago.
  void age(int index, int64_t ms) { grid().getParamTriggerState(index)->lastChangeTime = steadyClockNs() - ms * kMs; }

  // The clock stands still unless a test moves it, so intervals are exact.
  struct StoppedClock {
    // The manual clock starts from the current tick count, so time does not jump when it takes
    // over. The destructor restores the real clock for the tests that follow in the same process.
    StoppedClock() { Win32UseManualClock(GetTickCount()); }
    ~StoppedClock() { Win32UseRealClock(); }
  } clock;
  // Slots are numbered from 1; 0 means that no slot has been selected.
  int selectedSlotNumber() { return static_cast<int>(paramValue(GlobalParam::SelectedSlot)); }
};

// Once REAPER has run the control surface, the plug-in is ready.
class HostAutomation : public HostWrites {
 protected:
  // Guarded switches ignore writes until this run has happened. Tests of the state before it
  // derive from HostWrites directly.
  void SetUp() override { reaper.runMainThread(); }
};

// --------------------------------------------------------- press detection

struct Write {
  double value;
  // 0 leaves the recorded time of the last change as it is.
  int64_t msSinceLast;
};

struct PressCase {
  const char* name;
  std::vector<Write> writes;
  // Also the slot number expected at the end, because the selection starts at 0 and each press
  // moves it by one.
  int presses;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressDetection : public HostAutomation, public ::testing::WithParamInterface<PressCase> {};

// "Go to next slot" moves the selection by one slot per press, which the
// "Selected slot" parameter shows.
TEST_P(PressDetection, CountsPressesOfASwitchParameter) {
  const int index = GlobalParam::GoToNextSlot;
  for (const Write& write : GetParam().writes) {
    // The interval has to be set before the write, since the debounce judges it when the value
    // arrives.
    if (write.msSinceLast > 0) age(index, write.msSinceLast);
    hostSets(index, write.value);
  }
  EXPECT_EQ(selectedSlotNumber(), GetParam().presses);
}

// A repeated 1 is a press only when enough time has passed: 20 and 80 ms are too short, 150 ms is
// enough. A change across one half needs no interval, so 1, 0, 1, 0, 1 with no time between gives
// three presses. Exactly 0.5 is already on: 0.5 presses, 0.49 releases and 0.51 presses again,
// which makes two.
INSTANTIATE_TEST_SUITE_P(
    HostWrites, PressDetection,
    ::testing::Values(PressCase{"RepeatsWithin50msPressOnce", {{1, 0}, {1, 20}, {1, 20}}, 1},
                      PressCase{"RepeatsMoreThan101msApartPressEachTime", {{1, 0}, {1, 150}, {1, 150}}, 3},
                      PressCase{"ARepeatAfter80msIsNoPress", {{1, 0}, {1, 80}}, 1},
                      PressCase{"EveryCrossingOfHalfIsAPressOrARelease", {{1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}}, 3},
                      PressCase{"AReleaseAloneDoesNothing", {{0, 0}, {0, 150}}, 0},
                      PressCase{"ValuesJustAboveHalfCountAsOn", {{0.5, 0}, {0.49, 0}, {0.51, 0}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostWrites, AGuardedSwitchActsOnlyOnceTheControlSurfaceHasRun) {
  hostSets(GlobalParam::GoToNextSlot, 1);
  EXPECT_EQ(selectedSlotNumber(), 0);
  // Settings are not guarded: they reach the model before the first run.
  hostSets(GlobalParam::SluggishnessTolerance, 40);
  EXPECT_EQ(grid().getSluggishnessTolerance(), 40);

  reaper.runMainThread();
  // The 0 makes the following 1 a crossing of one half. That counts as a press although the
  // stopped clock shows no time between the writes.
  hostSets(GlobalParam::GoToNextSlot, 0);
  hostSets(GlobalParam::GoToNextSlot, 1);
  EXPECT_EQ(selectedSlotNumber(), 1);
}

TEST_F(HostAutomation, TheDebounceRemembersEachChangeItLetsThrough) {
  const int index = GlobalParam::TriggerSelectedCellSimple;
  // The interval reported for a parameter that has not changed yet, long enough for its first
  // press to pass the debounce.
  EXPECT_EQ(grid().msSinceLastParamChange(index), 1'000'000);
  hostSets(index, 1);
  // The write was recorded as the last change, so the current value and the recorded one are on
  // the same side of one half.
  EXPECT_FALSE(grid().valueCrossedSinceLastChange(index));
  EXPECT_LT(grid().msSinceLastParamChange(index), 1000);
  // Set changes the parameter without going through the host's path, so the record still holds 1
  // and the value now lies across one half from it.
  grid().GetParam(index)->Set(0.0);
  EXPECT_TRUE(grid().valueCrossedSinceLastChange(index));
}

// ------------------------------------------------------ selection by nudges

TEST_F(HostAutomation, SlotNavigationWrapsAroundTheGrid) {
  // Because numbering starts at 1, the slot count is also the number of the last slot, 64 in a
  // grid of eight by eight.
  const int last = grid().getSlotCount();
  hostSets(GlobalParam::SelectedSlot, last);
  ASSERT_EQ(grid().getSelectedCell(), grid().getSlot(7, 7));

  // Going past the end leads to slot 1 and not to 0, which would mean no slot.
  hostSets(GlobalParam::GoToNextSlot, 1);
  EXPECT_EQ(selectedSlotNumber(), 1);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(0, 0));

  hostSets(GlobalParam::GoToPreviousSlot, 1);
  EXPECT_EQ(selectedSlotNumber(), last);
  EXPECT_EQ(grid().getSelectedCell(), grid().getSlot(7, 7));
}

TEST_F(HostAutomation, SelectedSlotZeroSelectsNothing) {
  hostSets(GlobalParam::SelectedSlot, 3);
  Cell* selected = grid().getSelectedCell();
  // Zero is no request to clear the selection: the cell chosen before stays selected.
  hostSets(GlobalParam::SelectedSlot, 0);
  EXPECT_EQ(grid().getSelectedCell(), selected);
}

TEST_F(HostAutomation, CellNavigationMovesInGuiCoordinatesAndWraps) {
  hostSets(GlobalParam::SelectedSlot, 1);  // slot (0, 0): GUI column 0, row 1
  hostSets(GlobalParam::GoToCellAbove, 1);
  // GUI row 0 holds the group headers, so the slots of row 0 sit in GUI row 1 and the cell above
  // one is its group.
  EXPECT_EQ(grid().getSelectedCell(), grid().getGroup(0));
  hostSets(GlobalParam::GoToLeftCell, 1);
  // Left of column 0 is the last GUI column: the scene column's header.
  EXPECT_EQ(grid().getSelectedCell(), grid().getSceneGroup());
  // One step down from the header row reaches the first scene, as scenes share their GUI rows with
  // the slots.
  hostSets(GlobalParam::GoToCellBelow, 1);
  EXPECT_EQ(grid().getSelectedCell(), grid().getScene(0));
}

// ----------------------------------------------------------- global model

struct GlobalCase {
  const char* name;
  int index;
  double value;
  // Returns a double for every kind of setting, with flags as 1 or 0, so one exact comparison
  // serves the whole table.
  std::function<double(Gridlark&)> read;
  // Kept apart from the value sent, because the model may number a setting differently from its
  // parameter.
  double expected;
};

void PrintTo(const GlobalCase& c, std::ostream* os) { *os << c.name; }

class GlobalSettings : public HostAutomation, public ::testing::WithParamInterface<GlobalCase> {};

TEST_P(GlobalSettings, ReachTheModel) {
  hostSets(GetParam().index, GetParam().value);
  EXPECT_EQ(GetParam().read(grid()), GetParam().expected);
}

// A slot whose own settings are all "Like default" shows the defaults.
Slot* likeDefault(Gridlark& plug) { return plug.getSlot(0, 0); }

// The default play start, play stop and offset parameters have no "Like default" entry, so their
// values lie one below the slot's numbering: 0 reads as 1, 3 as 4 and 2 as 3. Slot 11 is row 1,
// column 2, since 1 * 8 + 2 + 1 = 11. With no cell selected, horizontal position 8 lands in the
// header row, one past the eight groups at 0 to 7, which is the scene group.
INSTANTIATE_TEST_SUITE_P(
    Table, GlobalSettings,
    ::testing::Values(GlobalCase{"DefaultPlayStartTime", GlobalParam::DefaultPlayStartTime, 0,
                                 [](Gridlark& p) { return p.getEffectivePlayStartTime(likeDefault(p)); }, 1},
                      GlobalCase{"DefaultPlayStopTime", GlobalParam::DefaultPlayStopTime, 3,
                                 [](Gridlark& p) { return p.getEffectivePlayStopTime(likeDefault(p)); }, 4},
                      GlobalCase{"DefaultMidiToggleMode", GlobalParam::DefaultMidiToggleMode, 0,
                                 [](Gridlark& p) { return p.getEffectiveMidiToggleMode(likeDefault(p)) ? 1.0 : 0.0; },
                                 0},
                      GlobalCase{"WriteMode", GlobalParam::WriteMode, 1,
                                 [](Gridlark& p) { return p.isWriteModeEnabled() ? 1.0 : 0.0; }, 1},
                      GlobalCase{"SceneGroupKey", GlobalParam::SceneGroupAssignMidi, 0x903C,
                                 [](Gridlark& p) { return p.getSceneGroup()->getLearnedMidiKey().toInt(); }, 0x903C},
                      GlobalCase{"SceneGroupLearn", GlobalParam::SceneGroupLearnMidi, 1,
                                 [](Gridlark& p) { return p.getMidiLearnCell() == p.getSceneGroup() ? 1.0 : 0.0; }, 1},
                      GlobalCase{"PlayClipsWithArrangement", GlobalParam::PlayClipsWithArrangement, 1,
                                 [](Gridlark& p) { return p.isPlayClipsWithArrangementEnabled() ? 1.0 : 0.0; }, 1},
                      GlobalCase{"PlayArrangementWithClips", GlobalParam::PlayArrangementWithClips, 1,
                                 [](Gridlark& p) { return p.isPlayArrangementWithClipsEnabled() ? 1.0 : 0.0; }, 1},
                      GlobalCase{"SelectedSlotIsRowMajor", GlobalParam::SelectedSlot, 11,
                                 [](Gridlark& p) { return p.getSelectedCell() == p.getSlot(1, 2) ? 1.0 : 0.0; }, 1},
                      GlobalCase{"DefaultOffsetMode", GlobalParam::DefaultOffsetMode, 2,
                                 [](Gridlark& p) { return p.getEffectiveOffsetMode(likeDefault(p)); }, 3},
                      GlobalCase{"SluggishnessTolerance", GlobalParam::SluggishnessTolerance, 250,
                                 [](Gridlark& p) { return p.getSluggishnessTolerance(); }, 250},
                      GlobalCase{"ControlledColumn", GlobalParam::LeftmostControlledColumn, 3,
                                 [](Gridlark& p) { return p.getLeftmostControlledColumn(); }, 3},
                      GlobalCase{"ControlledRow", GlobalParam::UpmostControlledRow, 2,
                                 [](Gridlark& p) { return p.getUpmostControlledRow(); }, 2},
                      GlobalCase{"SelectedCellHorizontallyFromNoCell", GlobalParam::SelectedCellHorizontally, 8,
                                 [](Gridlark& p) { return p.getSelectedCell() == p.getSceneGroup() ? 1.0 : 0.0; }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostAutomation, SettingsOfTheSelectedSlotGoToItsOwnParameters) {
  // The selection has to come first, since the writes below go to whichever cell is selected when
  // they arrive. Slot 2 is row 0, column 1.
  hostSets(GlobalParam::SelectedSlot, 2);
  Slot* slot = grid().getSlot(0, 1);
  hostSets(GlobalParam::SelectedSlotPlayStartTime, 2);
  hostSets(GlobalParam::SelectedSlotOffsetMode, 4);
  hostSets(GlobalParam::SelectedCellMidiToggleMode, 1);
  hostSets(GlobalParam::AssignMidiToSelectedCell, 0x9040);
  // These getters return the slot's own settings and not the effective ones, and the values arrive
  // unshifted: 2 stays 2, unlike with the default parameters.
  EXPECT_EQ(slot->getPlayStartTime(), 2);
  EXPECT_EQ(slot->getOffsetMode(), 4);
  EXPECT_EQ(slot->getMidiToggleMode(), 1);
  EXPECT_EQ(slot->getLearnedMidiKey().toInt(), 0x9040);
  // The block's parameters show it, so the host records the cell's setting.
  EXPECT_EQ(paramValue(grid().paramIndexOfCell(SlotParam::PlayStartTime, slot)), 2);
  EXPECT_EQ(paramValue(grid().paramIndexOfCell(SlotParam::AssignMidi, slot)), 0x9040);
}

TEST_F(HostAutomation, WriteModeRefusedDuringAnOverdubSetsItsParameterBackOff) {
  GridlarkTestPeer::setMidiOverdubActive(grid(), true);
  hostSets(GlobalParam::WriteMode, 1);
  EXPECT_FALSE(grid().isWriteModeEnabled());
  // The parameter must follow the refusal, or the host would go on showing write mode as on. It
  // also makes the next 1 a real change from 0.
  EXPECT_EQ(paramValue(GlobalParam::WriteMode), 0.0);

  GridlarkTestPeer::setMidiOverdubActive(grid(), false);
  hostSets(GlobalParam::WriteMode, 1);
  EXPECT_TRUE(grid().isWriteModeEnabled());
  hostSets(GlobalParam::WriteMode, 0);
  EXPECT_FALSE(grid().isWriteModeEnabled());
}

TEST_F(HostAutomation, AControllerWindowThatWouldPushAFixedKeyOffTheGridIsRefused) {
  fixTriggers();
  // The fixed keys limit how far the window may move: a key at offset 2 in an eight-column grid
  // allows a leftmost column of at most 5, because 5 + 2 = 7 is the last column.
  GridlarkTestPeer::fixSlotKey(grid(), 0, 2, MidiKey::forNote(60));
  GridlarkTestPeer::fixSceneKey(grid(), 3, MidiKey::forNote(70));
  hostSets(GlobalParam::LeftmostControlledColumn, 5);
  EXPECT_EQ(grid().getLeftmostControlledColumn(), 5);

  // Column 6 + 2 lies beyond the eighth group.
  hostSets(GlobalParam::LeftmostControlledColumn, 6);
  EXPECT_EQ(grid().getLeftmostControlledColumn(), 5);
  // After a refusal the parameter goes back to the column still in use, so host and model agree.
  EXPECT_EQ(paramValue(GlobalParam::LeftmostControlledColumn), 5);

  // A relative move obeys the same limit as a host write, and its refusal also leaves the
  // parameter at 5.
  grid().moveControlledColumns(+1);
  EXPECT_EQ(grid().getLeftmostControlledColumn(), 5);
  EXPECT_EQ(paramValue(GlobalParam::LeftmostControlledColumn), 5);

  // Rows: the scene key at 3 allows rows up to 4 of eight.
  grid().moveControlledRows(+4);
  EXPECT_EQ(grid().getUpmostControlledRow(), 4);
  // Row 5 would put the scene key at 5 + 3 = 8, past the last row, 7.
  grid().moveControlledRows(+1);
  EXPECT_EQ(grid().getUpmostControlledRow(), 4);
  EXPECT_EQ(paramValue(GlobalParam::UpmostControlledRow), 4);
}

// ------------------------------------------------------------ cell blocks

struct CellCase {
  const char* name;
  int kind;  // Cell::kSlot, kScene or kGroup
  // The position inside the cell's own parameter block; paramIndexOfCell turns it into the
  // plug-in's index.
  int k;
  // Both sent and expected back, since a cell's own settings use the same numbering as their
  // parameters.
  double value;
  std::function<double(Cell*)> read;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellSettings : public HostAutomation, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellSettings, ReachTheCellAtTheBlocksPosition) {
  const CellCase& c = GetParam();
  // The cells lie away from the origin, and the slot has different row and column numbers, so a
  // wrong block base or swapped coordinates would reach another cell.
  Cell* cell = c.kind == Cell::kSlot    ? static_cast<Cell*>(grid().getSlot(2, 5))
               : c.kind == Cell::kScene ? static_cast<Cell*>(grid().getScene(6))
                                        : static_cast<Cell*>(grid().getGroup(3));
  hostSets(grid().paramIndexOfCell(c.k, cell), c.value);
  EXPECT_EQ(c.read(cell), c.value);
}

// These casts are unchecked, so a table row must pair its kind with a reader for the same type of
// cell.
Slot* asSlot(Cell* cell) { return static_cast<Slot*>(cell); }
Scene* asScene(Cell* cell) { return static_cast<Scene*>(cell); }
Group* asGroup(Cell* cell) { return static_cast<Group*>(cell); }
// Slots, scenes and groups all keep their key in MidiLearnable, so this one reader serves the
// three kinds.
double keyOf(Cell* cell) { return static_cast<MidiLearnable*>(cell)->getLearnedMidiKey().toInt(); }

// Keys are sent and compared in their integer form, in which -1 means that the cell has none.
INSTANTIATE_TEST_SUITE_P(Table, CellSettings,
                         ::testing::Values(CellCase{"SlotKey", Cell::kSlot, SlotParam::AssignMidi, 0xB010, keyOf},
                                           CellCase{"SlotKeyRemoved", Cell::kSlot, SlotParam::AssignMidi, -1, keyOf},
                                           CellCase{"SlotPlayStart", Cell::kSlot, SlotParam::PlayStartTime, 3,
                                                    [](Cell* c) { return asSlot(c)->getPlayStartTime(); }},
                                           CellCase{"SlotPlayStop", Cell::kSlot, SlotParam::PlayStopTime, 5,
                                                    [](Cell* c) { return asSlot(c)->getPlayStopTime(); }},
                                           CellCase{"SlotToggleMode", Cell::kSlot, SlotParam::MidiToggleMode, 2,
                                                    [](Cell* c) { return asSlot(c)->getMidiToggleMode(); }},
                                           CellCase{"SlotOffsetMode", Cell::kSlot, SlotParam::OffsetMode, 3,
                                                    [](Cell* c) { return asSlot(c)->getOffsetMode(); }},
                                           CellCase{"SceneKey", Cell::kScene, SceneParam::AssignMidi, 0x9011, keyOf},
                                           CellCase{"SceneToggleMode", Cell::kScene, SceneParam::MidiToggleMode, 1,
                                                    [](Cell* c) { return asScene(c)->getMidiToggleMode(); }},
                                           CellCase{"GroupKey", Cell::kGroup, GroupParam::AssignMidi, 0x9012, keyOf},
                                           CellCase{"GroupExclusiveMode", Cell::kGroup, GroupParam::ExclusiveMode, 2,
                                                    [](Cell* c) { return asGroup(c)->getExclusiveMode(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostAutomation, LearnMidiOfACellStartsAndEndsLearning) {
  Slot* slot = grid().getSlot(1, 1);
  Scene* scene = grid().getScene(2);
  hostSets(grid().paramIndexOfCell(SlotParam::LearnMidi, slot), 1);
  EXPECT_EQ(grid().getMidiLearnCell(), slot);
  // The grid has a single learning cell, so a second request takes over from the slot without a
  // cancel in between.
  hostSets(grid().paramIndexOfCell(SceneParam::LearnMidi, scene), 1);
  EXPECT_EQ(grid().getMidiLearnCell(), scene);
  grid().cancelMidiLearn();
  EXPECT_EQ(grid().getMidiLearnCell(), nullptr);
}

TEST_F(HostAutomation, GroupTrackParametersBindAndClearTheGroupsTrack) {
  Group* group = grid().getGroup(4);
  // The track must be selected before the switch is pressed, because the press binds whatever
  // REAPER has selected at that moment.
  reaper.selectOnlyTrack(track);
  hostSets(grid().paramIndexOfCell(GroupParam::UseSelectedTrack, group), 1);
  EXPECT_EQ(group->getTrack(), track);
  // Clearing has a parameter of its own, so the group loses its track although that track is still
  // the selected one in REAPER.
  hostSets(grid().paramIndexOfCell(GroupParam::ClearTrack, group), 1);
  EXPECT_EQ(group->getTrack(), nullptr);
}

TEST_F(HostAutomation, ParametersOfTheReservedBlockPositionsChangeNothing) {
  Slot* slot = grid().getSlot(0, 0);
  const int base = grid().getSlotParamBase(slot);
  // The block is longer than the parameters defined for a slot. Indexing from its base reaches the
  // positions after the last defined one, up to the end of the block, and a 1 is sent to each.
  for (int k = SlotParam::DefinedCount; k < CELL_PARAM_COUNT; ++k) hostSets(base + k, 1);
  // The slot must still be as it started: its own play start at 0, which stands for "Like
  // default", no key, and no learning begun.
  EXPECT_EQ(slot->getPlayStartTime(), 0);
  EXPECT_EQ(slot->getLearnedMidiKey(), NO_MIDI_KEY);
  EXPECT_EQ(grid().getMidiLearnCell(), nullptr);
}

}  // namespace
}  // namespace gridlark::test
