// Duplicating an item through its state chunk, with identities of its own,
// and reading item and track chunks whole.
#include "core/Guids.h"
#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "engine/ItemChunks.h"
#include "framework/BufferedText.h"

namespace gridlark {

namespace {

// Track chunks carry every plug-in's state and every item; large ones are
// read again with a larger buffer, as item chunks are.
constexpr int kFirstTrackChunkBufferSize = 1000000;

}  // namespace

vessaloft::Chunk Gridlark::readItemChunk(MediaItem* item) { return makeChunk(readItemStateText(getProject(), item)); }

vessaloft::Chunk Gridlark::readTrackChunk(MediaTrack* track) {
  if (!track || !ValidatePtr2(getProject(), track, "MediaTrack*")) return makeChunk({});
  return makeChunk(vessaloft::getWholeTextWithGrowingBuffer(
      kFirstTrackChunkBufferSize,
      [track](char* buffer, int size) { return GetTrackStateChunk(track, buffer, size, false); }));
}

// The copy lies on the same track. position, length (> -1) and mute (>= 0)
// are given to the copy; -1 keeps the original's.
MediaItem* Gridlark::duplicateItem(MediaItem* item, bool pooled, double position, double length, int mute) {
  if (!isValidItem(item)) return nullptr;
  MediaTrack* track = GetMediaItem_Track(item);
  vessaloft::Chunk chunk = readItemChunk(item);
  // Without the whole chunk there is nothing to copy: an empty new item would
  // only be litter in the project.
  if (!track || isEmptyChunk(chunk)) return nullptr;
  if (position > -1.0) setFirstLineValue(chunk, "POSITION", "0");
  if (length > -1.0) setFirstLineValue(chunk, "LENGTH", "1");
  if (mute >= 0) setFirstLineValue(chunk, "MUTE", std::to_string(mute));
  std::string& text = *chunk.getContent();
  regenerateChunkGuids(text, "GUID");
  if (!pooled) regenerateChunkGuids(text, "POOLEDEVTS");

  MediaItem* copy = AddMediaItemToTrack(track);
  if (!copy) return nullptr;
  if (!writeItemState(copy, chunk)) {
    DeleteTrackMediaItem(track, copy);
    return nullptr;
  }
  if (position > 0.0) setItemPosition(copy, position);
  if (length > -1.0) ::gridlark::setItemLength(copy, length);
  return copy;
}

}  // namespace gridlark
