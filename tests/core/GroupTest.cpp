// Groups: track binding and its validation, names, swapping, rest state.
#include <gtest/gtest.h>

#include "core/Guids.h"
#include "tests/core/GridTestSupport.h"

namespace gridlark::test {
namespace {

using GroupTest = GridTest;

TEST_F(GroupTest, AGroupShowsItsTrackUntilTheTrackIsDeleted) {
  Group* group = grid().getGroup(2);
  // Default names count from one, so index 2 shows as "Group 3". A track's name takes its place
  // while bound, and the default returns with the deletion.
  EXPECT_EQ(group->getName(), "Group 3");
  group->setTrack(track);
  EXPECT_EQ(group->getName(), "Bass");
  EXPECT_EQ(group->getTrackDisplayName(), "Bass");

  reaper.deleteTrack(track);
  EXPECT_EQ(group->getTrack(), nullptr);
  EXPECT_EQ(group->getName(), "Group 3");
  EXPECT_TRUE(isNullGuid(&group->getTrackGuid()));
}

TEST_F(GroupTest, ATrackIsCheckedOnlyWhileThePluginsProjectIsCurrent) {
  Group* group = grid().getGroup(0);
  group->setTrack(track);
  reaper.deleteTrack(track);
  // The new project becomes current, so the group keeps a pointer to a deleted track. It is only
  // compared here and must not be used.
  reaper.addProject();
  EXPECT_EQ(group->getTrack(), track) << "another project is current: kept unchecked";
  reaper.setCurrentProject(reaper.projects().front());
  // Back in its own project, the group checks the pointer, finds the track gone and drops it. The
  // last lines show that this is lasting and not just hidden while the project is current.
  EXPECT_EQ(group->getTrack(), nullptr);
  reaper.setCurrentProject(reaper.projects().back());
  EXPECT_EQ(group->getTrack(), nullptr) << "unbound for good";
}

TEST_F(GroupTest, ACustomNameEqualToTheTrackNameIsForgotten) {
  Group* group = grid().getGroup(0);
  group->setTrack(track);
  // A name equal to the track's is not stored as a custom one, so the group follows the next
  // renaming. "Low end" differs from the track's name, is stored, and outlasts the renaming to
  // "Sub".
  group->setName("Bass");
  EXPECT_EQ(group->getName(), "Bass");
  GetSetMediaTrackInfo(track, "P_NAME", const_cast<char*>("Synth bass"));
  EXPECT_EQ(group->getName(), "Synth bass");

  group->setName("Low end");
  GetSetMediaTrackInfo(track, "P_NAME", const_cast<char*>("Sub"));
  EXPECT_EQ(group->getName(), "Low end");
}

TEST_F(GroupTest, SelectedTrackBindsAndNoSelectionUnbinds) {
  Group* group = grid().getGroup(1);
  MediaTrack* keys = reaper.addTrack(project(), "Keys");
  reaper.selectOnlyTrack(keys);
  grid().useSelectedTrackForGroup(group);
  EXPECT_EQ(group->getTrack(), keys);
  reaper.selectOnlyTrack(nullptr);
  grid().useSelectedTrackForGroup(group);
  EXPECT_EQ(group->getTrack(), nullptr);
}

TEST_F(GroupTest, SwappingGroupsExchangesTracksAndShownNames) {
  Group* first = grid().getGroup(0);
  Group* second = grid().getGroup(1);
  MediaTrack* b = reaper.addTrack(project(), "B");
  second->setTrack(b);
  // The first group has no track and shows "Group 1". That shown text goes to the second group,
  // whose own default would be "Group 2".
  first->swapWith(*second);
  EXPECT_EQ(first->getTrack(), b);
  EXPECT_EQ(first->getName(), "B");
  EXPECT_EQ(second->getTrack(), nullptr);
  EXPECT_EQ(second->getName(), "Group 1") << "the default name of index 0, kept as a custom name";
}

TEST_F(GroupTest, TheSceneGroupHasNoTrackAndWithoutScenesEverySlotIsAtRest) {
  Group* sceneGroup = grid().getSceneGroup();
  // Index -1 plus one gives the 0 in the name.
  EXPECT_EQ(sceneGroup->getName(), "Group 0");
  sceneGroup->selectTrack();  // without a track: nothing happens
  EXPECT_FALSE(IsTrackSelected(track));

  grid().clearGrid();
  grid().buildGrid(0, 2);
  // With no rows there is no slot that could be out of rest, so the answer is true for an empty
  // column as well.
  EXPECT_TRUE(grid().getGroup(0)->allSlotsAtRest());
  EXPECT_TRUE(sceneGroup->allSlotsAtRest());
  reaper.runMainThread();
}

TEST_F(GroupTest, ASlotOutOfItsParkingIsNotAtRest) {
  Slot* slot = grid().getSlot(3, 1);
  MediaItem* item = addItem(2.0, 1.0, 1.0);
  // The item lies unmuted at 2.0, so neither condition of parking holds. The scene group looks
  // across all columns and therefore notices a slot in column 1.
  slot->setItem(item);
  EXPECT_FALSE(grid().getGroup(1)->allSlotsAtRest());
  EXPECT_TRUE(grid().getSceneGroup()->hasSlotNotAtRest());
  SetMediaItemInfo_Value(item, "D_POSITION", 0.0);
  SetMediaItemInfo_Value(item, "B_MUTE", 1.0);
  EXPECT_TRUE(grid().getGroup(1)->allSlotsAtRest()) << "parked: muted at position 0";
}

}  // namespace
}  // namespace gridlark::test
