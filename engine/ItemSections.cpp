// Loop sections of a take's source: made by wrapping the take's "<SOURCE"
// block into a "SECTION" source in the item chunk, changed and removed the
// same way, and nudged by the section actions.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Gridlark.h"
#include "core/ItemAttributes.h"
#include "core/ReaperSources.h"
#include "core/SectionDisplay.h"
#include "engine/ItemChunks.h"
#include "engine/StretchMarkerLines.h"

namespace gridlark {

namespace {

constexpr const char* kMidiSectionHint =
    "MIDI items with sections are not properly displayed in REAPER.\nTip: Apply section when you are satisfied.";

bool isGiven(double value) { return value >= 0.0; }

// The active take's "<SOURCE" block.
std::optional<vessaloft::ChunkRegion> activeSourceBlock(const vessaloft::Chunk& chunk) {
  return activeTakeRegion(chunk).findChildByTag(0, "SOURCE");
}

bool isSectionBlock(const vessaloft::ChunkRegion& block) { return block.startsWith("<SOURCE SECTION"); }

// The number after the key of a line such as "STARTPOS 1.5".
double lineNumber(const vessaloft::ChunkRegion& line, std::string_view key) {
  const std::string text(line.getContent().substr(key.size()));
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

void Gridlark::setItemSourceSection(MediaItem* item, double start, double length, double overlap, bool midiHint) {
  if (!isValidItem(item)) return;
  MediaItem_Take* take = GetActiveTake(item);
  PCM_source* source = take ? GetMediaItemTake_Source(take) : nullptr;
  if (!source) return;
  // A section without length would make every pass of the take empty.
  if (length == 0.0) return;
  if (isSectionSource(source)) {
    changeSectionInPlace(item, start, length, overlap);
    return;
  }
  if (!isGiven(start)) start = 0.0;
  if (!isGiven(length)) length = source->GetLength();
  if (!isGiven(overlap)) overlap = isMidiSource(source) ? 0.0 : getDefaultLoopFadeTime();
  if (!(length > 0.0)) return;
  runInMainThread([this, item, start, length, overlap, midiHint] {
    editTakeSourceSection(item, start, length, overlap, midiHint);
  });
}

void Gridlark::editTakeSourceSection(MediaItem* item, double start, double length, double overlap, bool midiHint) {
  if (!isValidItem(item)) return;
  MediaItem_Take* take = GetActiveTake(item);
  PCM_source* source = take ? GetMediaItemTake_Source(take) : nullptr;
  if (!source) return;
  if (isSectionSource(source)) {
    setItemSourceSection(item, start, length, overlap, true);
    return;
  }
  const bool isMidi = isMidiSource(source);
  vessaloft::Chunk chunk = readItemChunk(item);
  if (isEmptyChunk(chunk)) return;
  const std::optional<vessaloft::ChunkRegion> block = activeSourceBlock(chunk);
  if (!block) return;
  chunk.wrapRegion("<SOURCE SECTION\nLENGTH " + toFixedString(length) + "\nSTARTPOS " + toFixedString(start) +
                       "\nOVERLAP " + toFixedString(overlap) + "\n",
                   *block, "\n>\n");
  // The markers keep their sound: their source positions now count from the
  // section's start.
  moveActiveTakeStretchMarkerSources(chunk, -start);
  writeItemState(item, chunk);
  if (midiHint && isMidi) setStatusMessage(kMidiSectionHint);
}

// REAPER offers no setter for a section's bounds: the section block of the
// chunk gets the given values, and the item is rebuilt from it.
void Gridlark::changeSectionInPlace(MediaItem* item, double start, double length, double overlap) {
  runInMainThread([this, item, start, length, overlap] {
    if (!isValidItem(item)) return;
    vessaloft::Chunk chunk = readItemChunk(item);
    if (isEmptyChunk(chunk)) return;
    bool changed = false;
    double startMovedBy = 0.0;
    for (const auto& [key, value] : {std::pair<const char*, double>{"LENGTH ", length}, {"STARTPOS ", start},
                                     {"OVERLAP ", overlap}}) {
      if (!isGiven(value)) continue;
      // Regions do not follow edits: the block is looked up for every line.
      const std::optional<vessaloft::ChunkRegion> block = activeSourceBlock(chunk);
      if (!block || !isSectionBlock(*block)) return;
      const std::optional<vessaloft::ChunkRegion> line = block->findLineStartingWith(key);
      if (!line) continue;
      if (key == std::string_view("STARTPOS ")) startMovedBy = value - lineNumber(*line, key);
      chunk.replaceRegion(*line, key + toFixedString(value));
      changed = true;
    }
    moveActiveTakeStretchMarkerSources(chunk, -startMovedBy);
    if (!changed || !writeItemState(item, chunk)) return;
    postToMainThread([this, item] { refreshItem(item); });
  });
}

void Gridlark::setItemSourceSectionStart(MediaItem* item, double start) { setItemSourceSection(item, start, -1, -1, true); }

void Gridlark::setWholeSourceSection(MediaItem* item, double overlap) {
  if (!isValidItem(item)) return;
  setItemSourceSection(item, 0.0, getItemSourceLength(item, true), overlap, true);
}

void Gridlark::setSectionFromVisiblePart(MediaItem* item, double overlap) {
  if (!isValidItem(item)) return;
  MediaItem_Take* take = GetActiveTake(item);
  if (!take) return;
  const double start = getTakeStartOffset(take) + getSectionStartOffset(GetMediaItemTake_Source(take));
  setItemSourceSection(item, start, getItemLength(item), overlap, true);
  SetMediaItemTakeInfo_Value(take, "D_STARTOFFS", 0.0);
}

// The section block gives way to the source it wraps.
bool Gridlark::removeSourceSection(MediaItem* item) {
  if (!isValidItem(item) || !itemHasSectionSource(item)) return false;
  vessaloft::Chunk chunk = readItemChunk(item);
  if (isEmptyChunk(chunk)) return false;
  const std::optional<vessaloft::ChunkRegion> block = activeSourceBlock(chunk);
  if (!block || !isSectionBlock(*block)) return false;
  const std::optional<vessaloft::ChunkRegion> inner = block->findChildByTag(1, "SOURCE");
  if (!inner) return false;
  const std::string innerText(inner->getContent());
  chunk.replaceRegion(*block, innerText);
  if (!writeItemState(item, chunk)) return false;
  UpdateItemInProject(item);
  return true;
}

void Gridlark::refreshItem(MediaItem* item) {
  if (!isValidItem(item)) return;
  const double lock = GetMediaItemInfo_Value(item, "C_LOCK");
  SetMediaItemInfo_Value(item, "C_LOCK", lock != 0.0 ? 0.0 : 1.0);
  SetMediaItemInfo_Value(item, "C_LOCK", lock);
  UpdateItemInProject(item);
}

bool Gridlark::nudgeSelectedItemSectionLength(int delta) {
  MediaItem* item = GetSelectedMediaItem(getProject(), 0);
  if (!item) return false;
  setItemSectionLength(item, getSectionLengthDisplayValue(item) + delta);
  return true;
}

bool Gridlark::nudgeSelectedItemSectionStart(int delta) {
  MediaItem* item = GetSelectedMediaItem(getProject(), 0);
  if (!item) return false;
  setItemSectionStart(item, getSectionStartDisplayValue(item) + delta);
  return true;
}

}  // namespace gridlark
