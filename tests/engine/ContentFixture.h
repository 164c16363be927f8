// The engine fixture with what the slot content and item edit tests share:
// the undo log, item chunks, answers to message boxes, and counts of the
// project's items.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/ItemAttributes.h"
#include "core/Scene.h"
#include "platform/reaper/ReaperApi.h"
#include "platform/win32/win32.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ChunkSources.h"
#include "sim/reaper/WaveFile.h"
#include "tests/engine/EngineFixture.h"

namespace gridlark::test {

class ContentTest : public EngineTest {
 protected:
  ContentTest() {
    Win32ClearRecords();
    reaper.undo().clear();
  }

  // Undo points made since the last call.
  std::vector<std::string> newUndoPoints() {
    std::vector<std::string> titles = reaper.undo().titles();
    reaper.undo().clear();
    return titles;
  }
  std::vector<std::string> messageBoxCaptions() {
    std::vector<std::string> captions;
    for (const Win32MessageBoxRecord& box : Win32RecordedMessageBoxes()) captions.push_back(box.caption);
    return captions;
  }

  std::string chunk(MediaItem* item) {
    std::vector<char> buffer(1 << 22, '\0');
    return GetSetItemState2(item, buffer.data(), static_cast<int>(buffer.size()), true) ? buffer.data() : "";
  }
  // The text after "KEY " on the first line that starts with it.
  static std::string lineValue(const std::string& text, const std::string& key) {
    const size_t at = text.find("\n" + key + " ");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 2;
    return text.substr(start, text.find('\n', start) - start);
  }

  // An unmuted item lying in the arrangement, as the user would select it.
  MediaItem* arrangementItem(double position, double length, double sourceLength, const char* type = "WAVE") {
    MediaItem* item = reaper.addItem(track, position, length, std::make_unique<sim::MediaSource>(type, sourceLength, "clip.wav"));
    model(item).activeTake()->name = "Clip";
    return item;
  }
  MediaItem* midiItemWithPool(double length) {
    return reaper.addItem(track, 0.0, length,
                          std::make_unique<sim::ChunkFileSource>(
                              "MIDI", length, "", 0, 48000.0,
                              std::vector<std::string>{"HASDATA 1 960 QN", "POOLEDEVTS {11111111-2222-3333-4444-555555555555}",
                                                       "E 3840 b0 7b 00"}));
  }
  void select(MediaItem* item) {
    SelectAllMediaItems(project, false);
    SetMediaItemSelected(item, true);
  }
  bool live(MediaItem* item) { return reaper.item(item) != nullptr; }
  int itemCount() { return static_cast<int>(reaper.items(project).size()); }
  // Every unmuted item of the project that no slot holds.
  int unmutedItemsOutsideSlots() {
    int count = 0;
    for (sim::Item* candidate : reaper.items(project)) {
      if (candidate->info.get("B_MUTE") == 0.0 && !plug->findSlotByItem(sim::handleOf(candidate))) ++count;
    }
    return count;
  }
  std::string waveFile(double seconds) {
    const std::string path = (std::filesystem::temp_directory_path() / "gridlark-content-test.wav").string();
    sim::writeWaveFile(path, seconds, 48000.0, 2);
    return path;
  }
  MediaTrack* otherTrack() {
    if (!second) second = reaper.addTrack(project, "Other");
    return second;
  }

  MediaTrack* second = nullptr;
};

}  // namespace gridlark::test
