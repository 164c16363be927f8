#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "sim/cli/CommandLine.h"
#include "sim/cli/PluginReport.h"

namespace {

using testing::HasSubstr;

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
  const Outcome result = run({});
  ASSERT_EQ(result.code, 0) << result.err;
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
  EXPECT_EQ(run({kFixture}).out, run({"info", kFixture}).out);
}

TEST(CommandLine, ABareNameIsFoundBesideTheDefaultPlugin) {
  const Outcome result = run({"SimFixturePlug"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("Plug-in:    " + kFixture));
}

TEST(CommandLine, AnUnloadablePluginIsAnErrorNotACrash) {
  const Outcome result = run({"/no/such/plugin.so"});
  EXPECT_EQ(result.code, 1);
  EXPECT_THAT(result.err, HasSubstr("/no/such/plugin.so"));
  EXPECT_EQ(result.out, "");
}

TEST(CommandLine, HelpAndMisuse) {
  EXPECT_EQ(run({"help"}).code, 0);
  EXPECT_THAT(run({"--help"}).out, HasSubstr("usage:"));
  EXPECT_EQ(run({"info", "a", "b"}).code, 2);
}

TEST(PluginReport, DescribesIdsFlagsAndCategories) {
  EXPECT_EQ(sim::fourCharacterCode(0x536D4678), "SmFx");
  EXPECT_EQ(sim::fourCharacterCode(0x00417F42), ".A.B");
  EXPECT_EQ(sim::describeEffectFlags(0), "none");
  EXPECT_EQ(sim::describeEffectFlags(0x1119), "has editor, bit 3, can replace, is synth, can replace in double");
  EXPECT_EQ(sim::describeCategory(2), "synth");
  EXPECT_EQ(sim::describeCategory(99), "category 99");
}

}  // namespace
