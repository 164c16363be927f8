/*
 * Checks how each trigger mode turns a MIDI value into a new normalized value for its target
 * parameter. A mode gets the incoming value and the parameter, reads the current setting where it
 * needs it, and returns a number from 0 to 1, or -1 when the target must stay as it is.
 */
#include "midi/MidiTriggerMode.h"

#include <gtest/gtest.h>

#include "kit/IParam.h"
#include "tests/CaseName.h"

namespace gridlark {
namespace {

IParam intParam(int value, int min, int max) {
  IParam param;
  param.InitInt("Column", value, min, max);
  return param;
}

IParam boolParam(bool on) {
  IParam param;
  param.InitBool("Write mode", on);
  return param;
}

// One case: the mode's name, the target with its current value, the MIDI value and the normalized
// result.
struct ModeCase {
  const char* what;
  const char* mode;
  IParam target;
  int midiValue;
  double expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.what; }

class TriggerModes : public testing::TestWithParam<ModeCase> {};

TEST_P(TriggerModes, map_the_value_onto_the_target) {
  const ModeCase& c = GetParam();
  EXPECT_NEAR(createMidiTriggerMode(c.mode)->mapValue(c.midiValue, &c.target), c.expected, 1e-12) << c.what;
}

// With a range of 0 to 7 one step is a seventh, so up from 3 gives 4/7. The relative modes act
// only on 127, and toggle goes to 1 unless the target is already at its maximum. Unknown and empty
// names behave as absolute.
INSTANTIATE_TEST_SUITE_P(
    MidiTriggerMode, TriggerModes,
    testing::Values(
        ModeCase{"absolute middle", "absolute", intParam(0, 0, 7), 64, 64 / 127.0},
        ModeCase{"absolute zero", "anything", intParam(5, 0, 7), 0, 0.0},
        ModeCase{"absolute full", "", intParam(5, 0, 7), 127, 1.0},
        ModeCase{"up one step", "relative-up", intParam(3, 0, 7), 127, 4 / 7.0},
        ModeCase{"up beyond the maximum", "relative-up", intParam(7, 0, 7), 127, -1.0},
        ModeCase{"up on a partial press", "relative-up", intParam(3, 0, 7), 126, -1.0},
        ModeCase{"up on a release", "relative-up", intParam(3, 0, 7), 0, -1.0},
        ModeCase{"down one step", "relative-down", intParam(3, 0, 7), 127, 2 / 7.0},
        ModeCase{"down below the minimum", "relative-down", intParam(0, 0, 7), 127, -1.0},
        ModeCase{"toggle on to off", "toggle", boolParam(true), 127, 0.0},
        ModeCase{"toggle off to on", "toggle", boolParam(false), 127, 1.0},
        ModeCase{"toggle between the ends", "toggle", intParam(3, 0, 7), 127, 1.0},
        ModeCase{"toggle from the maximum", "toggle", intParam(7, 0, 7), 127, 0.0},
        ModeCase{"toggle on a release", "toggle", boolParam(true), 0, -1.0}),
    gridlark::cases::ByPrintedCase());

}  // namespace
}  // namespace gridlark
