// A main plug-in built in this process against the simulated REAPER, for the
// tests of the grid model, with a peer that reaches its MIDI key state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "platform/reaper/ReaperApi.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Reaper.h"
#include "tests/scenarios/GridlarkInstance.h"

namespace gridlark {

// Writes the plug-in's members directly, past any check its own methods make, so a test can set up
// a state without playing it through. Members returned by reference are the plug-in's own, and
// changes to them take effect there.
class GridlarkTestPeer {
 public:
  static ControllerTemplate& activeTemplate(Gridlark& plug) { return plug.activeControllerTemplate; }
  static void fixSlotKey(Gridlark& plug, int row, int column, MidiKey key) {
    // Replaces the key already held for this position, or adds an entry if there is none.
    plug.fixedSlotMidiKeys[GridPosition{row, column}] = key;
  }
  static void fixSceneKey(Gridlark& plug, int index, MidiKey key) { plug.fixedSceneMidiKeys[index] = key; }
  static void fixGroupKey(Gridlark& plug, int index, MidiKey key) { plug.fixedGroupMidiKeys[index] = key; }
  static void setMidiOverdubActive(Gridlark& plug, bool active) { plug.midiOverdubActive = active; }
  static void setTempoDetectionSlot(Gridlark& plug, Slot* slot) { plug.tempoDetectionSlot = slot; }
  static std::vector<std::vector<std::shared_ptr<SlotModel>>>& slotModels(Gridlark& plug) { return plug.slotModels; }
  static std::vector<std::shared_ptr<SceneModel>>& sceneModels(Gridlark& plug) { return plug.sceneModels; }
  static std::vector<std::shared_ptr<GroupModel>>& groupModels(Gridlark& plug) { return plug.groupModels; }
  static void setFullScreen(Gridlark& plug, bool on) { plug.isFullScreen = on; }
  // Moves the time stamp back, so a message seems older without the test having to wait.
  static void ageStatusMessage(Gridlark& plug, int seconds) { plug.statusMessageTime -= seconds; }
};

namespace test {

class GridTest : public ::testing::Test {
 protected:
  // Runs after each test of the fixture and fails it if the simulated REAPER has recorded a
  // violation, even when the test's own checks passed.
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), std::vector<std::string>{}); }

  Gridlark& grid() { return *plug; }
  ReaProject* project() { return reaper.currentProject(); }
  double paramValue(int index) { return grid().GetParam(index)->Value(); }
  // A track of the plug-in's project with an item on it.
  MediaItem* addItem(double position, double length, double sourceLength, MediaTrack* on = nullptr) {
    // Without a given track the item goes on "Bass". The source length is separate from the item
    // length, so an item may be shorter or longer than its audio.
    return reaper.addItem(on ? on : track, position, length, sim::audioSource(sourceLength));
  }
  MediaItem_Take* takeOf(MediaItem* item) { return sim::handleOf(reaper.item(item)->activeTake()); }
  void fixTriggers() { GridlarkTestPeer::activeTemplate(grid()).triggersAreFixed = true; }

  // The order of these members matters: track is made from reaper, and members are destroyed in
  // reverse, so the plug-in goes while the simulated REAPER still exists.
  sim::Reaper reaper;
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Bass");
  GridlarkInstance plug;
};

}  // namespace test
}  // namespace gridlark
