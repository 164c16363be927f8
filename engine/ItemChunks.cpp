/*
 * Moves item state between REAPER and editable text. An edit runs in steps: readItemStateText
 * fetches the chunk, makeChunk wraps it so that lines and blocks can be found and replaced, and
 * the changed text goes back to the item. A failed read comes back as empty text, which
 * isEmptyChunk catches before anything is written, so an item is not overwritten with nothing.
 */
#include "engine/ItemChunks.h"

#include <algorithm>
#include <cstdio>

#include "core/TrackHelpers.h"
#include "framework/BufferedText.h"

namespace gridlark {

namespace {

// REAPER's call succeeds only when the whole chunk fits; larger items are
// read again with a larger buffer.
constexpr int kFirstChunkBufferSize = 100000;

constexpr const char* kDefaultVolumeEnvelope =
    "<VOLENV\nACT 1 -1\nVIS 1 1 1\nLANEHEIGHT 0 0\nARM 0\nDEFSHAPE 0 -1 -1\nPT 0 1 0\n>";

}  // namespace

std::string toFixedString(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.14f", value);
  return text;
}

std::string readItemStateText(ReaProject* project, MediaItem* item) {
  // Only a live item is asked again with larger buffers.
  if (!item || !ValidatePtr2(project, item, "MediaItem*")) return {};
  return vessaloft::getWholeTextWithGrowingBuffer(
      kFirstChunkBufferSize, [item](char* buffer, int size) { return GetSetItemState2(item, buffer, size, true); });
}

vessaloft::Chunk makeChunk(std::string text) {
  return vessaloft::Chunk(std::make_shared<std::string>(std::move(text)));
}

bool isEmptyChunk(const vessaloft::Chunk& chunk) { return !chunk.getContent() || chunk.getContent()->empty(); }

bool writeItemState(MediaItem* item, const vessaloft::Chunk& chunk) {
  if (!item || isEmptyChunk(chunk)) return false;
  return GetSetItemState2(item, chunk.getContent()->data(), 0, false);
}

// Searching for the key plus a space keeps a longer key with the same beginning from matching.
// With key "MUTE" and value "1", the line "MUTE 0 0" has its value from index 5 up to 6 and
// becomes "MUTE 1 0".
bool setFirstLineValue(vessaloft::Chunk& chunk, const std::string& key, const std::string& value) {
  const std::optional<vessaloft::ChunkRegion> found = chunk.getWholeRegion().findLineStartingWith(key + " ");
  if (!found) return false;
  std::string line(found->getContent());
  const size_t start = line.find_first_not_of(' ', key.size());
  const size_t end = start == std::string::npos ? std::string::npos : line.find_first_of(" \r", start);
  // With only spaces after the key, start is npos; min turns it into the line's end, so the value
  // is appended instead of replace throwing.
  line.replace(std::min(start, line.size()), end == std::string::npos ? std::string::npos : end - start, value);
  chunk.replaceRegion(*found, line);
  return true;
}

vessaloft::ChunkRegion activeTakeRegion(const vessaloft::Chunk& chunk) {
  const vessaloft::ChunkRegion whole = chunk.getWholeRegion();
  const vessaloft::ChunkRegion selected = whole.moveStartToLineStartingWith("TAKE SEL");
  return selected.isValid() ? selected : whole;
}

void addDefaultVolumeEnvelope(MediaItem* item) {
  vessaloft::Chunk chunk = makeChunk(readItemStateText(nullptr, item));
  if (isEmptyChunk(chunk)) return;
  const std::optional<vessaloft::ChunkRegion> block = chunk.getWholeRegion().findFirstChildFrom(1);
  if (!block) return;
  chunk.insertLinesAfter(*block, kDefaultVolumeEnvelope);
  SetItemStateChunk(item, chunk.getContent()->c_str(), false);
}

MediaItem* createEmptyMidiItem(MediaTrack* track) {
  if (!track) return nullptr;
  auto* project = static_cast<ReaProject*>(GetSetMediaTrackInfo(track, "P_PROJECT", nullptr));
  // With a measure given, beats count from that measure's start, and measures count from 0. At a
  // steady 120 BPM in 4/4, end is 2.0 seconds.
  const int oneMeasure = 1;
  const double end = TimeMap2_beatsToTime(project, 0.0, &oneMeasure);
  MediaItem* item = CreateNewMIDIItemInProj(track, 0.0, end, nullptr);
  if (!item) return nullptr;
  if (MediaItem_Take* take = GetActiveTake(item)) {
    std::string name = getTrackDisplayName(track);
    GetSetMediaItemTakeInfo(take, "P_NAME", name.data());
  }
  return item;
}

}  // namespace gridlark
