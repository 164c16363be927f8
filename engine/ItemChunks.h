// Item state chunks as text: read whole whatever their size, and written
// back only when they were read whole. Also the small item edits that work
// on that text without a plug-in object.
#pragma once

#include <string>

#include "framework/Chunk.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

// Fixed notation with 14 digits after the point: 2 is "2.00000000000000".
std::string toFixedString(double value);

// The whole state chunk of an item of the project (null: the current one);
// empty for an item that is not live there, or when REAPER does not give it.
std::string readItemStateText(ReaProject* project, MediaItem* item);
vessaloft::Chunk makeChunk(std::string text);
bool isEmptyChunk(const vessaloft::Chunk& chunk);
// GetSetItemState2 with the chunk's text; false for an empty chunk.
bool writeItemState(MediaItem* item, const vessaloft::Chunk& chunk);

// Lines of a chunk: the first value of the first line with that key becomes
// `value`. The line's further values stay as they stand: REAPER writes more
// of them than this code knows, and newer versions more still. False when
// there is no such line.
bool setFirstLineValue(vessaloft::Chunk& chunk, const std::string& key, const std::string& value);

// The region of the active take: from the line "TAKE SEL" on, or the whole
// chunk when the first take is the active one.
vessaloft::ChunkRegion activeTakeRegion(const vessaloft::Chunk& chunk);

// A take volume envelope at full volume, after the item's first block (for a
// new item, its take's source). The item belongs to the current project.
void addDefaultVolumeEnvelope(MediaItem* item);

// A new MIDI item on the track from project time 0 to the start of the
// second measure, its take named after the track.
MediaItem* createEmptyMidiItem(MediaTrack* track);

}  // namespace gridlark
