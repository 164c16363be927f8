/*
 * Drives a track's FX chain through the TrackFX functions and compares their answers with the
 * simulator's own view of the plug-ins. The tests cover finding a plug-in by name, choosing where
 * it is inserted, setting its parameters and closing its instance. Normal and input chains belong
 * to the same track but count their FX separately, so an index means something only together with
 * its chain.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

// Added to an index to address the input chain: kInput is its first FX, kInput + 1 its second.
constexpr int kInput = 0x1000000;

class FxChainTest : public ReaperTest {
 protected:
  // Initialised after the ReaperTest base, so reaper() is ready by then; each test gets a new
  // fixture object and with it a new track.
  MediaTrack* track_ = reaper().addTrack(nullptr, "Keys");
};

TEST_F(FxChainTest, add_by_name_finds_plugins_by_shown_name_effect_name_or_file_name_ignoring_case) {
  const std::string names[] = {"Sim Fixture (Gridlark Tests)",
                               "VST: Sim Fixture (Gridlark Tests)",
                               "sim fixture",
                               "SimFixturePlug",
                               "SIMFIXTUREPLUG.SO",
                               "OtherFixture"};
  auto add = API(TrackFX_AddByName);
  // Each pass appends, so the returned index equals the count before it: 0 for the first name, 5
  // for the sixth, leaving 6 FX.
  for (const std::string& name : names) {
    const int before = API(TrackFX_GetCount)(track_);
    EXPECT_EQ(add(track_, name.c_str(), false, -1), before) << name;
  }
  EXPECT_EQ(API(TrackFX_GetCount)(track_), 6);
  EXPECT_EQ(add(track_, "No Such Plug-in", false, 1), -1);
  EXPECT_EQ(add(track_, "", false, 1), -1);
  EXPECT_EQ(API(TrackFX_GetCount)(track_), 6);
}

TEST_F(FxChainTest, a_scan_by_effect_name_loads_the_likeliest_library_first_and_stops_at_a_match) {
  // Gives the folder a second library with the same effect name, so only the order of the scan
  // decides which file is loaded.
  reapertest::fs::copy_file(reapertest::fs::path(pluginFolder()) / "SimFixturePlug.so",
                            reapertest::fs::path(pluginFolder()) / "SimFixture.so");
  EXPECT_EQ(API(TrackFX_AddByName)(track_, "Sim Fixture (Gridlark Tests)", false, 1), 0);
  EXPECT_EQ(reaper().fx(track_, 0)->info().fileName, "SimFixture.so");
  EXPECT_EQ(closedInstances(), 1);  // the one loaded to read its name

  EXPECT_EQ(API(TrackFX_AddByName)(track_, "VST: Sim Fixture (Gridlark Tests)", false, -1), 1);
  // Still one closed instance: this add closed no further one to learn a name.
  EXPECT_EQ(closedInstances(), 1);
}

TEST_F(FxChainTest, instantiate_decides_between_query_add_if_missing_always_add_and_insert_at) {
  auto add = API(TrackFX_AddByName);
  EXPECT_EQ(add(track_, "SimFixturePlug", false, 0), -1);  // query only: nothing there
  EXPECT_EQ(API(TrackFX_GetCount)(track_), 0);
  EXPECT_EQ(add(track_, "OtherFixture", false, 1), 0);  // added because missing
  EXPECT_EQ(add(track_, "SimFixturePlug", false, 1), 1);
  EXPECT_EQ(add(track_, "SimFixturePlug", false, 1), 1);  // found, not added again
  EXPECT_EQ(add(track_, "SimFixturePlug", false, 0), 1);
  EXPECT_EQ(add(track_, "SimFixturePlug", false, -1), 2);     // always added
  // From -1000 downwards the value encodes a position, -1000 - n for index n. The chain of 3
  // becomes 4 with this FX at 0, then 5 with the next at 2; -1999 asks for 999 and lands at 5, the
  // end. OtherFixture moves from 0 to 1 through the first insertion.
  EXPECT_EQ(add(track_, "SimFixturePlug", false, -1000), 0);  // inserted first
  EXPECT_EQ(add(track_, "SimFixturePlug", false, -1002), 2);
  EXPECT_EQ(add(track_, "SimFixturePlug", false, -1999), 5);  // clamped to the end
  EXPECT_EQ(API(TrackFX_GetCount)(track_), 6);
  EXPECT_EQ(reaper().fx(track_, 1)->info().fileName, "OtherFixture.so");
}

TEST_F(FxChainTest, the_input_chain_is_separate_and_addressed_with_the_input_flag) {
  auto add = API(TrackFX_AddByName);
  EXPECT_EQ(add(track_, "OtherFixture", false, 1), 0);
  EXPECT_EQ(add(track_, "SimFixturePlug", true, 1), 0);
  // OtherFixture is in the track's normal chain, but a query of the input chain must not find it
  // there.
  EXPECT_EQ(add(track_, "OtherFixture", true, 0), -1);
  EXPECT_EQ(API(TrackFX_GetCount)(track_), 1);
  EXPECT_EQ(API(TrackFX_GetRecCount)(track_), 1);

  EXPECT_EQ(reaper().fx(track_, kInput)->info().fileName, "SimFixturePlug.so");
  GUID* trackFxGuid = API(TrackFX_GetFXGUID)(track_, 0);
  GUID* inputFxGuid = API(TrackFX_GetFXGUID)(track_, kInput);
  ASSERT_NE(trackFxGuid, nullptr);
  ASSERT_NE(inputFxGuid, nullptr);
  EXPECT_FALSE(sim::sameGuid(*trackFxGuid, *inputFxGuid));
  EXPECT_EQ(API(TrackFX_GetFXGUID)(track_, kInput + 1), nullptr);
  EXPECT_EQ(API(TrackFX_GetFXGUID)(track_, 1), nullptr);
}

TEST_F(FxChainTest, parameters_reach_the_instance_and_enabling_is_kept_per_fx) {
  // Placed in the input chain; the returned index is handed on unchanged to the TrackFX calls
  // below.
  const int fx = reaper().addFx(track_, "SimFixturePlug", true);
  double low = -1, high = -1;
  EXPECT_FLOAT_EQ(API(TrackFX_GetParam)(track_, fx, 0, &low, &high), 0.5);
  EXPECT_EQ(low, 0.0);
  EXPECT_EQ(high, 1.0);

  EXPECT_TRUE(API(TrackFX_SetParamNormalized)(track_, fx, 0, 0.25));
  EXPECT_FLOAT_EQ(reaper().fxPlugin(track_, fx)->getParameter(0), 0.25f);
  // Parameter 7 and the FX after the last are refused with false, while reading a missing
  // parameter gives 0.0 and accepts null for the range.
  EXPECT_FALSE(API(TrackFX_SetParamNormalized)(track_, fx, 7, 0.25));
  EXPECT_FALSE(API(TrackFX_SetParamNormalized)(track_, fx + 1, 0, 0.25));
  EXPECT_EQ(API(TrackFX_GetParam)(track_, fx, 7, nullptr, nullptr), 0.0);

  EXPECT_TRUE(API(TrackFX_GetEnabled)(track_, fx));
  API(TrackFX_SetEnabled)(track_, fx, false);
  EXPECT_FALSE(API(TrackFX_GetEnabled)(track_, fx));
  EXPECT_FALSE(API(TrackFX_GetEnabled)(track_, fx + 1));
}

TEST_F(FxChainTest, removing_an_fx_or_deleting_its_track_closes_the_instance) {
  reaper().addFx(track_, "SimFixturePlug");
  reaper().addFx(track_, "SimFixturePlug", true);
  // Index 0 without the input flag removes the FX of the normal chain only; the input FX stays
  // open until its track is deleted, which brings the closed count to 2.
  reaper().removeFx(track_, 0);
  EXPECT_EQ(closedInstances(), 1);
  EXPECT_EQ(API(TrackFX_GetCount)(track_), 0);
  reaper().deleteTrack(track_);
  EXPECT_EQ(closedInstances(), 2);
  EXPECT_EQ(API(TrackFX_GetRecCount)(track_), 0);
}

TEST_F(FxChainTest, adding_an_unknown_plugin_from_a_test_is_a_load_error_naming_it) {
  try {
    reaper().addFx(track_, "Missing");
    // Reached only if addFx returns without throwing; an exception of another type is not caught
    // here and fails the test as well.
    FAIL() << "no error";
  } catch (const sim::LoadError& error) {
    EXPECT_NE(std::string(error.what()).find("Missing"), std::string::npos);
  }
}

}  // namespace
