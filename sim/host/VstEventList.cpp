/*
 * Collects MIDI and system-exclusive events in separate owning vectors, while order_ records the
 * sequence in which they were added. get() walks order_ to lay out one VstEvents block of pointers
 * into those vectors, so the events come out in the order of the add calls, not sorted by offset.
 */
#include "sim/host/VstEventList.h"

#include <algorithm>
#include <cstddef>

namespace sim {

void VstEventList::addMidi(int offset, uint8_t status, uint8_t data1, uint8_t data2) {
  auto event = std::make_unique<VstMidiEvent>();
  *event = VstMidiEvent{};
  event->type = kVstMidiType;
  event->byteSize = sizeof(VstMidiEvent);
  event->deltaFrames = offset;
  event->midiData[0] = static_cast<char>(status);
  event->midiData[1] = static_cast<char>(data1);
  event->midiData[2] = static_cast<char>(data2);
  // The slot is the index the event is about to get, so it must be read before the push_back.
  order_.push_back({false, midi_.size()});
  midi_.push_back(std::move(event));
}

void VstEventList::addSysEx(int offset, const std::vector<uint8_t>& bytes) {
  auto copy = std::make_unique<std::vector<uint8_t>>(bytes);
  auto event = std::make_unique<VstMidiSysexEvent>();
  *event = VstMidiSysexEvent{};
  event->type = kVstSysExType;
  event->byteSize = sizeof(VstMidiSysexEvent);
  event->deltaFrames = offset;
  event->dumpBytes = static_cast<VstInt32>(copy->size());
  // The event points into the heap copy, whose address holds when sysexBytes_ grows or the
  // unique_ptr moves.
  event->sysexDump = reinterpret_cast<char*>(copy->data());
  order_.push_back({true, sysex_.size()});
  sysex_.push_back(std::move(event));
  sysexBytes_.push_back(std::move(copy));
}

void VstEventList::clear() {
  order_.clear();
  midi_.clear();
  sysex_.clear();
  sysexBytes_.clear();
}

VstEvents* VstEventList::get() {
  // VstEvents ends in a variable-length pointer array: size the storage for
  // every event, and never less than the declared struct.
  const size_t header = offsetof(VstEvents, events);
  const size_t bytes = std::max(sizeof(VstEvents), header + order_.size() * sizeof(VstEvent*));
  // Each get() rebuilds the same storage, so a pointer from an earlier call should not be kept.
  listStorage_.assign(bytes, 0);
  auto* list = reinterpret_cast<VstEvents*>(listStorage_.data());
  list->numEvents = static_cast<VstInt32>(order_.size());
  VstEvent** slots = list->events;
  for (size_t i = 0; i < order_.size(); ++i) {
    const Entry& entry = order_[i];
    slots[i] = entry.isSysEx ? reinterpret_cast<VstEvent*>(sysex_[entry.slot].get())
                                    : reinterpret_cast<VstEvent*>(midi_[entry.slot].get());
  }
  return list;
}

}  // namespace sim
