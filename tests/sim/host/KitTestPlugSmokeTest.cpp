// The kit's own test plug-in, loaded through the simulated host as REAPER
// would load it: names through the dispatcher, state through the host's
// chunk calls, MIDI through the event calls.
#if defined(GRIDLARK_HAVE_KIT_TEST_PLUG)

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/sim/host/SimTestSupport.h"

namespace {

using simtest::pluginPath;

// The host is declared before the plug-in because members are built in that order and destroyed in
// reverse: the plug-in needs the host to load and goes away first.
class KitTestPlugThroughHost : public testing::Test {
 protected:
  sim::Host host;
  std::unique_ptr<sim::Plugin> plugin = sim::Plugin::load(host, pluginPath("KitTestPlug.so"));
};

TEST_F(KitTestPlugThroughHost, AnswersItsIdentityThroughTheDispatcher) {
  EXPECT_EQ(plugin->effectName(), "Kit Test Plug");
  EXPECT_EQ(plugin->vendorString(), "Gridlark Tests");
  EXPECT_EQ(plugin->productString(), "Kit Test Product");
  EXPECT_EQ(plugin->version(), 10203);
  EXPECT_EQ(plugin->numInputs(), 16);
  EXPECT_EQ(plugin->numOutputs(), 16);
  EXPECT_EQ(plugin->dispatch(effGetVstVersion), 2400);
  EXPECT_EQ(plugin->paramName(0), "Gain");
  EXPECT_EQ(plugin->programName(1), "Half and hot");
}

TEST_F(KitTestPlugThroughHost, StateMakesARoundTripThroughTheHostsChunkCalls) {
  const std::vector<uint8_t> saved = plugin->getChunk(true);
  ASSERT_FALSE(saved.empty());
  const float gain = plugin->getParameter(0);

  // Picks a value well away from the current one: a gain of 0.3 becomes 0.9, one of 0.7 becomes
  // 0.1. Restoring the chunk therefore has something to undo.
  plugin->setParameter(0, gain < 0.5f ? 0.9f : 0.1f);
  ASSERT_NE(plugin->getParameter(0), gain);
  EXPECT_TRUE(plugin->setChunk(saved, true));
  EXPECT_EQ(plugin->getParameter(0), gain);
  // Saving again must give the same bytes, which covers the rest of the state besides the gain.
  EXPECT_EQ(plugin->getChunk(true), saved);
}

TEST_F(KitTestPlugThroughHost, PassesMidiAndSysExBackToTheHost) {
  // The channel counts have to match the plug-in's 16 inputs and outputs, or the host refuses the
  // block.
  sim::AudioBuffer<float> in(16, 32), out(16, 32);
  ASSERT_TRUE(plugin->sendMidi(0x90, 60, 100, 7));
  ASSERT_TRUE(plugin->sendSysEx({0xF0, 0x01, 0xF7}, 3));
  // The events are handed over first and looked for after the block that carries them. Offsets 7
  // and 3 both lie within its 32 frames and must come back unchanged.
  plugin->processFloat(in, out);

  const sim::HostLog log = plugin->log();
  EXPECT_THAT(log.midiOut, testing::Contains(sim::MidiOut{7, 0x90, 60, 100}));
  EXPECT_THAT(log.sysexOut, testing::Contains(sim::SysExOut{3, {0xF0, 0x01, 0xF7}}));
}

}  // namespace

#endif
