/*
 * Runs the simulator's command line inside the test process and checks its exit code and both
 * output streams. The helper run passes the arguments on together with the fixture plug-in, which
 * is used when none is named, and captures what is printed. The tests expect exit code 0 for
 * success, 1 for a plug-in that can't be loaded and 2 for a wrong command line or scenario.
 * Scenario errors use small files in a temporary folder that lasts for one test. The text helpers
 * for IDs, flags and categories are called directly at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/cli/CommandLine.h"
#include "sim/cli/PluginReport.h"

namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

const std::string kFixture = std::string(GRIDLARK_PLUGIN_DIR) + "/SimFixturePlug.so";

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = sim::runCommandLine(args, kFixture, out, err);
  return {code, out.str(), err.str()};
}

TEST(CommandLine, PrintsWhatAHostSeesOfTheDefaultPlugin) {
  const Outcome result = run({"info"});
  ASSERT_EQ(result.code, 0) << result.err;
  // The lines are looked for one by one, so their order is free. Flags 0x1030 is 0x10 + 0x20 +
  // 0x1000, which gives the three names, and the ID is the bytes 53 6D 46 78 read as one number.
  for (const char* line : {"Effect:     Sim Fixture\n", "Vendor:     Gridlark Tests\n",
                           "Product:    Sim Fixture Plug\n", "Version:    10203 (vendor version 7)\n",
                           "Unique ID:  'SmFx' (1399670392)\n",
                           "Flags:      0x1030 (can replace, program chunks, can replace in double)\n",
                           "Category:   1 (effect)\n", "Channels:   2 in, 2 out\n", "Programs:   1 (current 0)\n",
                           "Parameters: 2\n", "Chunks:     program 4 bytes, bank 5 bytes\n"})
    EXPECT_THAT(result.out, HasSubstr(line));
  EXPECT_THAT(result.out, testing::ContainsRegex("1  Mode +Off +\\(normalised 0.000\\)"));
  EXPECT_THAT(result.out, testing::ContainsRegex("0  Gain +1.00 x +\\(normalised 0.500\\)"));
}

TEST(CommandLine, InfoTakesAPluginPathWithOrWithoutTheCommandName) {
  // A first argument that is a plug-in file rather than a command means info.
  EXPECT_EQ(run({kFixture}).out, run({"info", kFixture}).out);
}

TEST(CommandLine, ABareNameIsFoundBesideTheDefaultPlugin) {
  // The name has neither folder nor extension; the full path in the output shows that it was
  // resolved to the fixture.
  const Outcome result = run({"SimFixturePlug"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("Plug-in:    " + kFixture));
}

TEST(CommandLine, AnUnloadablePluginIsAnErrorNotACrash) {
  const Outcome result = run({"/no/such/plugin.so"});
  // The command line itself was well formed, so the code is 1 and not the 2 of a usage error.
  EXPECT_EQ(result.code, 1);
  EXPECT_THAT(result.err, HasSubstr("/no/such/plugin.so"));
  EXPECT_EQ(result.out, "");
}

TEST(CommandLine, InfoSaysWhichHostItUses) {
  EXPECT_THAT(run({"info"}).out, HasSubstr("Host:       the simulated REAPER"));
  const Outcome bare = run({"info", "--bare", kFixture});
  EXPECT_EQ(bare.code, 0) << bare.err;
  EXPECT_THAT(bare.out, HasSubstr("Host:       a bare VST 2.4 host (no REAPER API)"));
}

TEST(CommandLine, HelpDescribesEveryCommandAndEachCommandsOptions) {
  const Outcome overview = run({"help"});
  EXPECT_EQ(overview.code, 0);
  // The pattern wants the command on an indented line of its own with a description after it, so a
  // mention elsewhere in the text doesn't count.
  for (const char* command : {"info", "run", "screenshot", "worker", "core-demo", "help"})
    EXPECT_THAT(overview.out, ContainsRegex(std::string("\n  ") + command + " +[a-z]")) << command;
  EXPECT_EQ(run({"--help"}).out, overview.out);
  const Outcome runHelp = run({"help", "run"});
  EXPECT_EQ(runHelp.code, 0);
  for (const char* option : {"--plugins", "--out", "--keep", "--help"}) EXPECT_THAT(runHelp.out, HasSubstr(option));
  EXPECT_EQ(run({"run", "--help"}).out, runHelp.out);
  EXPECT_EQ(run({"info", "-h"}).out, run({"help", "info"}).out);
}

// Wrong command lines and scenario files that must not pass for success.
class WrongInput : public testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test processes that run at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("sim-cli-wrong-input-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string scenario(const std::string& name, const std::string& text) {
    const fs::path file = folder_ / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed on.
    std::ofstream(file) << text;
    return file.string();
  }
  fs::path folder_;
};

TEST_F(WrongInput, IsAUsageOrScenarioErrorOnStandardError) {
  const std::string plugins = GRIDLARK_PLUGIN_DIR;
  const struct {
    std::vector<std::string> args;
    int code;
    const char* error;
  } cases[] = {
      {{}, 2, "usage: gridlark-sim COMMAND"},
      {{"frobnicate"}, 2, "neither a command nor a plug-in file"},
      {{"--frobnicate"}, 2, "unknown option"},
      {{"help", "frobnicate"}, 2, "the commands: info, run, screenshot, worker, core-demo, help"},
      {{"info", "a", "b"}, 2, "too many arguments"},
      {{"run"}, 2, "missing arguments"},
      {{"run", "--plugins"}, 2, "--plugins"},
      {{"run", "--plugin", plugins, "x.scn"}, 2, "unrecognised option '--plugin'"},
      {{"run", "--plugins", plugins, folder_.string()}, 2, "is a folder"},
      {{"run", "--plugins", plugins, scenario("empty.scn", "")}, 2, "holds no scenario line"},
      {{"run", "--plugins", plugins, scenario("comments.scn", "# only a comment\n\n")}, 2, "holds no scenario line"},
      {{"run", "--plugins", plugins, (folder_ / "missing.scn").string()}, 2, "cannot read the file"},
      {{"run", "--plugins", plugins, scenario("unused.scn", "track T\nanswer box yes\nanswer menu cancel\n")},
       2,
       "unused.scn: error: 2 scripted answers (answer menu, box or file) were never used"},
      {{"run", "--plugins", plugins, scenario("before.scn", "track T\nadvance-to -5\n")}, 2,
       "before.scn:2: error: the play position is never negative"},
      {{"run", "--plugins", plugins, scenario("forever.scn", "track T\nadvance 1e9\n")}, 2,
       "forever.scn:2: error: one line advances at most 600 seconds"},
      {{"run", "--plugins", plugins, scenario("behind.scn", "track T\nplay\nadvance-to 2\nadvance-to 1\n")}, 2,
       "behind.scn:4: error: the play position is at 2.0"},
      {{"run", "--plugins", plugins, scenario("far.scn", "track T\nadvance 0.5\nadvance-to 601.5\n")}, 2,
       "far.scn:3: error: one line advances at most 600 seconds, not 601.5"},
  };
  for (const auto& c : cases) {
    const Outcome result = run(c.args);
    const std::string line = testing::PrintToString(c.args);
    EXPECT_EQ(result.code, c.code) << line;
    EXPECT_THAT(result.err, HasSubstr(c.error)) << line;
    EXPECT_THAT(result.out, Not(HasSubstr("error"))) << line;
  }
  // The answers a failed scenario left waiting do not reach the next one.
  const Outcome clean = run({"run", "--plugins", plugins, scenario("clean.scn", "track T\nexpect tracks 1\n")});
  EXPECT_EQ(clean.code, 0) << clean.err;
}

TEST(PluginReport, DescribesIdsFlagsAndCategories) {
  EXPECT_EQ(sim::fourCharacterCode(0x536D4678), "SmFx");
  // The bytes are 00 41 7F 42, highest first; the two that can't be printed become dots.
  EXPECT_EQ(sim::fourCharacterCode(0x00417F42), ".A.B");
  EXPECT_EQ(sim::describeEffectFlags(0), "none");
  // 0x1119 sets bits 0, 3, 4, 8 and 12; bit 3 has no name and is shown by its number rather than
  // dropped.
  EXPECT_EQ(sim::describeEffectFlags(0x1119), "has editor, bit 3, can replace, is synth, can replace in double");
  EXPECT_EQ(sim::describeCategory(2), "synth");
  EXPECT_EQ(sim::describeCategory(99), "category 99");
}

}  // namespace
