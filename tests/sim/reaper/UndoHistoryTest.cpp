// REAPER's undo and redo in the simulator: the points store what their flags
// name, and undo and redo put the stored project back as REAPER does, never
// keeping a handle REAPER gives no promise for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/reaper/ActionModel.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/MediaSource.h"
#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

// Adds one track to the session of ReaperTest for each test, along with helpers that set undo
// points and step through them.
class UndoHistoryTest : public ReaperTest {
 protected:
  // The block is empty because a point stores the project as it stands when the block ends. Tests
  // therefore make their change first and call this afterwards. The flags name what to store: 2
  // for FX, 4 for items and -1 for everything.
  void point(const char* title, int flags) {
    API(Undo_BeginBlock2)(nullptr);
    API(Undo_EndBlock2)(nullptr, title, flags);
  }
  // Runs the action, the way a user's undo arrives, and so goes through the action model and not
  // straight to the history.
  void undo() { reaper().actions().run(sim::ActionModel::kUndo); }
  void redo() { reaper().actions().run(sim::ActionModel::kRedo); }
  sim::Project& project() { return *reaper().project(nullptr); }

  // The base class is constructed before this member, so the session exists by the time the track
  // is added to it.
  MediaTrack* track = reaper().addTrack(nullptr, "Bass");
};

TEST_F(UndoHistoryTest, undo_makes_the_stored_items_anew_with_their_guids_and_redo_takes_them_away_again) {
  MediaItem* item = reaper().addItem(track, 2.0, 4.0, sim::audioSource(4.0, "loop.wav"));
  // The guids are copied now, since the item's handle is no use once the item has been deleted.
  const GUID itemGuid = reaper().item(item)->guid;
  const GUID takeGuid = reaper().item(item)->activeTake()->guid;
  point("Insert media items", 4);
  reaper().deleteItem(item);
  point("Remove items", 4);

  undo();
  ASSERT_EQ(API(CountTrackMediaItems)(track), 1);
  MediaItem* back = API(GetTrackMediaItem)(track, 0);
  // The item comes back as a new object. Code that kept the old handle across an undo would hold a
  // dead one, and has to find the item again by guid.
  EXPECT_NE(back, item);
  EXPECT_TRUE(sim::sameGuid(reaper().item(back)->guid, itemGuid));
  EXPECT_EQ(API(GetMediaItemTake_Item)(API(GetMediaItemTakeByGUID)(nullptr, &takeGuid)), back);
  EXPECT_EQ(API(GetMediaItemInfo_Value)(back, "D_POSITION"), 2.0);
  EXPECT_EQ(reaper().undoHistory().redoable(project()), std::vector<std::string>{"Remove items"});

  redo();
  EXPECT_EQ(API(CountTrackMediaItems)(track), 0);
  EXPECT_TRUE(reaper().checks().failures().empty());
}

TEST_F(UndoHistoryTest, undo_makes_every_tracks_items_anew_even_where_they_are_as_stored) {
  MediaItem* kept = reaper().addItem(track, 0.0, 1.0, sim::audioSource(1.0, "kept.wav"));
  const GUID keptGuid = reaper().item(kept)->guid;
  MediaTrack* other = reaper().addTrack(nullptr, "Keys");
  // Stores both tracks, with the item on the first and none on the second. This is the state that
  // the undo below returns to.
  point("Tracks", -1);
  reaper().addItem(other, 0.0, 1.0, sim::audioSource(1.0, "new.wav"));
  point("Insert media items", 4);

  undo();
  // This item did not change between the two points, yet its handle is dead after the undo; the
  // guid checked below is what lasts.
  EXPECT_EQ(reaper().item(kept), nullptr);
  ASSERT_EQ(API(CountTrackMediaItems)(track), 1);
  EXPECT_TRUE(sim::sameGuid(reaper().item(API(GetTrackMediaItem)(track, 0))->guid, keptGuid));
  EXPECT_EQ(API(CountTrackMediaItems)(other), 0);
}

TEST_F(UndoHistoryTest, every_point_stores_the_tempo_map_and_an_fx_point_the_master_fx) {
  MediaTrack* master = API(GetMasterTrack)(nullptr);
  point("Before", -1);
  API(CSurf_OnTempoChange)(90.0);
  project().timeMap.addMarker(8.0, 140.0);
  reaper().addFx(master, "SimFixturePlug");
  point("Add master FX", 2);
  API(CSurf_OnTempoChange)(100.0);
  // The flags name only items, but the tempo of 100 is stored with them. The undo that follows can
  // therefore step from 100 back to 90.
  point("Items", 4);

  undo();
  EXPECT_EQ(project().timeMap.projectTempo(), 90.0);
  // The second undo reaches the first point: the default tempo of 120, no markers and no master
  // FX. The redo then brings all three changes back together.
  undo();
  EXPECT_EQ(project().timeMap.projectTempo(), 120.0);
  EXPECT_EQ(project().timeMap.countTempoTimeSigMarkers(), 0);
  EXPECT_EQ(API(TrackFX_GetCount)(master), 0);
  redo();
  EXPECT_EQ(project().timeMap.projectTempo(), 90.0);
  EXPECT_EQ(project().timeMap.countTempoTimeSigMarkers(), 1);
  EXPECT_EQ(API(TrackFX_GetCount)(master), 1);
  EXPECT_TRUE(reaper().checks().failures().empty());
}

TEST_F(UndoHistoryTest, undo_brings_a_deleted_track_back_by_guid_and_deletes_a_track_made_since) {
  reaper().addFx(track, "SimFixturePlug");
  const GUID guid = reaper().track(track)->guid;
  point("Add FX", -1);
  // One track goes and another is added before the next point, so a single undo has to restore the
  // first and delete the second.
  reaper().deleteTrack(track);
  MediaTrack* made = reaper().addTrack(nullptr, "Keys");
  point("Tracks", -1);

  undo();
  ASSERT_EQ(API(CountTracks)(nullptr), 1);
  MediaTrack* back = API(GetTrack)(nullptr, 0);
  EXPECT_EQ(reaper().track(made), nullptr);
  EXPECT_TRUE(sim::sameGuid(reaper().track(back)->guid, guid));
  // The deleted track returns with its FX, since the point that stored it covered everything.
  EXPECT_EQ(API(TrackFX_GetCount)(back), 1);
}

TEST_F(UndoHistoryTest, an_fx_gets_its_stored_state_back_while_the_transport_plays_on) {
  reaper().addFx(track, "SimFixturePlug");
  // The reference is read again after the undo and the redo, so both have to put the state into
  // this same plug-in instance.
  sim::Plugin& fx = *reaper().fxPlugin(track, 0);
  const std::vector<uint8_t> before{'o', 'n', 'e'};
  const std::vector<uint8_t> after{'t', 'w', 'o'};
  fx.setChunk(before, false);
  point("Adjust", -1);
  fx.setChunk(after, false);
  point("Adjust", -1);
  API(CSurf_OnPlay)();

  undo();
  EXPECT_EQ(fx.getChunk(false), before);
  redo();
  EXPECT_EQ(fx.getChunk(false), after);
  // Bit 1 is the playing bit; neither step stopped the transport that was started before them.
  EXPECT_NE(API(GetPlayStateEx)(nullptr) & 1, 0);
}

TEST_F(UndoHistoryTest, a_new_point_after_an_undo_drops_what_redo_would_have_brought_back) {
  point("First", 4);
  point("Second", 4);
  undo();
  point("Third", 4);
  // The undo leaves First as the last point, and Third takes the place of Second, which is then in
  // neither list.
  EXPECT_EQ(reaper().undoHistory().undoable(project()), (std::vector<std::string>{"First", "Third"}));
  EXPECT_TRUE(reaper().undoHistory().redoable(project()).empty());
}

}  // namespace
