/*
 * Repeats envelope points over an item's loop cycles in two stages: room is made ahead under the
 * lock, then looping works only within that room. One mark per envelope index records which
 * envelopes hold copies made here. Looping again first removes the old copies and rebuilds them
 * from the first cycle, and unlooping removes points only from marked envelopes. Marks and buffer
 * share one object, so both appear together and change places together.
 */
#include "core/LoopedTakeEnvelopes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ReaperSources.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// A cycle far shorter than its item cannot make the copy run away.
constexpr double kMaxLoopedCycles = 100000.0;

}  // namespace

void LoopedTakeEnvelopes::reserveFor(MediaItem_Take* take, PluginLock& lock) {
  const int envelopes = take ? CountTakeEnvelopes(take) : 0;
  int points = 0;
  for (int index = 0; index < envelopes; ++index) {
    // One buffer serves the envelopes in turn, so it needs the largest point count, not the sum.
    if (TrackEnvelope* envelope = GetTakeEnvelope(take, index)) points = std::max(points, CountEnvelopePoints(envelope));
  }
  const auto wantedEnvelopes = static_cast<size_t>(std::max(envelopes, 0));
  const auto wantedPoints = static_cast<size_t>(points);
  if (room && room->looped.size() >= wantedEnvelopes && room->firstCycle.capacity() >= wantedPoints) return;
  if (!room && wantedEnvelopes == 0 && wantedPoints == 0) return;
  PluginLockGuard guard(lock);
  // The room is created and grown inside the guard, because either step replaces memory that the
  // looping thread reads. Growing the marks keeps those already set.
  if (!room) room = std::make_unique<Room>();
  if (room->looped.size() < wantedEnvelopes) room->looped.resize(wantedEnvelopes, false);
  room->firstCycle.reserve(wantedPoints);
}

void LoopedTakeEnvelopes::loop(MediaItem_Take* take, double itemLength) {
  if (!take || !room) return;
  std::vector<bool>& looped = room->looped;
  // Envelopes beyond the reserved marks are skipped, since marking them would need an allocation.
  const int count = std::min(CountTakeEnvelopes(take), static_cast<int>(looped.size()));
  if (count < 1) return;
  const double sourceLength = getTakeSourceLength(take, false);
  const double cycle = getTakeSourceDuration(take, false);
  // An empty source has no cycles to copy points into.
  if (sourceLength <= 0.0 || cycle <= 0.0) return;
  // A started cycle counts in full: an item of 10 with a cycle of 4 gives ceil(2.5) = 3 cycles, so
  // copies are made for k = 1 and 2. The cap comes before the cast, which is undefined for a
  // double too large for int.
  const int cycles = static_cast<int>(std::min(std::ceil(itemLength / cycle), kMaxLoopedCycles));
  for (int index = 0; index < count; ++index) {
    TrackEnvelope* envelope = GetTakeEnvelope(take, index);
    if (!envelope) continue;
    const int points = CountEnvelopePoints(envelope);
    if (points < 1) continue;
    double lastTime = 0.0;
    GetEnvelopePoint(envelope, points - 1, &lastTime, nullptr, nullptr, nullptr, nullptr);
    const auto bit = static_cast<size_t>(index);
    // Points past the source length without a mark were not put there by this class, so the
    // envelope is not touched. With the mark they are taken for old copies.
    if (lastTime > sourceLength && !looped[bit]) continue;
    looped[bit] = true;
    // This must come before the first cycle is read, or old copies would be read and multiplied
    // along with it.
    DeleteEnvelopePointRange(envelope, sourceLength, std::numeric_limits<double>::max());
    // Points drawn since the last room was made: the copies wait for the
    // next lengthening, the envelope stays marked as looped.
    if (!readFirstCycle(envelope)) continue;
    bool noSort = true;
    for (const Point& point : room->firstCycle) {
      for (int k = 1; k < cycles; ++k) {
        // With a source length of 2, a point at 0.5 is repeated at 2.5, 4.5 and so on. Sorting is
        // put off until all copies are in.
        InsertEnvelopePoint(envelope, point.time + k * sourceLength, point.value, point.shape, point.tension, false,
                            &noSort);
      }
    }
    Envelope_SortPoints(envelope);
  }
}

bool LoopedTakeEnvelopes::readFirstCycle(TrackEnvelope* envelope) {
  std::vector<Point>& firstCycle = room->firstCycle;
  firstCycle.clear();
  const int count = CountEnvelopePoints(envelope);
  // Checked against the capacity, which clear() keeps, so that push_back below never reallocates.
  if (count < 0 || static_cast<size_t>(count) > firstCycle.capacity()) return false;
  for (int index = 0; index < count; ++index) {
    Point point{};
    GetEnvelopePoint(envelope, index, &point.time, &point.value, &point.shape, &point.tension, nullptr);
    firstCycle.push_back(point);
  }
  return true;
}

void LoopedTakeEnvelopes::unloop(MediaItem_Take* take) {
  if (none()) return;
  if (take) {
    const double sourceLength = getTakeSourceLength(take, false);
    const int count = std::min(CountTakeEnvelopes(take), static_cast<int>(room->looped.size()));
    for (int index = 0; index < count; ++index) {
      if (!room->looped[static_cast<size_t>(index)]) continue;
      if (TrackEnvelope* envelope = GetTakeEnvelope(take, index)) {
        DeleteEnvelopePointRange(envelope, sourceLength, std::numeric_limits<double>::max());
      }
    }
  }
  // The marks go even for a null take; the room itself stays for the next loop.
  clear();
}

void LoopedTakeEnvelopes::clear() {
  if (room) std::fill(room->looped.begin(), room->looped.end(), false);
}

bool LoopedTakeEnvelopes::none() const {
  return !room || std::none_of(room->looped.begin(), room->looped.end(), [](bool bit) { return bit; });
}

bool LoopedTakeEnvelopes::isLooped(int index) const {
  return room && index >= 0 && static_cast<size_t>(index) < room->looped.size() &&
         room->looped[static_cast<size_t>(index)];
}

void LoopedTakeEnvelopes::swap(LoopedTakeEnvelopes& other) noexcept { room.swap(other.room); }

}  // namespace gridlark
