/*
 * Asks a probe plug-in through its dispatcher where it sits and compares the answer with the
 * simulated REAPER's own track, index and GUID. The tests build chains, input chains and projects
 * in which a careless search would stop at the wrong entry. An instance is recognised by library
 * name and instance ID together, and a found place is cached until it no longer holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "tests/framework/ProbeSession.h"

namespace probetest {
namespace {

using testing::HasSubstr;

// REAPER adds this flag to indexes in the input chain, so alone it means the first input FX.
constexpr int kInputFx = 0x1000000;

class FxSelfLocation : public ProbeSession {};

TEST_F(FxSelfLocation, CountsOnlyFxEntriesAheadOfItInTheTrackChain) {
  reaper().addTrack(currentProject(), "Empty");
  MediaTrack* track = reaper().addTrack(currentProject(), "Synth");
  const int other = addOtherPlugin(track);
  reaper().setParamAutomated(track, other, 0, true);
  reaper().setParamAutomated(track, other, 1, true);
  const int fx = addProbe(track);
  // The automated parameters must really show up as blocks in the chunk, or the expected index 1
  // would prove nothing about skipping them.
  ASSERT_THAT(reaper().trackChunk(track), HasSubstr("<PARMENV"));

  const probe::Location location = locationOf(track, fx);
  EXPECT_EQ(location.track, track);
  EXPECT_EQ(location.fxIndex, 1);
  EXPECT_FALSE(location.isInputFx);
  EXPECT_EQ(location.fxGuid, fxGuidOf(track, fx));
}

TEST_F(FxSelfLocation, FindsItselfInTheInputChainAfterTheTrackChain) {
  MediaTrack* track = reaper().addTrack(currentProject(), "Vocals");
  addOtherPlugin(track);
  const int fx = addProbe(track, true);
  ASSERT_EQ(fx, kInputFx);

  const probe::Location location = locationOf(track, fx);
  EXPECT_EQ(location.track, track);
  EXPECT_EQ(location.fxIndex, 0);
  EXPECT_TRUE(location.isInputFx);
  EXPECT_EQ(location.fxGuid, fxGuidOf(track, kInputFx));
}

TEST_F(FxSelfLocation, TellsTwoInstancesOnOneTrackApartByTheirInstanceIds) {
  MediaTrack* track = reaper().addTrack(currentProject());
  const int first = addProbe(track);
  const int second = addProbe(track);
  EXPECT_EQ(locationOf(track, second).fxIndex, 1);
  EXPECT_EQ(locationOf(track, first).fxIndex, 0);
}

TEST_F(FxSelfLocation, SearchesTheCurrentProjectFirstThenTheOtherOpenProjects) {
  ReaProject* first = currentProject();
  addOtherPlugin(reaper().addTrack(first, "Drums"));
  ReaProject* second = reaper().addProject("second.RPP");
  reaper().addTrack(second, "Bass");
  MediaTrack* track = reaper().addTrack(second, "Keys");
  const int fx = addProbe(track);
  // Makes the probe's project the one that is not current, so the search has to go on past the
  // first.
  reaper().setCurrentProject(first);

  const probe::Location location = locationOf(track, fx);
  EXPECT_EQ(location.track, track);
  EXPECT_EQ(location.fxIndex, 0);
}

TEST_F(FxSelfLocation, AfterAMoveToAnotherTrackTheCacheEmptiesThenTheFxIsFoundAgain) {
  MediaTrack* from = reaper().addTrack(currentProject(), "From");
  MediaTrack* to = reaper().addTrack(currentProject(), "To");
  addOtherPlugin(to);
  addProbe(from);
  ASSERT_EQ(locationOf(from, 0).track, from);

  // Moving keeps the instance and its GUID; the old place holds no FX now.
  sim::FxChain& source = reaper().track(from)->fx;
  sim::FxChain& target = reaper().track(to)->fx;
  target.push_back(std::move(source.front()));
  source.erase(source.begin());

  // The first query finds the cached place stale and answers with no track; only the next one
  // searches again, so these two calls cannot be merged.
  EXPECT_EQ(locationOf(to, 1).track, nullptr);
  const probe::Location moved = locationOf(to, 1);
  EXPECT_EQ(moved.track, to);
  EXPECT_EQ(moved.fxIndex, 1);
  EXPECT_EQ(moved.fxGuid, fxGuidOf(to, 1));
}

TEST_F(FxSelfLocation, MatchesItsLibraryNameIgnoringCaseButNotALongerName) {
  const std::pair<const char*, bool> cases[] = {{"FWPROBEPLUG", true}, {"FwProbePlugin", false}};
  for (const auto& [library, found] : cases) {
    MediaTrack* track = reaper().addTrack(currentProject(), library);
    const int fx = addProbe(track, false, library);
    EXPECT_EQ(locationOf(track, fx).track, found ? track : nullptr) << library;
    // Each library file counts IDs on its own, so both probes get ID 0; were the first track left,
    // the second probe could match its entry.
    reaper().deleteTrack(track);
  }
}

}  // namespace
}  // namespace probetest
