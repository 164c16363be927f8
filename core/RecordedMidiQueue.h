// The MIDI events of a recording on their way from the worker's audio thread
// to the clip's source. The audio thread only queues them; the main thread
// writes them into the source, after it has made sure that the clip's item
// still exists (REAPER frees a deleted item's source on its main thread, so
// only that thread can tell whether the source may still be written).
//
// One producer (the worker's audio thread) and one consumer (the main
// thread), without a lock; the room is made when the queue is made, so that
// queueing allocates nothing. A full queue drops the newest event.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace gridlark {

struct RecordedMidiEvent {
  double time = 0.0;  // seconds from the clip start
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;
};

class RecordedMidiQueue {
 public:
  // Over a second of a MIDI cable's full rate; the main thread empties the
  // queue many times a second.
  static constexpr size_t kCapacity = 4096;

  RecordedMidiQueue();
  RecordedMidiQueue(const RecordedMidiQueue&) = delete;
  RecordedMidiQueue& operator=(const RecordedMidiQueue&) = delete;

  // Audio thread. False when the queue was full.
  bool push(const RecordedMidiEvent& event);
  // Main thread. False when the queue was empty.
  bool pop(RecordedMidiEvent& event);

 private:
  std::unique_ptr<RecordedMidiEvent[]> events;
  std::atomic<size_t> written{0};
  std::atomic<size_t> read{0};
};

}  // namespace gridlark
