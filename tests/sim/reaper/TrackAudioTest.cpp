/*
 * Sends blocks of audio and MIDI through a track's FX chains and checks what comes out. The input
 * is all ones and the fixture plug-in scales it, so an output sample is the product of the gains
 * of the plug-ins that ran. That makes skipped, bypassed or wrongly ordered chains visible as
 * plain numbers.
 */
#include <gtest/gtest.h>

#include "tests/sim/reaper/ReaperTestSupport.h"

namespace {

using reapertest::ReaperTest;

// Added to an FX index to address the input chain instead of the normal one.
constexpr int kInput = 0x1000000;

class TrackAudioTest : public ReaperTest {
 protected:
  // Initialized after the base class constructor, which is what creates the simulator used here.
  MediaTrack* track_ = reaper().addTrack(nullptr, "Guitar");

  sim::AudioBuffer<float> ones(int channels = 2, int frames = 16) {
    sim::AudioBuffer<float> buffer(channels, frames);
    buffer.fill(1.0f);
    return buffer;
  }

  // The fixture multiplies its first two channels by twice its parameter 0.
  void setGain(int fx, double gain) { API(TrackFX_SetParamNormalized)(track_, fx, 0, gain / 2.0); }
};

TEST_F(TrackAudioTest, a_block_runs_through_the_chain_in_order_in_the_same_buffers) {
  setGain(reaper().addFx(track_, "SimFixturePlug"), 3.0);
  setGain(reaper().addFx(track_, "SimFixturePlug"), 0.5);
  sim::TrackOutput out = reaper().processTrack(track_, ones());
  ASSERT_EQ(out.audio.channels(), 2);
  // The first sample of one channel and the last of the other cover both ends of the block: 3 *
  // 0.5 = 1.5. Gain 3 sets the parameter to 1.5, so the result also relies on that value not being
  // clamped to 1.
  EXPECT_FLOAT_EQ(out.audio.channel(0)[0], 1.5f);
  EXPECT_FLOAT_EQ(out.audio.channel(1)[15], 1.5f);
}

TEST_F(TrackAudioTest, bypassed_fx_are_skipped_and_the_input_chain_runs_only_while_armed) {
  setGain(reaper().addFx(track_, "SimFixturePlug"), 2.0);
  const int bypassed = reaper().addFx(track_, "SimFixturePlug");
  // Gain 0 would silence the track if the bypassed plug-in ran after all.
  setGain(bypassed, 0.0);
  API(TrackFX_SetEnabled)(track_, bypassed, false);
  setGain(reaper().addFx(track_, "SimFixturePlug", true), 5.0);
  // The second input plug-in gets the next index, kInput + 1. Its gain is left at the default,
  // which has to be 1 for the result below.
  ASSERT_EQ(kInput, reaper().addFx(track_, "SimFixturePlug", true) - 1);

  EXPECT_FLOAT_EQ(reaper().processTrack(track_, ones()).audio.channel(0)[0], 2.0f);
  int armed = 1;
  API(GetSetMediaTrackInfo)(track_, "I_RECARM", &armed);
  // Armed, the input chain's 5 multiplies the 2 of the normal chain.
  EXPECT_FLOAT_EQ(reaper().processTrack(track_, ones()).audio.channel(0)[0], 10.0f);
}

TEST_F(TrackAudioTest, the_track_channel_count_decides_the_buffers_at_least_two) {
  int channels = 4;
  API(GetSetMediaTrackInfo)(track_, "I_NCHAN", &channels);
  // One channel goes into a track of four: the channel without input must be silent, not a copy of
  // the first.
  sim::TrackOutput out = reaper().processTrack(track_, ones(1));
  ASSERT_EQ(out.audio.channels(), 4);
  EXPECT_EQ(out.audio.channel(0)[0], 1.0f);
  EXPECT_EQ(out.audio.channel(1)[0], 0.0f);

  channels = 1;
  API(GetSetMediaTrackInfo)(track_, "I_NCHAN", &channels);
  // A count of 1 is raised to 2, and the third input channel is dropped.
  EXPECT_EQ(reaper().processTrack(track_, ones(3)).audio.channels(), 2);
}

TEST_F(TrackAudioTest, midi_passes_through_plugins_that_send_none_and_runs_on_the_audio_thread) {
  reaper().addFx(track_, "SimFixturePlug");
  const std::vector<sim::MidiOut> notes{{3, 0x90, 60, 100}, {9, 0x80, 60, 0}};
  sim::TrackOutput out = reaper().processTrack(track_, ones(), notes);
  EXPECT_EQ(out.midi, notes);
  // Called on the spot, after the single processTrack call, so the report describes that one
  // block. The fixture fills the struct through the pointer passed to dispatch.
  const auto report = [&] {
    fixture::Report r{};
    reaper().fxPlugin(track_, 0)->dispatch(effVendorSpecific, fixture::kGetReport, 0, &r);
    return r;
  }();
  EXPECT_EQ(report.processCalls, 1);
  EXPECT_EQ(report.processLevelInProcess, kVstProcessLevelRealtime);
}

}  // namespace
