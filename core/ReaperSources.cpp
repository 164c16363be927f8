#include "core/ReaperSources.h"

#include <cmath>
#include <cstring>

namespace gridlark {

namespace {

constexpr char kSectionType[] = "SECTION";

// Where a section lies: the source it plays a part of, and where in it.
struct SectionPlace {
  PCM_source* parent = nullptr;
  double startOffset = 0.0;
};

// Only through REAPER's own calls. REAPER publishes no layout of its section
// object; a REAPER too old for the calls has no section we can read, and the
// section counts as a source of its own that starts at 0: a wrong guess at
// a private layout would read garbage as a pointer and call through it.
SectionPlace readSectionPlace(PCM_source* section) {
  SectionPlace place;
  if (!GetMediaSourceParent || !PCM_Source_GetSectionInfo) return place;
  place.parent = GetMediaSourceParent(section);
  double offset = 0.0;
  double length = 0.0;
  bool reversed = false;
  if (PCM_Source_GetSectionInfo(section, &offset, &length, &reversed)) place.startOffset = offset;
  return place;
}

}  // namespace

bool isSectionSource(PCM_source* source) {
  if (!source) return false;
  const char* type = source->GetType();
  // strcmp, not a fixed eight-byte compare: a shorter type text must not be read past its end.
  return type && std::strcmp(type, kSectionType) == 0;
}

PCM_source* unwrapSectionSource(PCM_source* source) {
  if (!isSectionSource(source)) return source;
  PCM_source* parent = readSectionPlace(source).parent;
  return parent ? parent : source;
}

double getSectionStartOffset(PCM_source* source) {
  if (!isSectionSource(source)) return 0.0;
  const double offset = readSectionPlace(source).startOffset;
  return std::isfinite(offset) ? offset : 0.0;
}

PCM_source* getTakeSource(MediaItem_Take* take) { return take ? GetMediaItemTake_Source(take) : nullptr; }

PCM_source* getItemSource(MediaItem* item) { return item ? getTakeSource(GetActiveTake(item)) : nullptr; }

bool takeHasSectionSource(MediaItem_Take* take) { return isSectionSource(getTakeSource(take)); }

bool itemHasSectionSource(MediaItem* item) { return isSectionSource(getItemSource(item)); }

double getSourceLength(PCM_source* source, bool unwrap) {
  if (unwrap) source = unwrapSectionSource(source);
  if (!source) return 0.0;
  const double length = source->GetLength();
  return std::isfinite(length) && length > 0.0 ? length : 0.0;
}

double getTakeSourceLength(MediaItem_Take* take, bool unwrap) { return getSourceLength(getTakeSource(take), unwrap); }

double getItemSourceLength(MediaItem* item, bool unwrap) { return getSourceLength(getItemSource(item), unwrap); }

double getTakePlayRate(MediaItem_Take* take) {
  if (!take) return 1.0;
  const double rate = GetMediaItemTakeInfo_Value(take, "D_PLAYRATE");
  return std::isfinite(rate) && rate > 0.0 ? rate : 1.0;
}

double getTakeStartOffset(MediaItem_Take* take) {
  if (!take) return 0.0;
  const double offset = GetMediaItemTakeInfo_Value(take, "D_STARTOFFS");
  return std::isfinite(offset) ? offset : 0.0;
}

double getTakeSourceDuration(MediaItem_Take* take, bool unwrap) {
  return getTakeSourceLength(take, unwrap) / getTakePlayRate(take);
}

double getItemSourceDuration(MediaItem* item, bool unwrap) {
  return item ? getTakeSourceDuration(GetActiveTake(item), unwrap) : 0.0;
}

double wrapIntoLength(double value, double length) {
  if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(value)) return 0.0;
  double wrapped = std::fmod(value, length);
  if (wrapped < 0.0) wrapped += length;
  return wrapped < length ? wrapped : 0.0;
}

double getSourcePosition(MediaItem_Take* take, double itemTime) { return TakePass::of(take).sourcePosition(itemTime); }

double getCyclePosition(MediaItem_Take* take, double itemTime) { return TakePass::of(take).cyclePosition(itemTime); }

TakePass TakePass::of(MediaItem_Take* take, PCM_source* source) {
  TakePass pass;
  if (!take) return pass;
  pass.sourceLength = getSourceLength(source, false);
  pass.playRate = getTakePlayRate(take);
  pass.startOffset = getTakeStartOffset(take);
  return pass;
}

double TakePass::cyclePosition(double itemTime) const {
  return wrapIntoLength(startOffset / playRate + itemTime, sourceLength / playRate);
}

double TakePass::sourcePosition(double itemTime) const {
  return wrapIntoLength(startOffset + playRate * itemTime, sourceLength);
}

}  // namespace gridlark
