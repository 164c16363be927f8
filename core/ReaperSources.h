// Media sources and takes: section unwrapping, source lengths, one pass of a
// take and the position inside its source.
//
// A take plays its source from D_STARTOFFS (source seconds) at D_PLAYRATE;
// one pass lasts the source length divided by the play rate. "unwrap" means:
// measure the parent when the source is a section of another source.
//
// Lengths are never negative: a missing or broken source has length 0, and a
// play rate that is not a positive number counts as 1, so that no caller
// divides by zero or loops forever over an empty source.
#pragma once

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

bool isSectionSource(PCM_source* source);
// The parent of a section source, else the source itself.
PCM_source* unwrapSectionSource(PCM_source* source);
// The start of a section in its parent (source seconds); 0 for any other source.
double getSectionStartOffset(PCM_source* source);

PCM_source* getTakeSource(MediaItem_Take* take);
PCM_source* getItemSource(MediaItem* item);
bool takeHasSectionSource(MediaItem_Take* take);
bool itemHasSectionSource(MediaItem* item);

double getSourceLength(PCM_source* source, bool unwrap);
double getTakeSourceLength(MediaItem_Take* take, bool unwrap);
double getItemSourceLength(MediaItem* item, bool unwrap);

double getTakePlayRate(MediaItem_Take* take);
double getTakeStartOffset(MediaItem_Take* take);
// One pass: source length / play rate, in project seconds.
double getTakeSourceDuration(MediaItem_Take* take, bool unwrap);
double getItemSourceDuration(MediaItem* item, bool unwrap);

// `value` brought into [0, length); 0 when length is not positive.
double wrapIntoLength(double value, double length);

// The source second that plays itemTime project seconds after the item start.
double getSourcePosition(MediaItem_Take* take, double itemTime);
// Project seconds into the pass that plays itemTime seconds after the item start.
double getCyclePosition(MediaItem_Take* take, double itemTime);

// What one pass of a take is made of, read from REAPER once: stopping a slot
// works out the pass, the lead-in and the cycle position from the same
// three values, and a column stops many slots in one go.
struct TakePass {
  // null reads as no take: no source, rate 1, offset 0.
  static TakePass of(MediaItem_Take* take, PCM_source* source);
  static TakePass of(MediaItem_Take* take) { return of(take, getTakeSource(take)); }

  double sourceLength = 0.0;  // the take's own source, not unwrapped
  double playRate = 1.0;
  double startOffset = 0.0;  // D_STARTOFFS as REAPER answers it

  double duration() const { return sourceLength / playRate; }
  double cyclePosition(double itemTime) const;
  double sourcePosition(double itemTime) const;
};

}  // namespace gridlark
