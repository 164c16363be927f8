// The Gridlark deliverable as an FX of a track in the simulated REAPER:
// parameter automation read back from an envelope, and the actions that show
// and hide the instance REAPER's projects hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"

namespace {

// Global parameters of the main plug-in.
constexpr int kSelectedSlot = 13;
// The tests press this parameter by writing 1.0 to it, and each press that counts moves the
// selection on by one slot.
constexpr int kGoToNextSlot = 53;
// Scales the normalized parameter value to a slot number: slot 2 reads back as 2 / 64 = 0.03125.
constexpr int kSlotCount = 64;

// Automation modes.
constexpr int kTrimRead = 0;
constexpr int kRead = 1;
constexpr int kTouch = 2;
constexpr int kWrite = 3;
constexpr int kLatch = 4;
constexpr int kLatchPreview = 5;
// Lies outside the mode numbers 0 to 5, because 0 is already a real mode (trim/read).
constexpr int kNoOverride = -1;

// Longer than the interval after which a repeated value counts again.
constexpr double kPastRepeatInterval = 0.13;

class GridlarkOnATrack : public ::testing::Test {
 protected:
  // The track and the FX already exist here, since the member initializers below made them.
  void SetUp() override { reaper.runMainThread(); }
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{}); }

  sim::Plugin& plugin() { return *reaper.fxPlugin(track, fx); }
  // Rounds instead of truncating, so a float slightly under n / 64 still gives n.
  int selectedSlot() { return static_cast<int>(std::lround(plugin().getParameter(kSelectedSlot) * kSlotCount)); }
  void setTrackMode(int mode) { reaper.track(track)->info.set("I_AUTOMODE", mode); }
  // The host writes the value again after the repeat interval.
  void repeatLater(int index, float value) {
    // The clock has to move first: a repeat inside the interval would not count even in the modes
    // where repeats act.
    reaper.transport().advance(kPastRepeatInterval);
    plugin().setParameter(index, value);
  }

  // Must stay the first member: the initializers of track and fx call into it.
  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
  int fx = reaper.addFx(track, "Gridlark");
};

struct EnvelopeCase {
  const char* name;
  bool automated;
  int trackMode;
  int globalOverride;
  bool repeatsAct;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

class EnvelopePlayback : public GridlarkOnATrack, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EnvelopePlayback, RepeatsActOnlyWhileTheEnvelopeIsNotRead) {
  const EnvelopeCase& c = GetParam();
  reaper.setParamAutomated(track, fx, kGoToNextSlot, c.automated);
  setTrackMode(c.trackMode);
  reaper.globalAutomationOverride = c.globalOverride;

  plugin().setParameter(kGoToNextSlot, 1.0f);
  repeatLater(kGoToNextSlot, 1.0f);
  // The first write selects slot 1 in each case; the repeat moves on to slot 2 only where repeats
  // act.
  EXPECT_EQ(selectedSlot(), c.repeatsAct ? 2 : 1);

  // A crossing is a press in every mode.
  plugin().setParameter(kGoToNextSlot, 0.0f);
  plugin().setParameter(kGoToNextSlot, 1.0f);
  // Going down to 0 moves nothing and coming back up moves one slot, so the totals are 3 with the
  // counted repeat and 2 without it.
  EXPECT_EQ(selectedSlot(), c.repeatsAct ? 3 : 2);
}

// An override other than -1 replaces the track's mode: a reading track under a write override acts
// on repeats, a writing track under a read override does not. Without an envelope, repeats act
// even in read mode.
INSTANTIATE_TEST_SUITE_P(Modes, EnvelopePlayback,
                         ::testing::Values(EnvelopeCase{"NoEnvelope", false, kRead, kNoOverride, true},
                                           EnvelopeCase{"Read", true, kRead, kNoOverride, false},
                                           EnvelopeCase{"TrimRead", true, kTrimRead, kNoOverride, false},
                                           EnvelopeCase{"Touch", true, kTouch, kNoOverride, false},
                                           EnvelopeCase{"Latch", true, kLatch, kNoOverride, false},
                                           EnvelopeCase{"Write", true, kWrite, kNoOverride, true},
                                           EnvelopeCase{"LatchPreview", true, kLatchPreview, kNoOverride, true},
                                           EnvelopeCase{"WriteOverridesReadingTrack", true, kRead, kWrite, true},
                                           EnvelopeCase{"ReadOverridesWritingTrack", true, kWrite, kRead, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridlarkOnATrack, ShowHideTogglesTheFloatingWindowOfTheFirstInstanceInTheProject) {
  // Added after the fixture's own instance, so the action has two candidates and must pick the
  // earlier one.
  const int second = reaper.addFx(track, "Gridlark");
  const int id = reaper.registrations().commandId("ShowHideGridlark");
  ASSERT_NE(id, 0);
  EXPECT_EQ(reaper.actionToggleState(id), 0);

  EXPECT_TRUE(reaper.runAction(id));
  // Asserted, because the next check dereferences the floating window.
  ASSERT_TRUE(reaper.fx(track, fx)->isFloatingWindowOpen());
  // REAPER opened the plug-in's editor in it.
  EXPECT_NE(reaper.fx(track, fx)->floatingWindow()->editorWindow(), nullptr);
  EXPECT_FALSE(reaper.fx(track, second)->isFloatingWindowOpen());
  EXPECT_EQ(reaper.actionToggleState(id), 1);

  EXPECT_TRUE(reaper.runAction(id));
  EXPECT_FALSE(reaper.fx(track, fx)->isFloatingWindowOpen());
  EXPECT_EQ(reaper.actionToggleState(id), 0);
}

}  // namespace
