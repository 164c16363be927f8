// What a slot is doing at the play position, computed on demand and never
// stored. Controller lights and the GUI follow it.
#pragma once

namespace gridlark {

enum class SlotState : int {
  STOPPED = 0,
  ALMOST_PLAYING = 1,     // waiting for its quantised start
  PLAYING_ANACRUSIS = 2,  // started, still in the lead-in before the quantised start
  PLAYING = 3,            // playing, or recording
  ALMOST_STOPPING = 4,    // a stop (or the end of a recording) is scheduled
  ENDED_BEFORE_STOP = 5,  // the item has ended but the scheduled stop lies ahead
};

}  // namespace gridlark
