// The Gridlark deliverable in the simulated REAPER, given saved states that a
// damaged or hostile project file holds and host calls that a careless host
// makes: none of them may crash REAPER, stall it or lose the grid.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/win32.h"
#include "sim/host/AudioBuffer.h"
#include "sim/reaper/Fx.h"
#include "sim/reaper/Reaper.h"
#include "sim/scenario/SlotReader.h"

namespace {

using Failures = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

class HostileStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Win32ClearRecords();
    index = reaper.addFx(track, "Gridlark");
    fresh = save();
  }
  void TearDown() override { EXPECT_EQ(reaper.checks().failures(), Failures{}); }

  sim::Fx& fx() { return *reaper.fx(track, index); }
  sim::Plugin& plugin() { return fx().plugin(); }
  Bytes save() { return fx().saveState(true); }
  std::string savedJson() { return sim::findStateJson(save()); }

  // The state with its JSON text replaced; the parameter values after it stay.
  static Bytes withJson(const Bytes& state, const std::string& json) {
    const std::string old = sim::findStateJson(state);
    const std::string text(state.begin(), state.end());
    const size_t at = text.find(old);
    EXPECT_NE(at, std::string::npos);
    Bytes changed(state.begin(), state.begin() + static_cast<long>(at) - 4);
    const auto length = static_cast<uint32_t>(json.size());
    for (int shift = 0; shift < 32; shift += 8) changed.push_back(static_cast<uint8_t>(length >> shift));
    changed.insert(changed.end(), json.begin(), json.end());
    changed.insert(changed.end(), state.begin() + static_cast<long>(at + old.size()), state.end());
    return changed;
  }
  // The JSON of a fresh instance with one value replaced by the given text.
  std::string jsonWith(const std::string& key, const std::string& value) {
    std::string json = sim::findStateJson(fresh);
    const size_t at = json.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key;
    const size_t start = at + key.size() + 3;
    const size_t end = json.find_first_of(",}", start);
    return json.replace(start, end - start, value);
  }
  bool load(const std::string& json) { return fx().loadState(withJson(fresh, json)); }

  // Runs a few blocks through the instance as REAPER's audio thread would.
  void processBlocks(int frames = 512) {
    sim::AudioBuffer<double> in(plugin().numInputs(), frames);
    sim::AudioBuffer<double> out(plugin().numOutputs(), frames);
    for (int i = 0; i < 3; ++i) plugin().processDouble(in, out);
  }

  static int intAfter(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? INT_MIN : std::stoi(json.substr(at + key.size() + 3));
  }

  sim::Reaper reaper{GRIDLARK_PLUGIN_DIR};
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Clips");
  int index = -1;
  Bytes fresh;  // the state of a fresh instance
};

TEST_F(HostileStateTest, AStateWithDockingOnSavesAndRendersWithoutReadingItself) {
  ASSERT_TRUE(load(jsonWith("dockingIsEnabled", "true")));
  reaper.runMainThread();
  // The load alone shows no window; REAPER showing the FX puts it docked.
  EXPECT_NE(savedJson().find("\"dockIsVisible\":false"), std::string::npos);
  fx().showFloatingWindow();
  reaper.runMainThread();
  const std::string json = savedJson();
  EXPECT_NE(json.find("\"dockingIsEnabled\":true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"dockIsVisible\":true"), std::string::npos) << json;
  // REAPER renders the FX state into the track's chunk when it saves the
  // project or when the plug-in looks itself up.
  EXPECT_NE(reaper.trackChunk(track).find("<VST"), std::string::npos);
}

TEST_F(HostileStateTest, OutlandishViewCountsAndOffsetsAreKeptWithinTheGrid) {
  const struct {
    const char* key;
    const char* value;
    const char* savedKey;
    int saved;
  } cases[] = {
      {"upmostRow", "2147483647", "upmostRow", 0},
      {"leftmostColumn", "2147483647", "leftmostColumn", 0},
      {"upmostRow", "-2147483648", "upmostRow", 0},
      {"numDisplayedRows", "50000000", "numDisplayedRows", 64},
      {"numDisplayedColumns", "2147483647", "numDisplayedColumns", 64},
      {"numDisplayedRowsFullScreen", "2147483647", "numDisplayedRowsFullScreen", 64},
      {"numDisplayedColumns", "0", "numDisplayedColumns", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    ASSERT_TRUE(load(jsonWith(c.key, c.value)));
    EXPECT_EQ(intAfter(savedJson(), c.savedKey), c.saved);
    ERect* rect = nullptr;
    plugin().dispatch(effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    EXPECT_GT(rect->right - rect->left, 0);
    EXPECT_GT(rect->bottom - rect->top, 0);
    processBlocks();
  }
}

TEST_F(HostileStateTest, ANumberBeyondADoublesRangeIsAStateThatDoesNotParse) {
  ASSERT_TRUE(load(jsonWith("numRows", "4")));
  const std::string before = savedJson();
  load(jsonWith("numColumns", "1e999"));
  EXPECT_EQ(savedJson(), before) << "nothing of the state was taken";
  EXPECT_NE(reaper.console().find("Gridlark couldn't load its saved state: it is not valid JSON"), std::string::npos)
      << reaper.console();
  EXPECT_EQ(reaper.console().find("()"), std::string::npos) << reaper.console();
}

TEST_F(HostileStateTest, ALargeGridLoadsWithAParameterBlockForEveryCell) {
  const struct {
    int rows;
    int columns;
  } cases[] = {{16, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
    std::string json = jsonWith("numRows", std::to_string(c.rows));
    const size_t at = json.find("\"numColumns\":") + 13;
    json.replace(at, json.find(',', at) - at, std::to_string(c.columns));
    ASSERT_TRUE(load(json));
    const int cells = c.rows * c.columns + c.rows + c.columns;
    ASSERT_EQ(plugin().numParams(), 100 + 20 * cells);
    EXPECT_EQ(plugin().paramName(100 + 20 * (c.rows * c.columns - 1)),
              "Slot " + std::to_string(c.rows) + ", " + std::to_string(c.columns) + " Trigger");
    EXPECT_EQ(plugin().paramName(100 + 20 * (cells - 1)), "Group " + std::to_string(c.columns) + " Untrigger");
  }
}

TEST_F(HostileStateTest, AnAbsurdBlockSizeIsRefusedAndBlocksStillRun) {
  for (const VstIntPtr size : {VstIntPtr{INT_MAX}, VstIntPtr{1} << 40, VstIntPtr{-5}, VstIntPtr{0}}) {
    SCOPED_TRACE(size);
    plugin().dispatch(effSetBlockSize, 0, size);
    processBlocks(1024);
  }
}

}  // namespace
