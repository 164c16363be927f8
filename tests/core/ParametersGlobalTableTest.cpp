/*
 * Checks the definitions of the global parameters and the keyword tables that lead to them. Fixed
 * parameters are defined once and compared row by row, while the selection and section parameters
 * get ranges that depend on the grid shape or on the item, so those are defined again for each
 * case. The last tests look up names and expect either a stored number or -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParametersTestPlug.h"
#include "core/GlobalParameterTable.h"
#include "core/GlobalParameters.h"
#include "core/ParameterNameTables.h"
#include "tests/CaseName.h"

namespace gridlark {
namespace {

using testing::ParametersTestPlug;

// One expected definition. An enum's maximum is its number of choices less one, so a maximum of 2
// means three texts; shownValue picks the one text that is compared.
struct GlobalRow {
  int index;
  const char* name;
  IParam::ParamType type;
  double min;
  double max;
  double defaultValue;
  const char* label;
  int shownValue;
  const char* shownText;  // display text of shownValue; "" for integers
};

void PrintTo(const GlobalRow& row, std::ostream* os) { *os << row.name; }

class GlobalTable : public ::testing::TestWithParam<GlobalRow> {};

TEST_P(GlobalTable, DefinesNameKindRangeDefaultAndTexts) {
  const GlobalRow& row = GetParam();
  ParametersTestPlug plug;
  // The 100 becomes the default of the sluggishness tolerance, which the row for index 15 relies
  // on.
  defineFixedGlobalParameters(plug, 100);
  const IParam* param = plug.GetParam(row.index);
  ASSERT_NE(param, nullptr);
  EXPECT_STREQ(param->GetNameForHost().c_str(), row.name);
  EXPECT_EQ(param->Type(), row.type);
  EXPECT_EQ(param->GetMin(), row.min);
  EXPECT_EQ(param->GetMax(), row.max);
  EXPECT_EQ(param->GetDefault(), row.defaultValue);
  EXPECT_EQ(param->Value(), row.defaultValue);
  EXPECT_STREQ(param->GetLabelForHost(), row.label);
  EXPECT_STREQ(param->GetGroupForHost().c_str(), "Global");
  EXPECT_STREQ(param->GetDisplayText(row.shownValue), row.shownText);
}

INSTANTIATE_TEST_SUITE_P(
    RepresentativeRows, GlobalTable,
    ::testing::Values(
        GlobalRow{0, "Default play start time", IParam::kEnum, 0, 2, 2, "", 2, "Next measure"},
        GlobalRow{1, "Default play stop time", IParam::kEnum, 0, 4, 0, "", 4, "Clip end"},
        GlobalRow{2, "Default MIDI toggle mode", IParam::kBool, 0, 1, 1, "", 1, "On"},
        GlobalRow{4, "Write mode", IParam::kBool, 0, 1, 0, "", 0, "Off"},
        GlobalRow{7, "Assign MIDI to scene group", IParam::kInt, -1, 65535, -1, "", 0, ""},
        GlobalRow{14, "Default offset mode", IParam::kEnum, 0, 3, 0, "", 3, "Absolute gate"},
        GlobalRow{15, "Sluggishness tolerance", IParam::kInt, 0, 1000, 100, "ms", 0, ""},
        GlobalRow{24, "Play stop time of selected slot", IParam::kEnum, 0, 5, 0, "", 1, "Like play start time"},
        GlobalRow{32, "Trigger action", IParam::kEnum, 0, 2, 0, "", 2, "Record (!) -> Play -> Stop"},
        GlobalRow{41, "Record stop time", IParam::kEnum, 0, 4, 1, "", 1, "Like record start time"},
        GlobalRow{44, "Default loop fade time", IParam::kInt, 0, 1000, 10, "ms", 0, ""},
        GlobalRow{63, "Move items between tracks", IParam::kBool, 0, 1, 0, "", 1, "On"}),
    gridlark::cases::ByPrintedCase());

// With 250 passed instead of 100, the default must change too; a constant in the table would pass
// the row test above but fail here.
TEST(GlobalParameters, SluggishnessDefaultFollowsTheMemberAtDefinitionTime) {
  ParametersTestPlug plug;
  defineFixedGlobalParameters(plug, 250);
  EXPECT_EQ(plug.GetParam(GlobalParam::SluggishnessTolerance)->GetDefault(), 250);
}

// All three define functions run first, so none of them may touch these indices. 64 is the first
// index after the last defined parameter, 99 the last global one.
TEST(GlobalParameters, InstanceIdAndTheReservedRangeKeepTheKitDefault) {
  ParametersTestPlug plug;
  defineFixedGlobalParameters(plug, 100);
  defineSelectionParameterRanges(plug, 8, 8);
  defineSectionParameterRanges(plug, 0, 1);
  for (int index : {GlobalParam::InstanceId, 64, 80, 99}) {
    EXPECT_EQ(plug.GetParam(index)->Type(), IParam::kNone) << index;
    EXPECT_STREQ(plug.GetParam(index)->GetNameForHost().c_str(), "") << index;
  }
}

// A second definition has to replace the display texts; adding to them would leave six instead of
// three.
TEST(GlobalParameters, DefiningTwiceListsEachChoiceOnce) {
  ParametersTestPlug plug;
  defineFixedGlobalParameters(plug, 100);
  defineFixedGlobalParameters(plug, 100);
  EXPECT_EQ(plug.GetParam(GlobalParam::TriggerAction)->GetNDisplayTexts(), 3);
}

// Scenes are the rows of the grid and groups its columns; the other fields are the expected upper
// bounds.
struct SelectionRow {
  int scenes;
  int groups;
  int selectedSlotMax;
  int horizontalMax;
  int verticalMax;
  int leftmostMax;
  int upmostMax;
};

void PrintTo(const SelectionRow& row, std::ostream* os) {
  *os << row.scenes << " scenes " << row.groups << " groups";
}

class SelectionRanges : public ::testing::TestWithParam<SelectionRow> {};

// The selected slot runs up to scenes * groups, the selected cell up to the number of columns or
// rows, and the first controlled column or row up to one less. For 3 scenes and 5 groups that is
// 15, 5, 3, 4 and 2. A bound of 0 is raised to 1, because a range from 0 to 0 has no width to
// normalise a value by.
TEST_P(SelectionRanges, FollowTheGridShapeAndAreAtLeastOneStepWide) {
  const SelectionRow& row = GetParam();
  ParametersTestPlug plug;
  defineSelectionParameterRanges(plug, row.scenes, row.groups);
  const auto maxOf = [&](int index) { return plug.GetParam(index)->GetMax(); };
  EXPECT_EQ(maxOf(GlobalParam::SelectedSlot), row.selectedSlotMax);
  EXPECT_EQ(maxOf(GlobalParam::SelectedCellHorizontally), row.horizontalMax);
  EXPECT_EQ(maxOf(GlobalParam::SelectedCellVertically), row.verticalMax);
  EXPECT_EQ(maxOf(GlobalParam::LeftmostControlledColumn), row.leftmostMax);
  EXPECT_EQ(maxOf(GlobalParam::UpmostControlledRow), row.upmostMax);
  for (int index : {13, 17, 18, 36, 37}) {
    EXPECT_EQ(plug.GetParam(index)->Type(), IParam::kInt);
    EXPECT_EQ(plug.GetParam(index)->GetMin(), 0);
  }
  EXPECT_STREQ(plug.GetParam(GlobalParam::SelectedSlot)->GetNameForHost().c_str(), "Selected slot");
}

// The empty and the one-cell grid both end at 1 everywhere, and the 3 by 5 grid shows up swapped
// rows and columns.
INSTANTIATE_TEST_SUITE_P(GridShapes, SelectionRanges,
                         ::testing::Values(SelectionRow{0, 0, 1, 1, 1, 1, 1}, SelectionRow{1, 1, 1, 1, 1, 1, 1},
                                           SelectionRow{8, 8, 64, 8, 8, 7, 7}, SelectionRow{3, 5, 15, 5, 3, 4, 2}),
                         gridlark::cases::ByPrintedCase());

// The arguments are the lowest start position and the length. A section is at least 1 long, so
// without an item the upper bound of its length must be pushed from 1 to 2 to keep the range open,
// while the start position can use 0 to 1 as it is.
TEST(SectionRanges, FollowTheItemOrFallBackWithoutOne) {
  ParametersTestPlug plug;
  const auto range = [&](int index) {
    return std::pair(plug.GetParam(index)->GetMin(), plug.GetParam(index)->GetMax());
  };
  defineSectionParameterRanges(plug, 1, 8);  // an item with beat timebase, 8 beats long
  EXPECT_EQ(range(GlobalParam::SelectedSlotSectionStartPos), std::pair(1.0, 8.0));
  EXPECT_EQ(range(GlobalParam::SelectedSlotSectionLength), std::pair(1.0, 8.0));
  defineSectionParameterRanges(plug, 0, 1);  // no item
  EXPECT_EQ(range(GlobalParam::SelectedSlotSectionStartPos), std::pair(0.0, 1.0));
  EXPECT_EQ(range(GlobalParam::SelectedSlotSectionLength), std::pair(1.0, 2.0));
}

TEST(NameTables, GlobalTargetsNameEveryDefinedParameterButTheInstanceId) {
  // Indices 0 to 63 without the instance id leave 63 targets, so a new global parameter also needs
  // an entry in this table and a new count here.
  EXPECT_EQ(GLOBAL_TRIGGER_TARGETS.size(), 63u);
  for (const auto& [name, index] : GLOBAL_TRIGGER_TARGETS) {
    EXPECT_NE(index, GlobalParam::InstanceId) << name;
    EXPECT_GE(index, 0) << name;
    EXPECT_LT(index, GlobalParam::FirstReserved) << name;
  }
}

// cellKind uses the numbers of the cell types: 0 for slots, 1 for scenes, 2 for groups.
struct LookupRow {
  const char* name;
  int cellKind;  // -1: the global table
  int expected;
};

void PrintTo(const LookupRow& row, std::ostream* os) {
  *os << (row.cellKind < 0 ? std::string("global") : "kind " + std::to_string(row.cellKind)) << " " << row.name;
}

class NameLookups : public ::testing::TestWithParam<LookupRow> {};

TEST_P(NameLookups, AnswerTheStoredIntOrMinusOne) {
  const LookupRow& row = GetParam();
  const int found = row.cellKind < 0 ? lookUpKeyword(GLOBAL_TRIGGER_TARGETS, row.name)
                                     : lookUpCellAction(row.name, row.cellKind);
  EXPECT_EQ(found, row.expected);
}

// Keywords need not resemble the names shown to the host: "recordIfSlotEmptyMode" leads to 32,
// defined as "Trigger action". A cell action counts only within its own kind, so "trigger" is 0
// for a scene but -1 for a group, and kinds 3 and 5 know no action.
INSTANTIATE_TEST_SUITE_P(
    Names, NameLookups,
    ::testing::Values(LookupRow{"defaultTriggerMode", -1, 0}, LookupRow{"recordIfSlotEmptyMode", -1, 32},
                      LookupRow{"selectedSlotTrigger", -1, 33}, LookupRow{"moveItemsBetweenTracksMode", -1, 63},
                      LookupRow{"instanceId", -1, -1}, LookupRow{"noSuchTarget", -1, -1},
                      LookupRow{"fillWithCopyOfSelectedItem", 0, 9}, LookupRow{"clearAndDeleteItem", 0, 11},
                      LookupRow{"trigger", 1, 0}, LookupRow{"record", 1, -1}, LookupRow{"clearTrack", 2, 2},
                      LookupRow{"trigger", 2, -1}, LookupRow{"trigger", 3, -1}, LookupRow{"trigger", 5, -1}),
    gridlark::cases::ByPrintedCase());

}  // namespace
}  // namespace gridlark
