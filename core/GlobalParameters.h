// Indices of the main plug-in's global parameters. They come first in the
// parameter list; the blocks of the grid's cells follow them.
#pragma once

namespace gridlark {

// Gives each global parameter a fixed index that the rest of the plug-in uses to address it. The
// indices are positions in the host's parameter list and saved states hold parameter values, so
// renumbering one would attach stored values and automation to a different parameter. The count
// must equal Gridlark::kNumGlobalParams: with 100, globals occupy 0 to 99 and the first cell block
// starts at 100.
constexpr int GLOBAL_PARAM_COUNT = 100;

namespace GlobalParam {

// The model stores this choice plus one: choice 2 becomes 3, which means next measure when a start
// is quantised.
constexpr int DefaultPlayStartTime = 0;
constexpr int DefaultPlayStopTime = 1;
constexpr int DefaultMidiToggleMode = 2;
constexpr int DefaultExclusiveMode = 3;
constexpr int WriteMode = 4;
constexpr int SceneGroupUntrigger = 5;
constexpr int SceneGroupLearnMidi = 6;
// Holds the scene group's key, because that group has index -1 and so no parameter block of its
// own.
constexpr int SceneGroupAssignMidi = 7;
constexpr int RecordSelectedSlotAdvanced = 8;
constexpr int PlayClipsWithArrangement = 9;
constexpr int PlayArrangementWithClips = 10;
constexpr int AutoPlayRecordedClips = 11;
constexpr int TempoDetectionModeAdvanced = 12;
// Its range depends on the grid's shape, so it is redefined whenever groups or scenes come or go,
// as are 17, 18, 36 and 37.
constexpr int SelectedSlot = 13;
constexpr int DefaultOffsetMode = 14;
constexpr int SluggishnessTolerance = 15;
// Must match Gridlark::kInstanceIdParamIndex, through which the instance registry is set up.
constexpr int InstanceId = 16;
constexpr int LeftmostControlledColumn = 17;
constexpr int UpmostControlledRow = 18;
constexpr int FillSelectedSlotWithSelectedItem = 19;
constexpr int ClearSelectedSlotAndKeepItem = 20;
constexpr int LearnMidiForSelectedCell = 21;
constexpr int AssignMidiToSelectedCell = 22;
constexpr int SelectedSlotPlayStartTime = 23;
constexpr int SelectedSlotPlayStopTime = 24;
constexpr int SelectedCellMidiToggleMode = 25;
constexpr int FillSelectedSlotWithCopyOfSelectedItem = 26;
constexpr int SelectedSlotOffsetMode = 27;
constexpr int UseSelectedTrackForSelectedGroup = 28;
constexpr int ClearTrackFromSelectedGroup = 29;
constexpr int SelectedGroupExclusiveMode = 30;
constexpr int ClearSelectedSlotAndDeleteItem = 31;
constexpr int TriggerAction = 32;
constexpr int TriggerSelectedCellAdvanced = 33;
constexpr int RecordSelectedSlotGoRightAdvanced = 34;
constexpr int RecordSelectedSlotGoDownAdvanced = 35;
constexpr int SelectedCellHorizontally = 36;
constexpr int SelectedCellVertically = 37;
constexpr int AutoSelectMode = 38;
constexpr int PoolMidiOnWriteMode = 39;
constexpr int RecordStartTime = 40;
constexpr int RecordStopTime = 41;
constexpr int MidiOverdubSelectedSlot = 42;
constexpr int LoopSectionOfMidiItemSourceOnFill = 43;
constexpr int DefaultLoopFadeTime = 44;
// The unit depends on the selected slot's item: beats counted from 1 with beat timebase, otherwise
// milliseconds.
constexpr int SelectedSlotSectionStartPos = 45;
constexpr int SelectedSlotSectionLength = 46;
constexpr int RecordSelectedSlotSimple = 47;
constexpr int TempoDetectionModeSimple = 48;
constexpr int TriggerSelectedCellSimple = 49;
constexpr int RecordSelectedSlotGoRightSimple = 50;
constexpr int RecordSelectedSlotGoDownSimple = 51;
constexpr int GoToPreviousSlot = 52;
constexpr int GoToNextSlot = 53;
constexpr int GoToLeftCell = 54;
constexpr int GoToRightCell = 55;
constexpr int GoToCellAbove = 56;
constexpr int GoToCellBelow = 57;
constexpr int DecreaseSectionStartPos = 58;
constexpr int IncreaseSectionStartPos = 59;
constexpr int DecreaseSectionLength = 60;
constexpr int IncreaseSectionLength = 61;
constexpr int ToggleFullScreenSimple = 62;
constexpr int MoveItemsBetweenTracks = 63;

// Parameters from here up to GLOBAL_PARAM_COUNT are reserved: never defined,
// never read.
constexpr int FirstReserved = 64;

}  // namespace GlobalParam

// Choices of "Trigger action".
namespace TriggerActionChoice {
// These values are positions in the parameter's choice list, so both must keep the same order.
constexpr int PlayStop = 0;
constexpr int RecordOrPlayStop = 1;
// Empty slots record; recording into the grid turns exclusive mode off and
// always plays what was recorded.
constexpr int RecordPlayStop = 2;
}  // namespace TriggerActionChoice

}  // namespace gridlark
