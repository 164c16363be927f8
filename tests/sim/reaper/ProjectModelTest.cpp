/*
 * Checks the simulated REAPER's projects and tracks through the API calls: enumeration, numbering,
 * names, typed values, state chunks, GUIDs, pointer validation and time maps. Tests set up
 * projects and tracks through reaper() and read them back through API(...), sometimes comparing
 * with the track's chunk text. Which project is current matters throughout: a null project means
 * the current one, and addProject switches to the project it adds, so tests with two projects
 * either pass one explicitly or switch back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

class ProjectModelTest : public ReaperTest {
 protected:
  std::string nameOf(MediaTrack* track) {
    // Filled beforehand so that a call which writes nothing shows up as "unchanged" and not as
    // random bytes.
    char name[64] = "unchanged";
    API(GetTrackName)(track, name, sizeof name);
    return name;
  }
};

TEST_F(ProjectModelTest, enum_projects_answers_the_current_one_for_minus_one_and_the_others_by_index) {
  ReaProject* first = reaper().currentProject();
  ReaProject* second = reaper().addProject("/songs/second.RPP");
  auto enumProjects = API(EnumProjects);

  char file[256] = "garbage";
  EXPECT_EQ(enumProjects(-1, file, sizeof file), second);
  EXPECT_STREQ(file, "/songs/second.RPP");
  // The first project has no path, and the call must overwrite the buffer with an empty string
  // instead of leaving the previous path in it.
  EXPECT_EQ(enumProjects(0, file, sizeof file), first);
  EXPECT_STREQ(file, "");
  EXPECT_EQ(enumProjects(1, nullptr, 0), second);
  EXPECT_EQ(enumProjects(2, nullptr, 0), nullptr);

  reaper().setCurrentProject(first);
  EXPECT_EQ(enumProjects(-1, nullptr, 0), first);
  // Six bytes hold five characters and the terminator, so the path is cut to "/song".
  char small[6];
  enumProjects(1, small, sizeof small);
  EXPECT_STREQ(small, "/song");
}

TEST_F(ProjectModelTest, tracks_are_counted_numbered_and_named_apart_from_the_master) {
  MediaTrack* drums = reaper().addTrack(nullptr, "Drums");
  MediaTrack* unnamed = reaper().addTrack(nullptr);
  MediaTrack* master = API(GetMasterTrack)(nullptr);

  EXPECT_EQ(API(CountTracks)(nullptr), 2);
  EXPECT_EQ(API(GetTrack)(nullptr, 0), drums);
  EXPECT_EQ(API(GetTrack)(nullptr, 1), unnamed);
  EXPECT_EQ(API(GetTrack)(nullptr, 2), nullptr);
  EXPECT_EQ(API(GetTrack)(nullptr, -1), nullptr);

  EXPECT_EQ(nameOf(drums), "Drums");
  // A track without a name is called after its one-based position, here the second.
  EXPECT_EQ(nameOf(unnamed), "Track 2");
  EXPECT_EQ(nameOf(master), "MASTER");

  auto number = [&](MediaTrack* track) { return API(GetMediaTrackInfo_Value)(track, "IP_TRACKNUMBER"); };
  EXPECT_EQ(number(drums), 1.0);
  EXPECT_EQ(number(unnamed), 2.0);
  EXPECT_EQ(number(master), -1.0);
  // This value comes back as the number itself inside the pointer. Dereferencing it, as for
  // I_RECARM, would read address 2.
  EXPECT_EQ(reinterpret_cast<intptr_t>(API(GetSetMediaTrackInfo)(unnamed, "IP_TRACKNUMBER", nullptr)), 2);
}

TEST_F(ProjectModelTest, track_info_is_read_and_written_through_typed_pointers) {
  MediaTrack* track = reaper().addTrack(nullptr, "Old");
  auto info = API(GetSetMediaTrackInfo);

  char newName[] = "New";
  info(track, "P_NAME", newName);
  EXPECT_STREQ(static_cast<const char*>(info(track, "P_NAME", nullptr)), "New");

  int armed = 1;
  info(track, "I_RECARM", &armed);
  EXPECT_EQ(*static_cast<int*>(info(track, "I_RECARM", nullptr)), 1);
  EXPECT_EQ(API(GetMediaTrackInfo_Value)(track, "I_RECARM"), 1.0);
  EXPECT_EQ(*static_cast<double*>(info(track, "D_VOL", nullptr)), 1.0);
  EXPECT_EQ(*static_cast<int*>(info(track, "I_NCHAN", nullptr)), 2);
  EXPECT_EQ(info(track, "P_PROJECT", nullptr), reaper().currentProject());
  EXPECT_EQ(info(track, "NO_SUCH_VALUE", nullptr), nullptr);
}

TEST_F(ProjectModelTest, free_mode_is_one_setting_under_two_names_and_unknown_names_do_not_set) {
  MediaTrack* track = reaper().addTrack(nullptr, "Clips");
  auto set = API(SetMediaTrackInfo_Value);
  auto get = API(GetMediaTrackInfo_Value);
  EXPECT_FALSE(set(track, "I_NO_SUCH_VALUE", 1.0));
  // P_NAME exists but is text, so the numeric setter must refuse it just like an unknown name.
  EXPECT_FALSE(set(track, "P_NAME", 1.0));
  EXPECT_TRUE(set(track, "I_FREEMODE", 1.0));
  EXPECT_EQ(get(track, "B_FREEMODE"), 1.0);
  EXPECT_NE(reaper().trackChunk(track).find("\nFREEMODE 1\n"), std::string::npos);
  EXPECT_TRUE(set(track, "I_FREEMODE", 2.0));  // fixed lanes: no free positioning
  EXPECT_EQ(get(track, "B_FREEMODE"), 0.0);
  // Writing true through the bool name turns the mode from 2 back to 1, so the last write wins
  // whichever name it uses.
  bool freeMode = true;
  API(GetSetMediaTrackInfo)(track, "B_FREEMODE", &freeMode);
  EXPECT_EQ(get(track, "I_FREEMODE"), 1.0);

  // A REAPER from before I_FREEMODE.
  reaper().api().withholdInfoName("I_FREEMODE");
  // With the name withheld, both ways of access refuse it, while the older B_FREEMODE goes on
  // working.
  EXPECT_FALSE(set(track, "I_FREEMODE", 1.0));
  EXPECT_EQ(API(GetSetMediaTrackInfo)(track, "I_FREEMODE", nullptr), nullptr);
  EXPECT_TRUE(set(track, "B_FREEMODE", 0.0));
}

// Values of C_LANEPLAYS:N: 0 the lane is silent, 1 it plays alone, 2 it plays
// with others. A new track has chosen no lane: every lane plays.
TEST_F(ProjectModelTest, the_fixed_lanes_that_play_are_set_by_lane_and_kept_in_the_chunk) {
  MediaTrack* track = reaper().addTrack(nullptr, "Comp");
  auto set = API(SetMediaTrackInfo_Value);
  auto get = API(GetMediaTrackInfo_Value);
  // Puts the three lanes' values side by side as digits, so "022" reads as lane 0 silent and lanes
  // 1 and 2 playing together.
  auto lanes = [&] {
    std::string values;
    for (const char* name : {"C_LANEPLAYS:0", "C_LANEPLAYS:1", "C_LANEPLAYS:2"}) {
      values += std::to_string(static_cast<int>(get(track, name)));
    }
    return values;
  };
  EXPECT_EQ(lanes(), "222");
  EXPECT_EQ(reaper().trackChunk(track).find("LANESOLO"), std::string::npos);

  struct Step {
    const char* name;
    double value;
    const char* lanes;
  };
  // The steps build on each other and must run in this order. Once lane 1 falls silent, for
  // instance, lane 2 changes from 2 to 1 by itself because it is then the only one left.
  const Step steps[] = {
      {"C_LANEPLAYS:1", 1, "010"},  // alone
      {"C_LANEPLAYS:2", 2, "022"},  // with lane 1
      {"C_LANEPLAYS:1", 0, "001"},
      {"C_LANEPLAYS:2", 0, "001"},  // the only lane that plays goes on
      {"C_LANEPLAYS:0", 7, "001"},  // not a value of it
  };
  for (const Step& step : steps) {
    // The setter answers true even for the last two steps, which change nothing, so only the lane
    // values tell whether a write took effect.
    EXPECT_TRUE(set(track, step.name, step.value));
    EXPECT_EQ(lanes(), step.lanes) << step.name << " := " << step.value;
  }
  signed char alone = 1;
  EXPECT_EQ(*static_cast<signed char*>(API(GetSetMediaTrackInfo)(track, "C_LANEPLAYS:0", &alone)), 1);
  EXPECT_EQ(lanes(), "100");
  // Lane 64 is out of range and "x" is no number, so both count as unknown names.
  EXPECT_EQ(API(GetSetMediaTrackInfo)(track, "C_LANEPLAYS:64", nullptr), nullptr);
  EXPECT_EQ(API(GetSetMediaTrackInfo)(track, "C_LANEPLAYS:x", nullptr), nullptr);

  // Through the chunk, and back to every lane without the line.
  set(track, "C_LANEPLAYS:2", 2);
  std::string chunk = reaper().trackChunk(track);
  EXPECT_NE(chunk.find("\nLANESOLO 5\n"), std::string::npos);
  set(track, "C_LANEPLAYS:1", 1);
  // Lane 1 was set to play alone in between, so "202" can come only from the saved chunk.
  ASSERT_TRUE(API(SetTrackStateChunk)(track, chunk.c_str(), false));
  EXPECT_EQ(lanes(), "202");
  // The erased text is 11 characters long including its line break, which leaves the preceding
  // line intact.
  chunk.erase(chunk.find("LANESOLO 5\n"), 11);
  ASSERT_TRUE(API(SetTrackStateChunk)(track, chunk.c_str(), false));
  EXPECT_EQ(lanes(), "222");
}

TEST_F(ProjectModelTest, guids_are_unique_and_survive_a_trip_through_text) {
  MediaTrack* a = reaper().addTrack(nullptr, "A");
  MediaTrack* b = reaper().addTrack(nullptr, "B");
  GUID* guidA = API(GetTrackGUID)(a);
  ASSERT_NE(guidA, nullptr);
  EXPECT_FALSE(sim::sameGuid(*guidA, *API(GetTrackGUID)(b)));
  EXPECT_EQ(API(GetSetMediaTrackInfo)(a, "GUID", nullptr), guidA);

  char text[64];
  API(guidToString)(guidA, text);
  // 32 hex digits, 4 hyphens and 2 braces.
  EXPECT_EQ(std::strlen(text), 38u);
  EXPECT_EQ(text[0], '{');
  GUID back{};
  API(stringToGuid)(text, &back);
  EXPECT_TRUE(sim::sameGuid(back, *guidA));

  // back still holds the GUID parsed before, so this shows that unreadable text clears the result
  // to zero.
  API(stringToGuid)("not a guid", &back);
  EXPECT_TRUE(sim::sameGuid(back, GUID{}));

  GUID generated{};
  API(genGuid)(&generated);
  EXPECT_FALSE(sim::sameGuid(generated, GUID{}));
}

TEST_F(ProjectModelTest, validate_ptr_knows_live_tracks_of_the_current_project_and_forgets_deleted_ones) {
  ReaProject* first = reaper().currentProject();
  MediaTrack* here = reaper().addTrack(first, "Here");
  ReaProject* second = reaper().addProject();
  MediaTrack* there = reaper().addTrack(second, "There");
  // Adding the second project made it current; without this switch ValidatePtr would look for
  // "here" in the wrong project.
  reaper().setCurrentProject(first);
  auto validate = API(ValidatePtr);
  auto validate2 = API(ValidatePtr2);

  EXPECT_TRUE(validate(here, "MediaTrack*"));
  EXPECT_TRUE(validate(API(GetMasterTrack)(nullptr), "MediaTrack*"));
  EXPECT_FALSE(validate(there, "MediaTrack*"));
  EXPECT_TRUE(validate2(second, there, "MediaTrack*"));
  EXPECT_FALSE(validate(here, "MediaItem*"));
  // Projects themselves validate whether or not they are current, unlike tracks.
  EXPECT_TRUE(validate(second, "ReaProject*"));

  reaper().deleteTrack(here);
  EXPECT_FALSE(validate(here, "MediaTrack*"));
  EXPECT_EQ(API(CountTracks)(first), 0);
  // The freed address is never reused for a new track of the session.
  EXPECT_NE(reaper().addTrack(first, "Next"), here);

  // Closing a project ends its tracks as well, even when both old pointers are passed together.
  reaper().closeProject(second);
  EXPECT_FALSE(validate(second, "ReaProject*"));
  EXPECT_FALSE(validate2(second, there, "MediaTrack*"));
}

TEST_F(ProjectModelTest, time_functions_answer_from_each_projects_own_time_map) {
  ReaProject* first = reaper().currentProject();
  ReaProject* second = reaper().addProject();
  reaper().project(second)->timeMap.setProjectTempo(60.0);
  reaper().project(second)->timeMap.addMarker(4.0, 90.0, 3, 4);

  // The first project runs at 120 bpm, so 1 s is 2 quarter notes; at the second one's 60 bpm it is
  // 1.
  EXPECT_DOUBLE_EQ(API(TimeMap2_timeToQN)(first, 1.0), 2.0);
  EXPECT_DOUBLE_EQ(API(TimeMap2_timeToQN)(nullptr, 1.0), 1.0);  // the current project: the second
  EXPECT_EQ(API(CountTempoTimeSigMarkers)(first), 0);
  ASSERT_EQ(API(CountTempoTimeSigMarkers)(second), 1);
  double bpm = 0;
  int numerator = 0;
  EXPECT_TRUE(API(GetTempoTimeSigMarker)(second, 0, nullptr, nullptr, nullptr, &bpm, &numerator, nullptr, nullptr));
  EXPECT_EQ(bpm, 90.0);
  EXPECT_EQ(numerator, 3);
  API(TimeMap_GetTimeSigAtTime)(second, 5.0, &numerator, nullptr, &bpm);
  EXPECT_EQ(numerator, 3);
}

TEST_F(ProjectModelTest, insert_track_at_index_clamps_the_index_into_the_list) {
  MediaTrack* only = reaper().addTrack(nullptr, "Only");
  // -5 is clamped to the front and 99 to the end, so the existing track ends up between the two
  // new ones at index 1.
  API(InsertTrackAtIndex)(-5, true);
  API(InsertTrackAtIndex)(99, true);
  ASSERT_EQ(API(CountTracks)(nullptr), 3);
  EXPECT_EQ(API(GetTrack)(nullptr, 1), only);
}

}  // namespace
