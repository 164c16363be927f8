/*
 * Runs the worker demo once with its output caught in string streams, and checks that it succeeds
 * and prints the expected passages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "sim/cli/WorkerDemo.h"

namespace {

using testing::HasSubstr;

TEST(WorkerDemo, ShowsTheChunkTheRegistrationAndWhatTheCallbacksReceive) {
  std::ostringstream out, err;
  ASSERT_EQ(sim::runWorkerDemo(GRIDLARK_PLUGIN_DIR, out, err), 0) << err.str();
  const std::string text = out.str();
  // Each passage is searched for on its own, so their order is not checked, except inside one
  // string: the last wants the gone callback before the empty registration list.
  for (const char* part : {"<FXCHAIN_REC", "GridlarkWorker.so", "  API_gridlarkworker\n",
                           "\"Publish\" now reads Off", "16 input channels", "After unpublish it answers nothing.",
                           "audio callback: 1 call(s), 256 frames, peaks 0.500 / 0.250",
                           "MIDI callback: 90 3C 64 at frame 10",
                           "track output: audio unchanged, MIDI [90 3C 64 at frame 10]",
                           "gone callback ran.\nREAPER's registrations:\n  (none)\n"})
    EXPECT_THAT(text, HasSubstr(part));
}

}  // namespace
