// The simulated REAPER's checks of what plug-ins do: calls that the real
// REAPER would take badly are reported, so that the other tests can insist
// on none.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/reaper/Reaper.h"
#include "tests/CaseName.h"

namespace {

using Failures = std::vector<std::string>;

// Has no teardown check for failures, since tests here provoke them on purpose.
class SimulatorChecksTest : public ::testing::Test {
 protected:
  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
};

// One parameter-list notice: the effect's count when the notice arrives, the first index affected,
// and how many parameters were added or, if negative, removed.
struct NoticeCase {
  const char* what;
  int paramsAfter;
  int first;
  int count;
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoticeCase.
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.what; }

class ParamListNoticeTest : public SimulatorChecksTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ParamListNoticeTest, ANoticeMustDescribeAChangeAlreadyMade) {
  // A zeroed effect with just the magic and the count stands in for a plug-in, so none has to be
  // opened.
  AEffect effect{};
  effect.magic = kEffectMagic;
  effect.numParams = GetParam().paramsAfter;
  int32_t range[2] = {GetParam().first, GetParam().count};
  sim::Host::callback()(&effect, audioMasterVendorSpecific, static_cast<VstInt32>(0xDEADBEEF), audioMasterAutomate,
                        range, 0.0f);
  EXPECT_EQ(reaper.checks().failures().empty(), GetParam().accepted);
}

// An addition must fit the count already reached: 100 + 20 = 120 passes with 120 parameters but
// not with 100. A removal may start at the new end, 100 of 100, but not at 101. A count of 0 is
// refused.
INSTANTIATE_TEST_SUITE_P(Notices, ParamListNoticeTest,
                         ::testing::Values(NoticeCase{"a block appended", 120, 100, 20, true},
                                           NoticeCase{"told before it was inserted", 100, 100, 20, false},
                                           NoticeCase{"the last block removed", 100, 100, -20, true},
                                           NoticeCase{"removal beyond the list", 100, 101, -20, false},
                                           NoticeCase{"nothing changed", 100, 50, 0, false}),
                         gridlark::cases::ByPrintedCase());

TEST_F(SimulatorChecksTest, AnUndoBlockEndedInsideThePluginLockIsReported) {
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
  sim::Plugin* plugin = reaper.fxPlugin(track, reaper.addFx(track, "Gridlark"));
  auto begin = reinterpret_cast<void (*)(ReaProject*)>(reaper.lookup("Undo_BeginBlock2"));
  auto end = reinterpret_cast<void (*)(ReaProject*, const char*, int)>(reaper.lookup("Undo_EndBlock2"));
  bool ended = false;
  // The Instance ID parameter is written back, and the host told, under the lock.
  reaper.host().setCallObserver([&](sim::Plugin*, const sim::HostCall& call) {
    // Only the first report runs the undo block, so exactly one failure is expected below.
    if (call.kind != sim::HostCallKind::Automate || ended) return;
    ended = true;
    begin(nullptr);
    end(nullptr, "inside", -1);
  });
  plugin->setParameter(16, 0.5f);
  // The observer refers to locals of this test, so it is removed before they go out of scope.
  reaper.host().setCallObserver(nullptr);
  ASSERT_TRUE(ended);
  const Failures failures = reaper.checks().failures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("undo block \"inside\" ended while the thread holds a plug-in lock"),
            std::string::npos);
  reaper.checks().clear();
}

}  // namespace
