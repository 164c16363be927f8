#include "sim/host/HostLog.h"

#include <algorithm>

namespace sim {

int HostLog::count(HostCallKind kind) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [kind](const HostCall& c) { return c.kind == kind; }));
}

std::vector<HostCall> HostLog::callsOf(HostCallKind kind) const {
  std::vector<HostCall> result;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(result), [kind](const HostCall& c) { return c.kind == kind; });
  return result;
}

void SharedHostLog::add(const MidiOut& midi) {
  std::lock_guard lock(lock_);
  log_.midiOut.push_back(midi);
}

void SharedHostLog::add(SysExOut sysex) {
  std::lock_guard lock(lock_);
  log_.sysexOut.push_back(std::move(sysex));
}

namespace {

// Far more records than any block makes.
constexpr size_t kRecordsAhead = 1024;

template <typename Record>
void reserveRecordsAhead(std::vector<Record>& records) {
  if (records.capacity() - records.size() < kRecordsAhead) records.reserve(2 * records.size() + kRecordsAhead);
}

}  // namespace

void SharedHostLog::reserveAhead() {
  std::lock_guard lock(lock_);
  reserveRecordsAhead(log_.calls);
  reserveRecordsAhead(log_.midiOut);
  reserveRecordsAhead(log_.sysexOut);
}

HostLog SharedHostLog::snapshot() const {
  std::lock_guard lock(lock_);
  return log_;
}

// The records' room stays, so that a long run that clears its log now and
// then does not allocate again for every block's calls.
void SharedHostLog::clear() {
  std::lock_guard lock(lock_);
  log_.calls.clear();
  log_.midiOut.clear();
  log_.sysexOut.clear();
}

void SharedHostLog::clearMidiOut() {
  std::lock_guard lock(lock_);
  log_.midiOut.clear();
}

}  // namespace sim
