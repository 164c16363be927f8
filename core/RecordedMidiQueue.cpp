/*
 * A ring buffer with two running counters: their difference is the fill level, and each modulo
 * kCapacity is a place, so count 4096 lands in place 0 again.
 */
#include "core/RecordedMidiQueue.h"

namespace gridlark {

RecordedMidiQueue::RecordedMidiQueue() : events(std::make_unique<RecordedMidiEvent[]>(kCapacity)) {}

bool RecordedMidiQueue::push(const RecordedMidiEvent& event) {
  const size_t at = written.load(std::memory_order_relaxed);
  if (at - read.load(std::memory_order_acquire) >= kCapacity) return false;
  events[at % kCapacity] = event;
  // Stored after the event, so that a pop that sees the new count also sees the event.
  written.store(at + 1, std::memory_order_release);
  return true;
}

bool RecordedMidiQueue::pop(RecordedMidiEvent& event) {
  const size_t at = read.load(std::memory_order_relaxed);
  if (at == written.load(std::memory_order_acquire)) return false;
  event = events[at % kCapacity];
  // Frees the place only once the event is copied out.
  read.store(at + 1, std::memory_order_release);
  return true;
}

}  // namespace gridlark
