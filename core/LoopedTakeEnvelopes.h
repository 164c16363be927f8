// The take envelopes a slot repeats over the further loop cycles of its item,
// and the room that repeating needs. The audio thread loops the envelopes
// when it lengthens the item and must not allocate: the main thread makes
// room ahead for every envelope of the take and for its points.
#pragma once

#include <memory>
#include <vector>

#include "platform/reaper/ReaperTypes.h"

class PluginLock;

namespace gridlark {

class LoopedTakeEnvelopes {
 public:
  // Main thread. Grows under `lock`, which the audio thread holds while it
  // loops; a room that is large enough is left alone without taking it.
  void reserveFor(MediaItem_Take* take, PluginLock& lock);

  // Audio thread. The points of the first cycle of each envelope are copied
  // into every further cycle of an item `itemLength` long, the old copies
  // gone first. An envelope drawn across cycles that was not looped here is
  // left alone; one that came, or grew, after the last room was made waits
  // for the next lengthening.
  void loop(MediaItem_Take* take, double itemLength);
  // Whether room was made for any envelope: without it nothing is looped.
  bool hasRoom() const { return room && !room->looped.empty(); }
  // The copies go again (null take: only forgotten).
  void unloop(MediaItem_Take* take);

  bool none() const;
  bool isLooped(int index) const;
  void swap(LoopedTakeEnvelopes& other) noexcept;
  friend void swap(LoopedTakeEnvelopes& a, LoopedTakeEnvelopes& b) noexcept { a.swap(b); }

 private:
  struct Point {
    double time;
    double value;
    int shape;
    double tension;
  };

  // False when the room is too small for them.
  bool readFirstCycle(TrackEnvelope* envelope);
  void clear();

  // Made by the first reservation: most slots never loop an envelope, and a
  // large grid that is loaded has thousands of slots to set up.
  struct Room {
    std::vector<bool> looped;
    // The first cycle's points, all read before any copy goes in: the copies
    // may go anywhere among them until the envelope is sorted.
    std::vector<Point> firstCycle;
  };
  std::unique_ptr<Room> room;
};

}  // namespace gridlark
