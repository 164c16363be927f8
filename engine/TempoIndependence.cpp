// Recorded MIDI items made independent of later tempo changes: REAPER's
// "IGNTEMPO" item line then holds the tempo the item was recorded at.
#include <cstdio>

#include "core/Gridlark.h"
#include "engine/ItemChunks.h"

namespace gridlark {

namespace {

// REAPER's line for an item that follows the project tempo, as new items at
// 120 bpm have it.
constexpr std::string_view kFollowsTempoAt120 = "IGNTEMPO 0 120";

}  // namespace

void Gridlark::makeItemTempoIndependent(MediaItem* item) {
  vessaloft::Chunk chunk = readItemChunk(item);
  if (isEmptyChunk(chunk)) return;
  const std::optional<vessaloft::ChunkRegion> found = chunk.getWholeRegion().findLinePrefix(kFollowsTempoAt120);
  if (!found) return;
  // "IGNTEMPO 0 1200" or "IGNTEMPO 0 120.5" name other tempos.
  const std::string& text = *chunk.getContent();
  const size_t after = found->getEndPos();
  if (after < text.size() && text[after] != ' ' && text[after] != '\n' && text[after] != '\r') return;
  int numerator = 0;
  int denominator = 0;
  double tempo = 0.0;
  TimeMap_GetTimeSigAtTime(getProject(), 0.0, &numerator, &denominator, &tempo);
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "%f", tempo);
  chunk.replaceRegion(*found, std::string("IGNTEMPO 1 ") + formatted);
  writeItemState(item, chunk);
}

}  // namespace gridlark
