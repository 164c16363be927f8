/*
 * Sends audio, state and text through the host's wrapper of a loaded plug-in and compares the
 * results with what the fixture is known to do. Audio goes through processFloat or processDouble,
 * which check the buffers before calling the plug-in on the audio thread. State chunks, names and
 * parameter displays take the dispatcher.
 */
#include <gtest/gtest.h>

#include "tests/sim/host/SimTestSupport.h"

namespace {

using simtest::loadFixture;
using simtest::reportOf;

// The fixture multiplies by twice its first parameter.
TEST(PluginAudio, FloatAndDoubleBlocksRunOnTheAudioThread) {
  sim::Host host;
  auto plugin = loadFixture(host);
  // A parameter of 0.25 makes the factor 0.5, so the float block turns 1.0 into 0.5 and the double
  // block turns -2.0 into -1.0.
  plugin->setParameter(0, 0.25f);
  EXPECT_EQ(plugin->getParameter(0), 0.25f);

  sim::AudioBuffer<float> in(2, 64), out(2, 64);
  in.fill(1.0f);
  plugin->processFloat(in, out);
  sim::AudioBuffer<double> inD(2, 64), outD(2, 64);
  inD.fill(-2.0);
  plugin->processDouble(inD, outD);

  EXPECT_EQ(out.channel(1)[63], 0.5f);
  EXPECT_EQ(outD.channel(0)[0], -1.0);
  const fixture::Report report = reportOf(*plugin);
  EXPECT_EQ(report.processCalls, 2);
  EXPECT_EQ(report.processLevelInProcess, kVstProcessLevelRealtime);
  EXPECT_EQ(plugin->log().count(sim::HostCallKind::WantMidi), 2);
}

TEST(PluginAudio, OneBufferCanServeAsInputAndOutput) {
  sim::Host host;
  auto plugin = loadFixture(host);
  plugin->setParameter(0, 1.0f);
  sim::AudioBuffer<float> buffer(2, 8);
  buffer.fill(0.25f);
  // The factor is 2 here, so 0.25 becomes 0.5. Applying it twice through the shared memory would
  // give 1.0.
  plugin->processFloat(buffer, buffer);
  EXPECT_EQ(buffer.channel(0)[7], 0.5f);
}

TEST(PluginAudio, BuffersThatDoNotFitThePluginAreRefused) {
  sim::Host host;
  auto plugin = loadFixture(host);
  sim::AudioBuffer<float> mono(1, 16), stereo(2, 16), shorter(2, 8);
  EXPECT_THROW(plugin->processFloat(mono, stereo), std::invalid_argument);
  EXPECT_THROW(plugin->processFloat(stereo, shorter), std::invalid_argument);
  // The refusal comes before the plug-in is called, so its own counter has not moved.
  EXPECT_EQ(reportOf(*plugin).processCalls, 0);
}

TEST(PluginAudio, ChunksMakeARoundTripThroughTheHost) {
  sim::Host host;
  auto plugin = loadFixture(host);
  EXPECT_EQ(plugin->getChunk(true), (std::vector<uint8_t>{'p', 'r', 'o', 'g'}));
  EXPECT_EQ(plugin->getChunk(false), (std::vector<uint8_t>{'b', 'a', 'n', 'k', '!'}));

  // The zero byte inside the data shows that a chunk is carried by its length and not cut like a
  // string.
  const std::vector<uint8_t> state{1, 2, 3, 0, 255};
  EXPECT_TRUE(plugin->setChunk(state, true));
  EXPECT_EQ(plugin->getChunk(true), state);
  // The bank chunk still has its five bytes: setting the program's state left it alone.
  EXPECT_EQ(plugin->getChunk(false).size(), 5u);
}

TEST(PluginAudio, NamesAndDisplaysComeThroughTheDispatcher) {
  sim::Host host;
  auto plugin = loadFixture(host);
  plugin->setParameter(1, 1.0f);
  EXPECT_EQ(plugin->effectName(), "Sim Fixture");
  EXPECT_EQ(plugin->vendorString(), "Gridlark Tests");
  EXPECT_EQ(plugin->productString(), "Sim Fixture Plug");
  EXPECT_EQ(plugin->vendorVersion(), 7);
  EXPECT_EQ(plugin->paramName(0), "Gain");
  EXPECT_EQ(plugin->paramLabel(0), "x");
  EXPECT_EQ(plugin->paramDisplay(0), "1.00");
  EXPECT_EQ(plugin->paramDisplay(1), "On");
  EXPECT_EQ(plugin->programName(0), "Init");
}

}  // namespace
