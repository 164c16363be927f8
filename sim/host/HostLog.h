#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "sim/host/SpinLock.h"

namespace sim {

// What a plug-in told its host through the host callback.
enum class HostCallKind {
  Automate,            // index = parameter, value = normalised value
  BeginEdit,           // index = parameter
  EndEdit,             // index = parameter
  UpdateDisplay,
  WantMidi,
  IOChanged,
  SizeWindow,          // index = width, count = height
  ParamListChanged,    // REAPER's notice: first = first parameter, count (< 0 for a removal)
  VendorSpecific,      // any other vendor-specific call: index, value as given
};

struct HostCall {
  HostCallKind kind;
  int index = 0;
  double value = 0.0;
  int first = 0;
  int count = 0;

  bool operator==(const HostCall&) const = default;
};

// A short MIDI message that a plug-in sent to the host.
struct MidiOut {
  int offset = 0;  // sample offset within the block
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;

  bool operator==(const MidiOut&) const = default;
};

// A system-exclusive message that a plug-in sent to the host, copied.
struct SysExOut {
  int offset = 0;
  std::vector<uint8_t> bytes;

  bool operator==(const SysExOut&) const = default;
};

// The record of one plug-in's host-callback traffic, in arrival order.
struct HostLog {
  std::vector<HostCall> calls;
  std::vector<MidiOut> midiOut;
  std::vector<SysExOut> sysexOut;

  int count(HostCallKind kind) const;
  std::vector<HostCall> callsOf(HostCallKind kind) const;
};

// A HostLog written from the main and audio threads alike. Under a spin
// lock: a plug-in reports a call to the host at every parameter it changes,
// and a record is one append into room made ahead (reserveAhead).
class SharedHostLog {
 public:
  void add(const HostCall& call) {
    std::lock_guard lock(lock_);
    log_.calls.push_back(call);
  }
  void add(const MidiOut& midi);
  void add(SysExOut sysex);
  HostLog snapshot() const;
  // Makes room for what a plug-in may report in the coming block, so that
  // its calls on the audio thread do not grow the log (REAPER keeps none).
  void reserveAhead();
  void clear();
  void clearMidiOut();

 private:
  mutable SpinLock lock_;
  HostLog log_;
};

}  // namespace sim
