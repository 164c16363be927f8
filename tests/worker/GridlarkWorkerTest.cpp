/*
 * Loads the worker plug-in into a simulated REAPER and checks how it is published, how it hands
 * audio and MIDI to callbacks, and when its API registration comes and goes. Setting parameter 0
 * to 1.0 publishes a worker; the function registered as "gridlarkworker" then returns its
 * interface, on which a client sets callbacks that run as the track is processed. The registration
 * is shared by the workers in the session, while the published worker is a single one, so several
 * tests add more than one FX and remove them in a chosen order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/IMidiMsg.h"
#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/Reaper.h"
#include "worker/Worker.h"

namespace {

using gridlark::Worker;
using testing::ElementsAre;

// REAPER's track FX functions address the input FX chain by adding this value to the index, so
// kInputFx itself is the first input FX.
constexpr int kInputFx = 0x1000000;
constexpr int kFrames = 64;

// The worker deliverable in a simulated REAPER, reached the way the main
// plug-in reaches it: through REAPER's API.
class WorkerSession : public testing::Test {
 protected:
  WorkerSession() : reaper_(std::make_unique<sim::Reaper>(GRIDLARK_PLUGIN_DIR)) {
    track = reaper().addTrack(reaper().currentProject(), "Vocals");
  }

  sim::Reaper& reaper() { return *reaper_; }

  // The cast is unchecked: Function has to be the type that belongs to the name.
  template <typename Function>
  Function api(const char* name) {
    return reinterpret_cast<Function>(reaper().lookup(name));
  }

  int addWorker(bool input = false) { return reaper().addFx(track, "GridlarkWorker", input); }
  sim::Plugin& plugin(int fx) { return *reaper().fxPlugin(track, fx); }

  // What REAPER answers for "gridlarkworker", called.
  Worker* publishedWorker() {
    // Null can mean two things: no function is registered, or the function is there and no worker
    // is published. apiRegistered() tells them apart.
    void* function = api<ReaperFn_plugin_getapi>("plugin_getapi")("gridlarkworker");
    return function ? reinterpret_cast<Worker* (*)()>(function)() : nullptr;
  }

  Worker* publish(int fx) {
    api<ReaperFn_TrackFX_SetParamNormalized>("TrackFX_SetParamNormalized")(track, fx, 0, 1.0);
    return publishedWorker();
  }

  bool apiRegistered() { return reaper().registrations().api("gridlarkworker") != nullptr; }

  // Each channel climbs at its own slope, so swapped channels or shifted frames show up: frame 10
  // is 0.1 on channel 0 and 0.2 on channel 1.
  static sim::AudioBuffer<float> ramp(int channels) {
    sim::AudioBuffer<float> buffer(channels, kFrames);
    for (int c = 0; c < channels; ++c)
      for (int f = 0; f < kFrames; ++f) buffer.channel(c)[f] = 0.01f * static_cast<float>((c + 1) * f);
    return buffer;
  }

  static std::vector<float> samples(const sim::AudioBuffer<float>& buffer, int channel) {
    return {buffer.channel(channel), buffer.channel(channel) + buffer.frames()};
  }

  std::unique_ptr<sim::Reaper> reaper_;
  MediaTrack* track;
};

TEST_F(WorkerSession, PublishingThroughParameterZeroHandsOutTheInterfaceOnce) {
  const int fx = addWorker(true);
  // Drops what was logged while the FX was added, so that the check below sees only the calls made
  // by publishing.
  plugin(fx).clearLog();

  Worker* worker = publish(fx);

  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->getPlugin(), plugin(fx).effect()->object);
  EXPECT_EQ(worker->getInputChannelCount(), 16);
  EXPECT_EQ(worker->getSampleRate(), reaper().host().sampleRate());
  EXPECT_EQ(plugin(fx).getParameter(0), 0.0f);
  // The worker sets the parameter back to 0 itself and tells the host so exactly once.
  EXPECT_THAT(plugin(fx).log().callsOf(sim::HostCallKind::Automate),
              ElementsAre(sim::HostCall{sim::HostCallKind::Automate, 0, 0.0}));

  worker->unpublish();
  EXPECT_EQ(publishedWorker(), nullptr);
}

TEST_F(WorkerSession, OnlyAPressOfPublishPublishes) {
  const int fx = addWorker();
  plugin(fx).clearLog();
  // 0.3 is not a press: nothing is published, and no value is reported back to the host.
  api<ReaperFn_TrackFX_SetParamNormalized>("TrackFX_SetParamNormalized")(track, fx, 0, 0.3);
  EXPECT_EQ(publishedWorker(), nullptr);
  EXPECT_EQ(plugin(fx).log().count(sim::HostCallKind::Automate), 0);
}

TEST_F(WorkerSession, CallbacksReceiveTheTrackAudioAndMidiWhichPassThroughUnchanged) {
  int armed = 1;  // the input-FX chain runs while the track is armed
  api<ReaperFn_GetSetMediaTrackInfo>("GetSetMediaTrackInfo")(track, "I_RECARM", &armed);
  Worker* worker = publish(addWorker(true));
  ASSERT_NE(worker, nullptr);
  // Unpublishing only ends the answer to the API call. The pointer already handed out goes on
  // working, as the rest of the test shows.
  worker->unpublish();

  std::vector<std::vector<double>> received;  // channel 1 of each block
  std::vector<int> frames;
  std::vector<IMidiMsg> midi;
  worker->setAudioCallbacks(
      [&](double** inputs, double**, int n) {
        // The samples are copied, because the block's buffers are only lent for the duration of
        // the callback.
        received.emplace_back(inputs[1], inputs[1] + n);
        frames.push_back(n);
      },
      [] {});
  worker->setMidiCallbacks([&](IMidiMsg* msg) { midi.push_back(*msg); }, [] {});
  EXPECT_TRUE(worker->isBusy());

  const sim::AudioBuffer<float> input = ramp(2);
  // The middle block has no MIDI: it must still reach the audio callback, giving three audio calls
  // but only two messages.
  const std::vector<sim::MidiOut> notes[] = {{{3, 0x90, 60, 100}}, {}, {{7, 0x80, 60, 0}}};
  for (const auto& blockMidi : notes) {
    const sim::TrackOutput output = reaper().processTrack(track, input, blockMidi);
    EXPECT_EQ(samples(output.audio, 0), samples(input, 0));
    EXPECT_EQ(samples(output.audio, 1), samples(input, 1));
    EXPECT_EQ(output.midi, blockMidi);
  }

  EXPECT_THAT(frames, ElementsAre(kFrames, kFrames, kFrames));
  ASSERT_EQ(received.size(), 3u);
  for (int f = 0; f < kFrames; ++f) EXPECT_FLOAT_EQ(static_cast<float>(received[2][f]), input.channel(1)[f]);
  EXPECT_THAT(midi, ElementsAre(IMidiMsg(3, 0x90, 60, 100), IMidiMsg(7, 0x80, 60, 0)));

  worker->clearCallbacks();
  EXPECT_FALSE(worker->isBusy());
  // Processing after clearCallbacks() must leave the counts at 3 and 2.
  reaper().processTrack(track, input, notes[0]);
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_EQ(midi.size(), 2u);
}

TEST_F(WorkerSession, WithoutCallbacksSeparateOutputBuffersGetTheInput) {
  const int fx = addWorker();
  sim::AudioBuffer<double> input(16, kFrames), output(16, kFrames);
  for (int c = 0; c < 16; ++c)
    for (int f = 0; f < kFrames; ++f) input.channel(c)[f] = c + f * 0.001;
  // No input sample is negative, so a channel the plug-in leaves unwritten would still read -1 and
  // fail the comparison.
  output.fill(-1.0);

  plugin(fx).processDouble(input, output);

  for (int c = 0; c < 16; ++c)
    EXPECT_EQ(std::vector<double>(output.channel(c), output.channel(c) + kFrames),
              std::vector<double>(input.channel(c), input.channel(c) + kFrames))
        << "channel " << c;
}

TEST_F(WorkerSession, AGoneCallbackAloneDoesNotMakeTheWorkerBusyButRunsWhenTheFxIsRemoved) {
  const int fx = addWorker();
  Worker* worker = publish(fx);
  ASSERT_NE(worker, nullptr);
  int gone = 0;
  // Without a message callback there is nothing to deliver, so the worker stays free, but the
  // second function is kept and runs once on removal.
  worker->setMidiCallbacks(nullptr, [&] { ++gone; });
  EXPECT_FALSE(worker->isBusy());

  reaper().removeFx(track, fx);

  EXPECT_EQ(gone, 1);
  EXPECT_EQ(publishedWorker(), nullptr);
}

TEST_F(WorkerSession, TheLastPublishedWorkerIsAnsweredUntilItGoes) {
  const int first = addWorker();
  const int second = addWorker();
  const int third = addWorker();
  publish(first);
  Worker* published = publish(second);
  EXPECT_EQ(published->getPlugin(), plugin(second).effect()->object);

  // The third worker was never published, so its removal must not disturb the answer.
  reaper().removeFx(track, third);
  EXPECT_EQ(publishedWorker(), published);

  // The answer becomes null; it does not fall back to the first worker, although that one was
  // published earlier and is still there.
  reaper().removeFx(track, second);
  EXPECT_EQ(publishedWorker(), nullptr);
}

TEST_F(WorkerSession, TheApiIsRegisteredOnceWhileAnyWorkerLives) {
  EXPECT_FALSE(apiRegistered());
  addWorker();
  addWorker(true);
  EXPECT_EQ(reaper().registrations().find("API_gridlarkworker").size(), 1u);

  reaper().removeFx(track, 0);
  EXPECT_TRUE(apiRegistered());
  // Indices are per chain: 0 was the worker on the normal chain, kInputFx is the one on the input
  // chain.
  reaper().removeFx(track, kInputFx);
  EXPECT_FALSE(apiRegistered());
}

TEST_F(WorkerSession, TheRegistrationGoesWithTheLastRegisteredWorkerWhateverALaterCheckSaid) {
  const int registered = addWorker();
  // The host's name changes between the two workers, so only the first one registers. Removing the
  // second must not take the registration away, and removing the first must, even though the host
  // no longer calls itself REAPER.
  reaper().host().setProductString("Other Host");
  const int inert = addWorker();

  reaper().removeFx(track, inert);
  EXPECT_TRUE(apiRegistered());
  reaper().removeFx(track, registered);
  EXPECT_FALSE(apiRegistered());
}

TEST_F(WorkerSession, OutsideReaperTheWorkerRegistersNothingAndPassesMidiAndAudio) {
  // The name has to change before the FX is added, since the worker has already registered by the
  // time addWorker() returns.
  reaper().host().setProductString("Other Host");
  const int fx = addWorker();
  plugin(fx).setParameter(0, 1.0f);
  EXPECT_FALSE(apiRegistered());
  EXPECT_EQ(publishedWorker(), nullptr);

  const sim::AudioBuffer<float> input = ramp(2);
  const std::vector<sim::MidiOut> midi{{0, 0xB0, 7, 64}};
  const sim::TrackOutput output = reaper().processTrack(track, input, midi);
  EXPECT_EQ(samples(output.audio, 1), samples(input, 1));
  EXPECT_EQ(output.midi, midi);
}

}  // namespace
