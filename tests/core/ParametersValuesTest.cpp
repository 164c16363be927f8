/*
 * Checks how parameter values are written and how settings are resolved from them. Writing goes
 * through helpers that clamp the value, store it and tell the host, or do nothing at all when the
 * value or index is unusable. A reset then turns off the action switches of a small grid. The
 * remaining tests need no plug-in: they pass plain numbers to functions that combine a cell's own
 * choice with the global default.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ParametersTestPlug.h"
#include "core/CellParameterBlock.h"
#include "core/EffectiveSettings.h"
#include "core/GlobalParameterTable.h"
#include "core/ParameterListEditor.h"
#include "core/ParameterValues.h"
#include "tests/CaseName.h"

namespace gridlark {
namespace {

using testing::ParametersTestPlug;

// The parameter keeps the plain 250, while the host gets it as a share of the range 0 to 1000,
// hence 0.25.
TEST(SetAndInform, SetsThePlainValueAndTellsTheHostTheNormalisedOne) {
  ParametersTestPlug plug;
  defineFixedGlobalParameters(plug, 100);
  setParamAndInform(plug, GlobalParam::SluggishnessTolerance, 250);
  EXPECT_EQ(plug.GetParam(GlobalParam::SluggishnessTolerance)->Value(), 250);
  ASSERT_EQ(plug.automateCalls.size(), 1u);
  EXPECT_EQ(plug.automateCalls[0].index, GlobalParam::SluggishnessTolerance);
  EXPECT_FLOAT_EQ(plug.automateCalls[0].value, 0.25f);
}

TEST(SetAndInform, ValuesOutsideTheRangeAreClamped) {
  ParametersTestPlug plug;
  defineFixedGlobalParameters(plug, 100);
  setParamAndInform(plug, GlobalParam::DefaultLoopFadeTime, 5000);
  EXPECT_EQ(plug.GetParam(GlobalParam::DefaultLoopFadeTime)->Value(), 1000);
}

// A NaN passes through ordinary range comparisons, so clamping alone would not stop it. The index
// 5000 lies past the list and -1 before it; in all four cases the host must hear nothing.
TEST(SetAndInform, NonFiniteValuesAndMissingParametersChangeNothing) {
  ParametersTestPlug plug;
  defineFixedGlobalParameters(plug, 100);
  setParamAndInformHost(plug, GlobalParam::WriteMode, std::numeric_limits<double>::quiet_NaN());
  setParamAndInformHost(plug, GlobalParam::WriteMode, std::numeric_limits<double>::infinity());
  setParamAndInform(plug, 5000, 1);
  resetParamToDefault(plug, -1);
  EXPECT_EQ(plug.GetParam(GlobalParam::WriteMode)->Value(), 0.0);
  EXPECT_TRUE(plug.automateCalls.empty());
}

TEST(ResetTransientParameters, TurnsActionSwitchesOffAndLeavesSettingsAlone) {
  ParametersTestPlug plug;
  ParamTriggerStates states;
  ParameterListEditor editor(plug, states);
  defineFixedGlobalParameters(plug, 100);
  const CellParameterLayout layout(2, 3);
  // The whole grid goes in as a single block of 6 slots, 2 scenes and 3 groups, 220 parameters in
  // all. The callback can therefore ignore its index and fill everything in one call.
  editor.insertParams(100, layout.cellParamEnd() - 100, [&](int) {
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column) defineSlotBlock(plug, layout.slotBase(row, column), row, column);
    for (int i = 0; i < 2; ++i) defineSceneBlock(plug, layout.sceneBase(i), i);
    for (int i = 0; i < 3; ++i) defineGroupBlock(plug, layout.groupBase(i), i);
  });
  const int slotTrigger = layout.slotBase(1, 2) + SlotParam::Trigger;
  const int slotLearn = layout.slotBase(1, 2) + SlotParam::LearnMidi;
  const int slotStopTime = layout.slotBase(1, 2) + SlotParam::PlayStopTime;
  const int sceneTrigger = layout.sceneBase(1) + SceneParam::Trigger;
  const int groupClearTrack = layout.groupBase(2) + GroupParam::ClearTrack;
  const int groupLearn = layout.groupBase(2) + GroupParam::LearnMidi;
  for (int index : {slotTrigger, slotLearn, sceneTrigger, groupClearTrack, groupLearn, 12, 33, 42, 57})
    plug.GetParam(index)->Set(1.0);
  // Both settings get a value other than 0, so that a reset which also cleared them would show.
  plug.GetParam(slotStopTime)->Set(3.0);
  plug.GetParam(GlobalParam::WriteMode)->Set(1.0);

  resetTransientParameters(plug, layout);

  for (int index : {slotTrigger, slotLearn, sceneTrigger, groupClearTrack, groupLearn, 12, 33, 42, 57})
    EXPECT_EQ(plug.GetParam(index)->Value(), 0.0) << index;
  EXPECT_EQ(plug.GetParam(slotStopTime)->Value(), 3.0);
  EXPECT_EQ(plug.GetParam(GlobalParam::WriteMode)->Value(), 1.0);
}

// All four values use the numbering of a slot's own choice, where 0 means "like default". The
// defaults are therefore one higher than the global parameters store them: "Next measure" as
// default start is 3 here and 2 there.
struct StopTimeRow {
  int ownStop;
  int defaultStop;
  int ownStart;
  int defaultStart;
  int expected;
};

void PrintTo(const StopTimeRow& row, std::ostream* os) {
  *os << "stop " << row.ownStop << " " << row.defaultStop << " start " << row.ownStart << " " << row.defaultStart;
}

class EffectivePlayStopTime : public ::testing::TestWithParam<StopTimeRow> {};

TEST_P(EffectivePlayStopTime, ResolvesLikeDefaultAndLikePlayStartTime) {
  const StopTimeRow& row = GetParam();
  // The start time is resolved first because the stop time may copy it.
  const int start = effectivePlayStartTime(row.ownStart, row.defaultStart);
  EXPECT_EQ(effectivePlayStopTime(row.ownStop, row.defaultStop, start), row.expected);
}

// The stop choices have "Like play start time" at 1, which the start choices lack, so a copied
// start moves up by one. In the first row own stop 0 takes default 1, which copies start 2 and
// gives 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectivePlayStopTime,
    ::testing::Values(StopTimeRow{0, 1, 2, 3, 3},   // like default -> like start, own start "Next beat"
                      StopTimeRow{0, 1, 0, 3, 4},   // both from defaults: "Next measure"
                      StopTimeRow{0, 1, 0, 1, 2},   // start "Immediately" -> stop "Immediately"
                      StopTimeRow{1, 5, 3, 1, 4},   // own "Like play start time" wins over the default
                      StopTimeRow{0, 5, 1, 1, 5},   // default "Clip end"
                      StopTimeRow{4, 5, 1, 1, 4}),  // own "Next measure"
    gridlark::cases::ByPrintedCase());

// 0 hands over to the default and anything else wins. For the toggle mode 1 is off and 2 is on,
// whatever the default says.
TEST(EffectiveSettings, OwnChoiceOrDefault) {
  EXPECT_EQ(effectivePlayStartTime(0, 3), 3);
  EXPECT_EQ(effectivePlayStartTime(1, 3), 1);
  EXPECT_EQ(effectiveOffsetMode(0, 1), 1);
  EXPECT_EQ(effectiveOffsetMode(4, 1), 4);
  EXPECT_FALSE(effectiveMidiToggleMode(1, true));
  EXPECT_TRUE(effectiveMidiToggleMode(2, false));
  EXPECT_TRUE(effectiveMidiToggleMode(0, true));
}

// The own mode is 0 for the default, 1 for shared and 2 for exclusive. The last two fields differ
// only where the trigger action overrules a group's own exclusive mode.
struct ExclusiveRow {
  int own;
  int triggerAction;
  bool defaultExclusive;
  bool exclusive;
  bool actuallyExclusive;
};

void PrintTo(const ExclusiveRow& row, std::ostream* os) {
  *os << "own " << row.own << " action " << row.triggerAction
      << (row.defaultExclusive ? " default exclusive" : " default shared");
}

class GroupExclusiveness : public ::testing::TestWithParam<ExclusiveRow> {};

TEST_P(GroupExclusiveness, FollowsOwnModeDefaultAndTriggerAction) {
  const ExclusiveRow& row = GetParam();
  EXPECT_EQ(isGroupExclusive(row.own, row.triggerAction, row.defaultExclusive), row.exclusive);
  EXPECT_EQ(isGroupActuallyExclusive(row.own, row.triggerAction, row.defaultExclusive), row.actuallyExclusive);
}

// Trigger action 2 cancels an exclusive default, as in the fifth row. In the last row the group's
// own mode still reads as exclusive, but the group does not actually behave so.
INSTANTIATE_TEST_SUITE_P(Cases, GroupExclusiveness,
                         ::testing::Values(ExclusiveRow{0, 0, true, true, true}, ExclusiveRow{0, 1, false, false, false},
                                           ExclusiveRow{1, 0, true, false, false}, ExclusiveRow{2, 0, false, true, true},
                                           ExclusiveRow{0, 2, true, false, false},
                                           ExclusiveRow{2, 2, true, true, false}),
                         gridlark::cases::ByPrintedCase());

// Action 2 overrides both settings in opposite directions: the exclusive default is off although
// true was passed, and automatic play is on although false was passed.
TEST(EffectiveSettings, RecordPlayStopTriggerActionOverridesDefaults) {
  EXPECT_FALSE(isDefaultExclusive(2, true));
  EXPECT_TRUE(isDefaultExclusive(1, true));
  EXPECT_TRUE(shouldAutoPlayRecordedClips(2, false));
  EXPECT_FALSE(shouldAutoPlayRecordedClips(0, false));
}

}  // namespace
}  // namespace gridlark
