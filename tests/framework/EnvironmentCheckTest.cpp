/*
 * Loads the probe into a simulated REAPER and checks the environment status it answers, the
 * message box it shows and the bridge files it leaves. The status is 1 when binding succeeds, 5 in
 * another host, and 2 to 4 when a function is withheld, depending on the bridge settings. Host
 * name, ini values and withheld functions are set before the probe is added, since loading itself
 * acts on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/framework/ProbeSession.h"

namespace probetest {
namespace {

using testing::HasSubstr;

constexpr const char* kBridgeKey = "FwProbePlug.so";
constexpr const char* kBridgeSection = "vst_dll_options";
constexpr const char* kNative = "0 -1";

class EnvironmentCheck : public ProbeSession {
 protected:
  std::string reaperIni() { return reaper().folders().reaperIni(); }
  std::string bridgeIni(int bits) { return reaper().folders().vstBridgeIni(bits); }

  void setBridgeSetting(const char* key, const std::optional<std::string>& value) {
    if (value) sim::writeIniValue(reaperIni(), "REAPER", key, *value);
  }
  void setBridgeException(int bits, const std::optional<std::string>& value) {
    if (value) sim::writeIniValue(bridgeIni(bits), kBridgeSection, kBridgeKey, *value);
  }
  std::string bridgeException(int bits) { return sim::readIniValue(bridgeIni(bits), kBridgeSection, kBridgeKey); }

  // Loads a probe on a new track; answers its environment status.
  int loadProbe() {
    MediaTrack* track = reaper().addTrack(currentProject());
    return environmentStatusOf(track, addProbe(track));
  }
};

TEST_F(EnvironmentCheck, InAnotherHostTheProbeExplainsItselfAndWritesNothing) {
  reaper().host().setProductString("Other Host");
  MediaTrack* track = reaper().addTrack(currentProject());
  const int fx = addProbe(track);

  EXPECT_EQ(environmentStatusOf(track, fx), 5);
  const auto boxes = Win32RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "FwProbePlug");
  EXPECT_EQ(boxes[0].text,
            "FwProbePlug is not supported in this host. It works in REAPER only. This message will disappear next "
            "time you're starting this host.");
  EXPECT_EQ(boxes[0].type, 0u);
  EXPECT_FALSE(std::filesystem::exists(bridgeIni(64)));
  EXPECT_FALSE(std::filesystem::exists(bridgeIni(32)));

  // An inert instance does not write its Instance ID parameter back.
  plugin(track, fx).clearLog();
  plugin(track, fx).setParameter(probe::kInstanceIdParam, 0.5f);
  EXPECT_EQ(plugin(track, fx).log().count(sim::HostCallKind::Automate), 0);
}

TEST_F(EnvironmentCheck, WithEveryFunctionPresentTheStatusIsOkAndNothingIsShown) {
  EXPECT_EQ(loadProbe(), 1);
  EXPECT_TRUE(Win32RecordedMessageBoxes().empty());
}

struct BridgeCase {
  // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::optional<std::string> vstbr32, vstbr64;
  std::optional<std::string> exception64, exception32;  // already in the bridge files
  int status;
  const char* messagePart;
  // True when both bridge files must hold "0 -1" in the end, even if they held it before, as in
  // BothExceptionsPresent. False means neither file may exist, so such a case must not preset an
  // exception.
  bool exceptionsWritten;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BridgeCase; without it, failures would print the raw bytes of the struct.
void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentCheckWhenBindingFails : public EnvironmentCheck,
                                         public testing::WithParamInterface<BridgeCase> {};

TEST_P(EnvironmentCheckWhenBindingFails, BridgeSettingsDecideTheStatusAndTheExceptions) {
  const BridgeCase& c = GetParam();
  setBridgeSetting("vstbr32", c.vstbr32);
  setBridgeSetting("vstbr64", c.vstbr64);
  setBridgeException(64, c.exception64);
  setBridgeException(32, c.exception32);
  reaper().withhold("GetTrack");

  EXPECT_EQ(loadProbe(), c.status);

  const auto boxes = Win32RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Failed to run FwProbePlug");
  EXPECT_THAT(boxes[0].text, HasSubstr(c.messagePart));
  if (c.exceptionsWritten) {
    EXPECT_EQ(bridgeException(64), kNative);
    EXPECT_EQ(bridgeException(32), kNative);
  } else {
    EXPECT_FALSE(std::filesystem::exists(bridgeIni(64)));
    EXPECT_FALSE(std::filesystem::exists(bridgeIni(32)));
  }
}

// A missing setting, 0 and 3 count as native and give status 2; a 1 or 2 in one setting is enough
// to count as bridged. Then the exceptions decide: if both are exactly "0 -1" the status is 4,
// otherwise both are written and it is 3. The value with a trailing blank is no match, so it is
// replaced.
INSTANTIATE_TEST_SUITE_P(
    BridgeSettings, EnvironmentCheckWhenBindingFails,
    testing::Values(
        BridgeCase{"NoSettingsCountAsNative", {}, {}, {}, {}, 2, "runs in REAPER versions >= 5.16 only.", false},
        BridgeCase{"ZeroAndThreeAreNative", "0", "3", {}, {}, 2, "runs in native mode only.", false},
        BridgeCase{"Bridged32", "1", "0", {}, {}, 3, "just added an exception", true},
        BridgeCase{"Bridged64", "0", "1", {}, {}, 3, "just added an exception", true},
        BridgeCase{"OneExceptionMissing", "1", {}, kNative, {}, 3, "just added an exception", true},
        BridgeCase{"ExceptionWithTrailingBlank", "1", {}, "\"0 -1 \"", kNative, 3, "just added an exception", true},
        BridgeCase{"BothExceptionsPresent", "2", {}, kNative, kNative, 4,
                   "has already been added but it still doesn't run", true}),
    [](const testing::TestParamInfo<BridgeCase>& info) { return std::string(info.param.name); });

TEST_F(EnvironmentCheck, AFailedBindingLeavesRunningInstancesBound) {
  MediaTrack* track = reaper().addTrack(currentProject());
  const int running = addProbe(track);
  ASSERT_EQ(environmentStatusOf(track, running), 1);

  reaper().withhold("GetTrack");
  // The second probe comes from the same library file, so both share its registry and a failed
  // binding could harm the first. That the first still finds its track afterwards shows its
  // functions were left in place.
  EXPECT_EQ(loadProbe(), 2);

  EXPECT_EQ(locationOf(track, running).track, track);
}

}  // namespace
}  // namespace probetest
