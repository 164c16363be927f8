/*
 * Pins down how a parameter stores its value, maps it to and from the host's range of 0 to 1, and
 * words it for display. Plain tests define a parameter, change it or a copy of it, and read both
 * back, since a setter that wrote into shared data would show up in the other object. A table
 * covers rounding and capping for switches, integers, enums and doubles. Later tests cover the
 * shape, values that are not finite, and the choice between number, display text and label.
 */
#include "kit/IParam.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Formats into a local buffer and returns a string, so the comparisons are by content. With
// normalized set, value is a position from 0 to 1 within the range; with withTexts off, the number
// is written even where a display text exists.
std::string Display(const IParam& param, double value, bool normalized = false, bool withTexts = true) {
  char buffer[IParam::kDisplaySize];
  param.GetDisplayForHost(value, normalized, buffer, withTexts);
  return buffer;
}

}  // namespace

TEST(IParam, InitialisersSetRangesThatAreNeverEmpty) {
  IParam intParam, enumParam, oneChoice, boolParam;
  intParam.InitInt("i", 0, 0, 0);
  enumParam.InitEnum("e", 1, 3);
  oneChoice.InitEnum("one", 0, 1);
  boolParam.InitBool("b", true);

  EXPECT_EQ(intParam.Type(), IParam::kInt);
  // The empty range 0 to 0 is widened to 0 to 1, and so is that of the enum with one choice below.
  // Normalizing divides by the width of the range, which must not be zero.
  EXPECT_EQ(intParam.GetMax(), 1.0);
  // InitEnum takes a count of choices, so three choices run from 0 to 2.
  EXPECT_EQ(enumParam.GetMax(), 2.0);
  EXPECT_EQ(oneChoice.GetMax(), 1.0);
  EXPECT_EQ(boolParam.Value(), 1.0);
  EXPECT_EQ(boolParam.GetDefault(), 1.0);
  EXPECT_STREQ(boolParam.GetDisplayText(0), "Off");
  EXPECT_STREQ(boolParam.GetDisplayText(1), "On");
  EXPECT_EQ(intParam.GetDisplayPrecision(), 0);
}

TEST(IParam, KeepsItsFirstTypeButTakesANewRange) {
  IParam param;
  param.InitBool("b", false);
  param.InitInt("i", 3, 0, 10);
  // Code that branches on Type still sees a switch here, although the range now reaches 10. The
  // type alone therefore says nothing certain about the range.
  EXPECT_EQ(param.Type(), IParam::kBool);
  EXPECT_EQ(param.GetMax(), 10.0);
  EXPECT_EQ(param.Value(), 3.0);
}

TEST(IParam, NamesLongerThanTheirBuffersAreCut) {
  IParam param;
  const std::string longName(200, 'n');
  const std::string longLabel(100, 'l');
  param.InitInt(longName.c_str(), 0, 0, 1, longLabel.c_str(), longLabel.c_str());
  param.SetDisplayText(0, longLabel.c_str());
  // Names are cut to 63 characters, groups and display texts to 31.
  EXPECT_EQ(std::string(param.GetNameForHost().c_str()), longName.substr(0, 63));
  EXPECT_EQ(std::string(param.GetGroupForHost().c_str()), longLabel.substr(0, 31));
  EXPECT_EQ(std::string(param.GetDisplayText(0)), longLabel.substr(0, 31));
}

// Copies share their texts, and the parameters of a block their group text:
// changing one parameter's texts must leave every other as it was.
TEST(IParam, SharedTextsChangeForOneParameterOnly) {
  IParam original;
  original.InitBool("Trigger", false, "label", "Slot 1, 1");
  IParam copy = original;
  copy.SetName("Renamed");
  copy.SetGroup("");
  EXPECT_STREQ(original.GetNameForHost().c_str(), "Trigger");
  EXPECT_STREQ(original.GetGroupForHost().c_str(), "Slot 1, 1");
  EXPECT_STREQ(copy.GetNameForHost().c_str(), "Renamed");
  EXPECT_STREQ(copy.GetLabel(), "label");
  EXPECT_STREQ(copy.GetGroupForHost().c_str(), "");

  // A block's parameters are named by its group text and their own names;
  // one that takes texts of its own leaves the block, keeping its name.
  IParam prototype;
  prototype.InitBool(std::string(40, 's').c_str(), false, "unit");
  const std::string group(40, 'g');
  auto block = SharedRef<const ParamGroupText>::Make(group);
  IParam first = prototype;
  IParam second;
  first.JoinBlock(block);
  second.JoinBlock(block);
  // Drops the test's own reference, so from here on the parameters themselves must keep the group
  // text alive.
  block = {};
  // The name is the group text followed by the parameter's own name, cut as a whole: 40 characters
  // of group leave room for 23 of the 40 in the name. The second parameter has no name of its own
  // and shows the bare group text.
  EXPECT_EQ(std::string(first.GetNameForHost().c_str()), group + std::string(23, 's'));
  EXPECT_EQ(std::string(second.GetNameForHost().c_str()), group);
  // The prototype still shares its texts with this parameter, so the new label must go into a
  // separate set. The composed name and the group have to read the same before and after.
  first.SetLabel("own");
  EXPECT_STREQ(prototype.GetLabel(), "unit");
  EXPECT_STREQ(prototype.GetNameForHost().c_str(), std::string(40, 's').c_str());
  EXPECT_EQ(std::string(first.GetNameForHost().c_str()), group + std::string(23, 's'));
  EXPECT_EQ(std::string(first.GetGroupForHost().c_str()), group.substr(0, 31));
  EXPECT_EQ(std::string(second.GetGroupForHost().c_str()), group.substr(0, 31));
}

// Copies share their range, shape and display texts as well: whatever
// changes one of them leaves the original and every other copy as it was.
TEST(IParam, SharedDefinitionChangesForOneParameterOnly) {
  IParam original;
  original.InitEnum("Mode", 1, 3);
  original.SetDisplayText(0, "A");
  // One copy for each way of changing the definition, so a setter that forgets to separate its
  // data first alters the original and fails below.
  IParam copies[5] = {original, original, original, original, original};
  copies[0].InitInt("Mode", 0, -5, 5);
  copies[1].SetShape(2.0);
  copies[2].SetDisplayPrecision(3);
  copies[3].NegateDisplay();
  copies[4].SetDisplayText(1, "B");
  copies[4].Set(2.0);
  EXPECT_EQ(original.Type(), IParam::kEnum);
  EXPECT_EQ(original.GetMin(), 0.0);
  EXPECT_EQ(original.GetMax(), 2.0);
  EXPECT_EQ(original.GetShape(), 1.0);
  EXPECT_EQ(original.GetDisplayPrecision(), 0);
  EXPECT_FALSE(original.NegatesDisplay());
  EXPECT_EQ(original.GetNDisplayTexts(), 1);
  EXPECT_EQ(original.Value(), 1.0);
  EXPECT_EQ(copies[0].GetMin(), -5.0);
  // Defining the copy again as an integer replaces its range but keeps the display text it was
  // copied with.
  EXPECT_EQ(copies[0].GetNDisplayTexts(), 1);
  EXPECT_EQ(copies[1].GetShape(), 2.0);
  EXPECT_EQ(copies[2].GetDisplayPrecision(), 3);
  EXPECT_TRUE(copies[3].NegatesDisplay());
  EXPECT_STREQ(copies[4].GetDisplayText(1), "B");
  EXPECT_STREQ(copies[3].GetDisplayText(1), "");
  // The value belongs to each copy: setting copies[4] to 2 leaves this one at the 1 it was copied
  // with.
  EXPECT_EQ(copies[3].Value(), 1.0);
}

struct NormalizedCase {
  const char* what;
  int type;  // 1 switch, 2 int, 3 enum, 4 double in steps of 1
  int min, max;
  double normalized;
  double expected;
};

void PrintTo(const NormalizedCase& c, std::ostream* os) { *os << c.what; }

class IParamSetNormalized : public testing::TestWithParam<NormalizedCase> {};

TEST_P(IParamSetNormalized, RoundsToStepsAndCapsAtMaxOnly) {
  const NormalizedCase& c = GetParam();
  IParam param;
  if (c.type == 1) {
    param.InitBool("p", false);
  } else if (c.type == 2) {
    param.InitInt("p", 0, c.min, c.max);
  } else if (c.type == 3) {
    // Turns the largest value back into a count of choices, so a maximum of 2 asks for three.
    param.InitEnum("p", 0, c.max + 1);
  } else {
    param.InitDouble("p", 0.0, c.min, c.max, 1.0);
  }
  // The value is min + normalized * (max - min), rounded except for doubles. The offset case gives
  // -12 + 0.25 * 24 = -6, and 0.5 * 3 = 1.5 rounds up to 2.
  param.SetNormalized(c.normalized);
  EXPECT_EQ(param.Value(), c.expected) << c.what;
  // What the host is told reads back within the range.
  EXPECT_EQ(param.GetNormalized(), std::clamp((c.expected - c.min) / (c.max - c.min), 0.0, 1.0)) << c.what;
}

// The two ends differ: 1.2 * 10 = 12 is capped at 10, while -0.1 * 10 = -1 is stored below the
// minimum. Reading that -1 back normalized still gives 0, because the way back clamps at both
// ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, IParamSetNormalized,
    testing::Values(NormalizedCase{"int half rounds up", 2, 0, 3, 0.5, 2.0},
                    NormalizedCase{"enum half", 3, 0, 2, 0.5, 1.0},
                    NormalizedCase{"above one is capped", 2, 0, 10, 1.2, 10.0},
                    NormalizedCase{"below zero is not raised", 2, 0, 10, -0.1, -1.0},
                    NormalizedCase{"offset range", 2, -12, 12, 0.25, -6.0},
                    NormalizedCase{"switch just below half", 1, 0, 1, 0.49, 0.0},
                    NormalizedCase{"switch half", 1, 0, 1, 0.5, 1.0},
                    NormalizedCase{"switch above one", 1, 0, 1, 1.7, 1.0},
                    NormalizedCase{"switch below zero is not raised", 1, 0, 1, -0.7, -1.0},
                    NormalizedCase{"two-choice enum", 3, 0, 1, 0.5, 1.0},
                    NormalizedCase{"double from 0 to 1 is not rounded", 4, 0, 1, 0.3, 0.3}),
    gridlark::cases::ByPrintedCase());

// Switches take a short path of their own: a parameter that stops being one
// (a wider range, a shape) must leave it, and a copy keeps its own way.
TEST(IParam, ASwitchDefinedAgainRoundsByItsNewDefinition) {
  IParam widened;
  widened.InitBool("b", false);
  widened.InitInt("b", 0, 0, 4);
  widened.SetNormalized(0.5);
  // Half of 4 is 2; a parameter still treated as a switch would have gone to 1.
  EXPECT_EQ(widened.Value(), 2.0);

  IParam shaped;
  shaped.InitEnum("e", 0, 2);
  // Copied before the shape is set, so the copy remains a plain switch and takes 0.3 as off.
  IParam copy = shaped;
  shaped.SetShape(0.5);
  shaped.SetNormalized(0.3);  // 0.3 ^ 0.5 is above a half
  EXPECT_EQ(shaped.Value(), 1.0);
  copy.SetNormalized(0.3);
  EXPECT_EQ(copy.Value(), 0.0);
}

TEST(IParam, NormalizedValueClampsAndFollowsTheShape) {
  IParam param;
  // The last argument is the shape, used as an exponent on the way in and as its inverse on the
  // way out: 0.5 becomes 0.5^2 * 4 = 1, and 1 becomes 0.5 again. Values outside 0 to 4 are clamped
  // first, so 9 gives 1 and -3 gives 0.
  param.InitDouble("d", 0.0, 0.0, 4.0, 0.01, "", "", 2.0);
  EXPECT_DOUBLE_EQ(param.GetNormalized(9.0), 1.0);
  EXPECT_DOUBLE_EQ(param.GetNormalized(-3.0), 0.0);
  EXPECT_DOUBLE_EQ(param.GetNormalized(1.0), 0.5);  // (1/4)^(1/2)
  param.SetNormalized(0.5);
  EXPECT_DOUBLE_EQ(param.Value(), 1.0);  // doubles are not rounded to the step
}

TEST(IParam, ValuesThatAreNotNumbersNeverReachTheParameter) {
  IParam param;
  param.InitDouble("d", 0.25, 0.0, 1.0, 0.01);
  param.SetNormalized(0.5);
  param.SetNormalized(std::numeric_limits<double>::quiet_NaN());
  // NaN compares false with everything, so clamping by comparison would not stop it. The earlier
  // value stays.
  EXPECT_DOUBLE_EQ(param.Value(), 0.5);

  param.SetClamped(std::numeric_limits<double>::infinity());
  // Infinity falls back to the default of 0.25 and not to the maximum, whereas the finite 7.0
  // below is clamped to 1.
  EXPECT_DOUBLE_EQ(param.Value(), 0.25);
  param.SetClamped(7.0);
  EXPECT_DOUBLE_EQ(param.Value(), 1.0);

  // A switch, set by comparisons of its own, ignores them too.
  IParam onOff;
  onOff.InitBool("b", false);
  // Switched on first, so that a bad value taken as off would be noticed; the default is already
  // 0.
  onOff.SetNormalized(1.0);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), kInfinity, -kInfinity}) {
    onOff.SetNormalized(bad);
    EXPECT_EQ(onOff.Value(), 1.0) << bad;
  }
}

TEST(IParam, DisplayForHostUsesDisplayTextsPrecisionAndNegation) {
  IParam onOff;
  onOff.InitBool("b", true);
  EXPECT_EQ(Display(onOff, 1.0), "On");
  EXPECT_EQ(Display(onOff, 1.0, false, false), "1");
  EXPECT_EQ(Display(onOff, 0.0, true), "Off");

  IParam gain;
  gain.InitDouble("g", 0.0, -2.0, 2.0, 0.01);
  gain.NegateDisplay();
  // The step of 0.01 gives two decimals.
  EXPECT_EQ(gain.GetDisplayPrecision(), 2);
  EXPECT_EQ(Display(gain, 1.5), "-1.50");
  // 0.75 maps to -2 + 0.75 * 4 = 1, and negation changes only the sign that is shown.
  EXPECT_EQ(Display(gain, 0.75, true), "-1.00");

  IParam steps;
  steps.InitInt("s", 0, -12, 12);
  steps.SetDisplayText(0, "");  // an empty text falls back to the number
  EXPECT_EQ(Display(steps, 0.0), "0");
  // Integers are cut towards zero for display, so -7.9 shows as -7 and not -8.
  EXPECT_EQ(Display(steps, -7.9), "-7");
}

TEST(IParam, FirstDisplayTextForAValueWinsAndTextsMapBack) {
  IParam mode;
  mode.InitEnum("m", 0, 3);
  mode.SetDisplayText(0, "Clean");
  mode.SetDisplayText(1, "Warm");
  mode.SetDisplayText(1, "Later");
  int value = -1;
  EXPECT_TRUE(mode.MapDisplayText("Warm", &value));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(mode.MapDisplayText("Hot", &value));
  EXPECT_STREQ(mode.GetDisplayText(1), "Warm");
  EXPECT_STREQ(mode.GetDisplayText(2), "");
  // The second text for value 1 is stored and counted, although looking up the value finds the
  // first one.
  EXPECT_EQ(mode.GetNDisplayTexts(), 3);
}

TEST(IParam, LabelIsHiddenWhileADisplayTextSaysItAll) {
  IParam mode;
  mode.InitEnum("m", 0, 2, "unit");
  mode.SetDisplayText(0, "Zero");
  // Value 0 has a display text, which leaves no number for the unit to follow. Value 1 has none,
  // so the label comes back.
  EXPECT_STREQ(mode.GetLabelForHost(), "");
  mode.Set(1);
  EXPECT_STREQ(mode.GetLabelForHost(), "unit");
}
