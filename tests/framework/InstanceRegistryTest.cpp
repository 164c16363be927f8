/*
 * Checks how instances of the probe get their IDs, defend the parameter that shows them, and are
 * found in project order.
 */
#include <gtest/gtest.h>

#include "tests/framework/ProbeSession.h"

namespace probetest {
namespace {

class InstanceRegistry : public ProbeSession {};

TEST_F(InstanceRegistry, InstanceIdsFollowTheLargestLiveId) {
  MediaTrack* track = reaper().addTrack(currentProject());
  for (int i = 0; i < 3; ++i) addProbe(track);
  EXPECT_EQ(instanceIdOf(track, 0), 0);
  EXPECT_EQ(instanceIdOf(track, 1), 1);
  EXPECT_EQ(instanceIdOf(track, 2), 2);

  reaper().removeFx(track, 2);
  EXPECT_EQ(instanceIdOf(track, addProbe(track)), 2);

  // After this removal IDs 1 and 2 remain, so the next is 3; the free 0 is not reused.
  reaper().removeFx(track, 0);
  EXPECT_EQ(instanceIdOf(track, addProbe(track)), 3);
}

TEST_F(InstanceRegistry, TheInstanceIdParameterAlwaysShowsTheOwnId) {
  MediaTrack* track = reaper().addTrack(currentProject());
  addProbe(track);
  const int fx = addProbe(track);
  // This local hides the namespace of the same name, but probe::kInstanceIdParam still resolves,
  // since lookup before :: skips variables.
  sim::Plugin& probe = plugin(track, fx);
  probe.clearLog();

  probe.setParameter(probe::kInstanceIdParam, 0.5f);

  EXPECT_EQ(instanceIdOf(track, fx), 1);
  const auto automated = probe.log().callsOf(sim::HostCallKind::Automate);
  ASSERT_EQ(automated.size(), 1u);
  EXPECT_EQ(automated[0].index, probe::kInstanceIdParam);
  // The parameter holds the ID divided by 100000, so ID 1 goes back as 0.00001.
  EXPECT_NEAR(automated[0].value, 1.0 / 100000.0, 1e-9);
}

TEST_F(InstanceRegistry, FindsTheInstanceWhoseFxComesFirstInTheProject) {
  MediaTrack* first = reaper().addTrack(currentProject());
  MediaTrack* second = reaper().addTrack(currentProject());
  const int older = addProbe(second);
  const int newer = addProbe(first);
  ASSERT_EQ(instanceIdOf(first, newer), 1);

  // The answer is ID 1, the newer probe, as its track comes first.
  EXPECT_EQ(plugin(second, older).dispatch(effVendorSpecific, probe::kFindInstanceInProjects), 1);
}

}  // namespace
}  // namespace probetest
