/*
 * Follows a plug-in from finding and loading its library to closing it. The fixture notes the
 * opcodes it receives, which reportOf fetches while it is open. What happens during closing is
 * read from the host's log, which outlives the close. Libraries that cannot be loaded go through
 * one parameterised test that checks the error's text and path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/sim/host/SimTestSupport.h"

namespace {

using sim::HostCallKind;
using sim::LoadError;
using sim::Plugin;
using simtest::loadFixture;
using simtest::pluginPath;
using simtest::reportOf;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(PluginLoad, OpensSetsRateAndBlockSizeThenResumesLikeReaper) {
  sim::Host host;
  host.setSampleRate(48000.0);
  host.setBlockSize(256);
  auto plugin = loadFixture(host);

  const fixture::Report report = reportOf(*plugin);
  // Copies just the part of the report's array that was filled.
  std::vector<int> opcodes(report.opcodes, report.opcodes + report.opcodeCount);
  EXPECT_THAT(opcodes, ElementsAre(effOpen, effSetSampleRate, effSetBlockSize, effMainsChanged));
  // The fourth opcode is effMainsChanged, and its value 1 means resume. Rate and block size must
  // be set before it, while the plug-in is still suspended.
  EXPECT_EQ(report.opcodeValues[3], 1);
  EXPECT_EQ(report.sampleRate, 48000.0);
  EXPECT_EQ(report.blockSize, 256);
  EXPECT_EQ(plugin->uniqueId(), fixture::kUniqueId);
}

TEST(PluginLoad, DefaultsAreReapersUsualRateAndBlockSize) {
  sim::Host host;
  auto plugin = loadFixture(host);
  EXPECT_EQ(reportOf(*plugin).sampleRate, 44100.0);
  EXPECT_EQ(reportOf(*plugin).blockSize, 512);
}

TEST(PluginLoad, ClosingSuspendsThenClosesAndLeavesTheLogReadable) {
  sim::Host host;
  auto plugin = loadFixture(host);
  plugin->clearLog();

  plugin->close();
  plugin->close();  // a second close does nothing

  EXPECT_FALSE(plugin->isOpen());
  std::vector<int> announced;
  // The fixture announces its suspending and closing through vendor-specific calls, because a
  // closed plug-in can no longer be asked for a report: dispatch throws.
  for (const sim::HostCall& call : plugin->log().callsOf(HostCallKind::VendorSpecific)) announced.push_back(call.index);
  EXPECT_THAT(announced, ElementsAre(fixture::kSuspending, fixture::kClosing));
  EXPECT_THROW(plugin->dispatch(effGetPlugCategory), std::logic_error);
}

TEST(PluginLoad, FindsAPluginByFileNameInTheHostsFolders) {
  sim::Host host;
  // A folder that does not exist must not end the search, so it is put before the real one.
  host.addPluginDirectory("/nonexistent-folder");
  host.addPluginDirectory(GRIDLARK_PLUGIN_DIR);
  for (const char* name : {"SimFixturePlug", "SimFixturePlug.so"}) {
    auto plugin = Plugin::load(host, name);
    EXPECT_EQ(plugin->path(), pluginPath("SimFixturePlug.so")) << name;
  }
}

TEST(PluginLoad, FallsBackToTheEntryNamedMain) {
  sim::Host host;
  auto plugin = Plugin::load(host, pluginPath("SimMainOnly.so"));
  EXPECT_EQ(plugin->category(), kPlugCategSynth);
}

struct Unloadable {
  const char* name;
  std::string path;
  const char* reason;
};

// GoogleTest finds this by its name and prints the case's name in its messages.
void PrintTo(const Unloadable& c, std::ostream* os) { *os << c.name; }

class UnloadablePlugin : public testing::TestWithParam<Unloadable> {};

TEST_P(UnloadablePlugin, GivesALoadErrorNamingTheFileAndTheReason) {
  sim::Host host;
  const Unloadable& c = GetParam();
  // Catches LoadError alone: any other exception escapes and fails the test, as does a load that
  // succeeds.
  try {
    Plugin::load(host, c.path);
    FAIL() << "loaded " << c.path;
  } catch (const LoadError& error) {
    EXPECT_THAT(error.what(), HasSubstr(c.path));
    EXPECT_THAT(error.what(), HasSubstr(c.reason));
    EXPECT_EQ(error.path(), c.path);
  }
}

// Called while the parameter list is built, before the tests run. The temporary stream closes at
// the end of its statement, so the text is on disk when the path is returned.
std::string notALibrary() {
  const auto path = std::filesystem::temp_directory_path() / "gridlark-sim-not-a-library.so";
  std::ofstream(path) << "just text\n";
  return path.string();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnloadablePlugin,
    testing::Values(Unloadable{"Missing", pluginPath("NoSuchPlugin.so"), "No such file"},
                    Unloadable{"NotALibrary", notALibrary(), "gridlark-sim-not-a-library.so:"},
                    Unloadable{"NoEntry", pluginPath("SimBroken_noentry.so"), "neither VSTPluginMain nor main"},
                    Unloadable{"NullEffect", pluginPath("SimBroken_nulleffect.so"), "returned no effect"},
                    Unloadable{"BadMagic", pluginPath("SimBroken_badmagic.so"), "0x12345678"},
                    Unloadable{"BareNameNotInFolders", "SimFixturePlug", "not found in the plug-in folders"}),
    [](const testing::TestParamInfo<Unloadable>& info) { return info.param.name; });

TEST(PluginLoad, InstancesOfOneLibraryKeepSeparateRecords) {
  sim::Host host;
  auto first = loadFixture(host);
  auto second = loadFixture(host);
  // Both instances share the library's code, so the host must tell them apart by their effect to
  // log this edit for the first alone.
  first->dispatch(effVendorSpecific, fixture::kAutomate, 1, nullptr, 0.75f);

  EXPECT_EQ(first->log().count(HostCallKind::Automate), 1);
  EXPECT_EQ(second->log().count(HostCallKind::Automate), 0);
}

TEST(PluginLoad, AHostThatDiesFirstClosesItsInstances) {
  auto host = std::make_unique<sim::Host>();
  auto plugin = loadFixture(*host);
  // The plug-in object is still held here, so destroying the host has to close it without deleting
  // it. Its log remains readable.
  host.reset();
  EXPECT_FALSE(plugin->isOpen());
  EXPECT_EQ(plugin->log().callsOf(HostCallKind::VendorSpecific).back().index, fixture::kClosing);
}

}  // namespace
