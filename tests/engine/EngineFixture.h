// The main plug-in built into the test, hosted by the simulated REAPER: the
// test thread is REAPER's main thread, audio blocks run on the host's audio
// thread through the effect record, and the transport moves block by block.
//
// Times: 120 bpm in 4/4, so a beat lasts 0.5 s and a measure 2 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TransportModel.h"

namespace gridlark::test {

// Play start and stop settings of a slot, 1-based as the slot stores them.
namespace Start {
constexpr int Immediately = 1, NextBeat = 2, NextMeasure = 3;
}
namespace Stop {
constexpr int LikeStart = 1, Immediately = 2, NextBeat = 3, NextMeasure = 4, ClipEnd = 5;
}
namespace Offset {
constexpr int Reset = 1, Continue = 2, RelativeGate = 3, AbsoluteGate = 4;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    project = reaper.currentProject();
    track = reaper.addTrack(project, "Clips");
    plug = std::make_unique<Gridlark>(sim::Host::callback());
    // The control surface's first run makes the instance ready.
    reaper.runMainThread();
    for (int column = 0; column < plug->getGroupCount(); ++column) plug->getGroup(column)->setTrack(track);
  }

  ~EngineTest() override { plug.reset(); }

  // --- items
  // An audio item of `length` seconds of source, looped or not.
  MediaItem* addAudioItem(double length, bool looped = true, const char* type = "WAVE") {
    MediaItem* item = reaper.addItem(track, 0.0, length, std::make_unique<sim::MediaSource>(type, length));
    reaper.item(item)->info.set("B_LOOPSRC", looped ? 1.0 : 0.0);
    return item;
  }
  MediaItem* addMidiItem(double length, bool looped = true) { return addAudioItem(length, looped, "MIDI"); }

  // Puts the item into the slot and parks it, as filling a slot does.
  Slot* fill(int row, int column, MediaItem* item) {
    Slot* slot = plug->getSlot(row, column);
    slot->setItem(item);
    plug->stopSlot(slot);
    return slot;
  }

  sim::Item& model(MediaItem* item) { return *reaper.item(item); }
  double position(MediaItem* item) { return model(item).info.get("D_POSITION"); }
  double length(MediaItem* item) { return model(item).info.get("D_LENGTH"); }
  double end(MediaItem* item) { return position(item) + length(item); }
  bool muted(MediaItem* item) { return model(item).info.get("B_MUTE") != 0.0; }
  double startOffset(MediaItem* item) { return model(item).activeTake()->info.get("D_STARTOFFS"); }
  double playRate(MediaItem* item) { return model(item).activeTake()->info.get("D_PLAYRATE"); }
  void setPlayRate(MediaItem* item, double rate) { model(item).activeTake()->info.set("D_PLAYRATE", rate); }
  // Muted at the project start, one measure long.
  bool isParked(MediaItem* item) { return muted(item) && position(item) == 0.0 && length(item) == 2.0; }
  void setTimebase(MediaItem* item, double mode) { model(item).info.set("C_BEATATTACHMODE", mode); }

  // --- settings
  void setGlobal(int index, double value) { plug->GetParam(index)->Set(value); }
  void setTriggerAction(int action) { setGlobal(GlobalParam::TriggerAction, action); }
  void setDefaultExclusive(bool on) { setGlobal(GlobalParam::DefaultExclusiveMode, on ? 1.0 : 0.0); }
  void setTimes(Slot* slot, int start, int stop = 0, int offset = Offset::Reset) {
    slot->setPlayStartTime(start);
    slot->setPlayStopTime(stop);
    slot->setOffsetMode(offset);
  }
  double triggerParam(const Slot* slot) { return plug->GetParam(plug->getSlotParamBase(slot))->Value(); }

  // --- time
  double blockSeconds() { return reaper.host().blockSize() / reaper.host().sampleRate(); }
  double playPosition() { return reaper.playback(project).playPosition; }

  // One audio block of the plug-in, through its effect record.
  void processBlock() {
    AEffect& effect = plug->GetAEffect();
    const int frames = reaper.host().blockSize();
    std::vector<std::vector<double>> in(std::max(effect.numInputs, 1), std::vector<double>(frames));
    std::vector<std::vector<double>> out(std::max(effect.numOutputs, 1), std::vector<double>(frames));
    std::vector<double*> inputs, outputs;
    for (auto& channel : in) inputs.push_back(channel.data());
    for (auto& channel : out) outputs.push_back(channel.data());
    reaper.host().audioThread().run(
        [&] { effect.processDoubleReplacing(&effect, inputs.data(), outputs.data(), frames); });
  }
  // The transport moves by one block (the main thread runs on the way),
  // then the plug-in processes the block that starts there.
  void step() {
    reaper.transport().advance(blockSeconds());
    processBlock();
  }
  void runTo(double time) {
    ASSERT_TRUE(reaper.playback(project).state & 1) << "the transport must move";
    while (playPosition() < time - 1e-9) step();
  }
  void runFor(double seconds) {
    const int blocks = static_cast<int>(seconds / blockSeconds() + 0.5);
    for (int i = 0; i < blocks; ++i) step();
  }
  void play() {
    reaper.transport().play(project);
    processBlock();
  }
  void stop() {
    reaper.transport().stop(project);
    processBlock();
  }
  void pause() {
    reaper.transport().pause(project);
    processBlock();
  }
  void runMainThread() { reaper.runMainThread(); }

  sim::Reaper reaper;
  ReaProject* project = nullptr;
  MediaTrack* track = nullptr;
  std::unique_ptr<Gridlark> plug;
};

}  // namespace gridlark::test
