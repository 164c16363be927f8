// What a strict host validator does to both deliverables, in the simulated
// REAPER: many openings and closings, every dispatcher opcode with null and
// odd arguments, state round trips, parameters at their edges while blocks
// run, and sample rates and block sizes changed while running. A crash, a
// sanitizer report or a failed simulator check ends the run.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/win32.h"
#include "sim/host/AudioBuffer.h"
#include "sim/host/Editor.h"
#include "sim/reaper/Fx.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"
#include "sim/scenario/SlotReader.h"

namespace {

using Failures = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Opcodes whose value is a pointer: a validator passes real ones or none.
bool takesPointerValue(VstInt32 opcode) {
  return opcode == effSetSpeakerArrangement || opcode == effGetSpeakerArrangement;
}

class HostValidatorTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { Win32ClearRecords(); }
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), Failures{}); }

  int open() { return reaper.addFx(track, GetParam()); }
  sim::Plugin& plugin(int fx) { return reaper.fx(track, fx)->plugin(); }
  bool hasEditor(int fx) { return (plugin(fx).flags() & effFlagsHasEditor) != 0; }

  void processBlocks(sim::Plugin& instance, int frames, int count = 2) {
    sim::AudioBuffer<double> in(instance.numInputs(), frames);
    sim::AudioBuffer<double> out(instance.numOutputs(), frames);
    for (int i = 0; i < count; ++i) instance.processDouble(in, out);
    sim::AudioBuffer<float> inFloat(instance.numInputs(), frames);
    sim::AudioBuffer<float> outFloat(instance.numOutputs(), frames);
    instance.processFloat(inFloat, outFloat);
  }

  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Validator");
};

TEST_P(HostValidatorTest, OpensAndClosesAHundredTimesWithAndWithoutTheEditor) {
  for (const bool withEditor : {false, true}) {
    SCOPED_TRACE(withEditor ? "with the editor" : "without the editor");
    for (int i = 0; i < 100; ++i) {
      const int fx = open();
      processBlocks(plugin(fx), 512, 1);
      if (withEditor && hasEditor(fx)) {
        sim::Editor editor(plugin(fx));
        editor.tick();
      }
      reaper.runMainThread();
      reaper.removeFx(track, fx);
    }
  }
  EXPECT_TRUE(reaper.registrations().all().empty()) << "nothing stays registered after the last instance";
}

TEST_P(HostValidatorTest, EveryOpcodeToleratesNullAndOddArguments) {
  const int fx = open();
  sim::Plugin& instance = plugin(fx);
  // A zeroed buffer large enough for any structure an opcode fills in.
  std::vector<uint8_t> buffer(1 << 16, 0);
  const VstInt32 indices[] = {0, 1, -1, 100000, INT_MIN, INT_MAX};
  const VstIntPtr values[] = {0, 1, -1, INT_MAX, INT_MIN};
  const float opts[] = {0.0f, 1.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()};
  for (VstInt32 opcode = 0; opcode < 80; ++opcode) {
    if (opcode == effClose) continue;
    SCOPED_TRACE("opcode " + std::to_string(opcode));
    for (const VstInt32 index : indices) {
      for (const VstIntPtr value : values) {
        for (const float opt : opts) {
          if (!takesPointerValue(opcode) || value == 0) instance.dispatch(opcode, index, value, nullptr, opt);
        }
        // With a real buffer, the value may only be what the buffer holds
        // where it is a size; a window handle must be a window.
        const bool valueIsSize = opcode == effSetChunk;
        if (opcode != effEditOpen && !takesPointerValue(opcode) && (!valueIsSize || (value >= 0 && value <= 1))) {
          std::fill(buffer.begin(), buffer.end(), 0);
          instance.dispatch(opcode, index, value, buffer.data(), 0.0f);
        }
      }
    }
    // The editor, when one opened, closes again before the next opcode.
    instance.dispatch(effEditClose);
    instance.dispatch(effMainsChanged, 0, 1);
    processBlocks(instance, 256, 1);
    reaper.runMainThread();
  }
  reaper.removeFx(track, fx);
}

// A filled, scrolled, renamed grid with settings changed, as a user leaves it.
void useTheInstance(sim::Reaper& reaper, MediaTrack* track, sim::Plugin& instance) {
  const auto param = [&instance](const std::string& name) {
    for (int i = 0; i < instance.numParams(); ++i) {
      if (instance.paramName(i) == name) return i;
    }
    return -1;
  };
  if (param("Slot 1, 1 Fill with selected item") < 0) {
    for (int i = 0; i < instance.numParams(); ++i) instance.setParameter(i, 0.25f);
    return;
  }
  for (const double position : {10.0, 20.0}) {
    MediaItem* item = reaper.addItem(track, position, 2.0, std::make_unique<sim::MediaSource>("WAVE", 2.0, "clip.wav"));
    for (sim::Item* other : reaper.items(reaper.currentProject())) {
      reaper.selectItem(sim::handleOf(other), sim::handleOf(other) == item);
    }
    instance.setParameter(param(position < 15.0 ? "Slot 1, 1 Fill with selected item" : "Slot 3, 2 Fill with selected item"),
                          1.0f);
    reaper.runMainThread();
  }
  instance.setParameter(param("Default exclusive mode"), 0.0f);
  instance.setParameter(param("Slot 1, 1 Assign MIDI"), 0.5630645751953125f);
  instance.setParameter(param("Slot 3, 2 Play start time"), 1.0f);
  reaper.runMainThread();
}

// Every parameter's value, as the host reads it.
using ParameterValues = std::vector<std::pair<std::string, float>>;
ParameterValues parameterValues(sim::Plugin& instance) {
  ParameterValues values;
  for (int i = 0; i < instance.numParams(); ++i) {
    values.emplace_back(std::to_string(i) + " " + instance.paramName(i), instance.getParameter(i));
  }
  return values;
}

// The parameters whose values differ, as "index name: saved -> reloaded".
std::vector<std::string> differences(const ParameterValues& saved, const ParameterValues& reloaded) {
  std::vector<std::string> found;
  if (saved.size() != reloaded.size()) found.push_back("the parameter count");
  for (size_t i = 0; i < saved.size() && i < reloaded.size(); ++i) {
    // Each instance shows its own ID, whatever the state held. A switch the
    // user pressed stays on until the host sets it back, and a load resets
    // it, or reopening the project would press it again.
    if (saved[i].first.ends_with(" Instance ID") || saved[i].first.ends_with(" Fill with selected item")) continue;
    if (saved[i] != reloaded[i]) {
      found.push_back(saved[i].first + ": " + std::to_string(saved[i].second) + " -> " + reloaded[i].first + " " +
                      std::to_string(reloaded[i].second));
    }
  }
  return found;
}

TEST_P(HostValidatorTest, AStateSavedLoadedIntoAFreshInstanceAndSavedAgainIsTheSame) {
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used ? "a used instance" : "a fresh instance");
    const int first = open();
    if (used) useTheInstance(reaper, track, plugin(first));
    const Bytes saved = reaper.fx(track, first)->saveState(true);
    const auto values = parameterValues(plugin(first));
    // Reopening the project: the old instance goes, a new one loads the state.
    reaper.removeFx(track, first);
    const int second = open();
    ASSERT_TRUE(reaper.fx(track, second)->loadState(saved));
    reaper.runMainThread();
    const Bytes again = reaper.fx(track, second)->saveState(true);
    EXPECT_EQ(sim::findStateJson(again), sim::findStateJson(saved));
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_EQ(differences(values, parameterValues(plugin(second))), std::vector<std::string>{});
    reaper.removeFx(track, second);
  }
}

TEST_P(HostValidatorTest, ParametersTakeTheirEdgeValuesWhileBlocksRunAndRefuseNaN) {
  const int fx = open();
  sim::Plugin& instance = plugin(fx);
  const float edges[] = {0.0f, 1.0f, std::numeric_limits<float>::denorm_min(), 1e-7f, 0.5f, 1.0f - 1e-7f};
  const float refused[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
  reaper.transport().play(nullptr);
  for (int i = 0; i < instance.numParams(); ++i) {
    SCOPED_TRACE("parameter " + std::to_string(i) + " \"" + instance.paramName(i) + "\"");
    for (const float value : edges) instance.setParameter(i, value);
    const float kept = instance.getParameter(i);
    for (const float value : refused) {
      instance.setParameter(i, value);
      EXPECT_EQ(instance.getParameter(i), kept);
    }
    EXPECT_TRUE(std::isfinite(instance.getParameter(i)));
    // The last value back to 0, as a host's reset would.
    instance.setParameter(i, 0.0f);
    if (i % 16 == 0) {
      reaper.transport().advance(0.05);
      // Parameters that build or remove cells change the count as they go.
      if (i >= instance.numParams()) break;
    }
  }
  reaper.transport().advance(0.5);
  reaper.transport().stop(nullptr);
  reaper.removeFx(track, fx);
}

TEST_P(HostValidatorTest, SampleRatesAndBlockSizesChangeWhileRunning) {
  const int fx = open();
  sim::Plugin& instance = plugin(fx);
  reaper.transport().play(nullptr);
  for (const double rate : {8000.0, 11025.0, 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 384000.0}) {
    for (const int frames : {1, 2, 17, 64, 441, 512, 1024, 4096, 8192}) {
      SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(frames) + " frames");
      instance.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
      instance.dispatch(effSetBlockSize, 0, frames);
      processBlocks(instance, frames);
    }
    // And the suspended way, as REAPER changes them.
    instance.dispatch(effMainsChanged, 0, 0);
    instance.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    instance.dispatch(effMainsChanged, 0, 1);
    processBlocks(instance, 512);
  }
  reaper.transport().stop(nullptr);
  reaper.removeFx(track, fx);
}

INSTANTIATE_TEST_SUITE_P(BothDeliverables, HostValidatorTest, ::testing::Values("Gridlark", "GridlarkWorker"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
