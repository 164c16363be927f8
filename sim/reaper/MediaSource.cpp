/*
 * Implements the simulator's media and section sources and keeps a registry of the live ones, so
 * that a bare PCM_source pointer can be recognised before it is used. Constructors and destructors
 * of the common base maintain the registry, and the lookup, cast and delete helpers rely on it. A
 * media source collects MIDI events under its own mutex, and readers get a sorted copy. A section
 * source wraps a parent, takes its channel count and sample rate from it, and disposes of it at
 * the end.
 */
#include "sim/reaper/MediaSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>

#include "sim/reaper/Checks.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TimeMap.h"

namespace sim {

namespace {

constexpr double kMidiWriteUnitsPerSecond = 1024000.0;
constexpr size_t kReservedMidiEvents = 1024;

// Sources are made and deleted from the main thread and the audio thread.
std::mutex registryMutex;
// Callers hold registryMutex for as long as they use the returned set.
std::set<const PCM_source*>& registry() {
  static std::set<const PCM_source*> sources;
  return sources;
}

}  // namespace

SourceBase::SourceBase() {
  std::lock_guard<std::mutex> guard(registryMutex);
  registry().insert(this);
}

SourceBase::~SourceBase() {
  std::lock_guard<std::mutex> guard(registryMutex);
  registry().erase(this);
}

void SourceBase::GetSamples(PCM_source_transfer_t* block) {
  if (block) block->samples_out = 0;
}

void SourceBase::GetPeakInfo(PCM_source_peaktransfer_t* block) {
  if (block) block->peaks_out = 0;
}

// Looks up the address without dereferencing it, so a pointer to a deleted or foreign source may
// be asked about. The lock ends with the call: the answer does not keep the source alive.
bool isSimulatorSource(const PCM_source* source) {
  if (!source) return false;
  std::lock_guard<std::mutex> guard(registryMutex);
  return registry().count(source) != 0;
}

void deleteIfSimulatorSource(PCM_source* source) {
  if (isSimulatorSource(source)) deleteReaperObject(source);
}

MediaSource* simulatorMediaSource(PCM_source* source) {
  if (!isSimulatorSource(source)) return nullptr;
  // The static_cast relies on the registry check, since only SourceBase objects are registered.
  // The dynamic_cast then yields null for other kinds, such as a section.
  return dynamic_cast<MediaSource*>(static_cast<SourceBase*>(source));
}

MediaSource::MediaSource(std::string type, double length, std::string fileName, int channels, double sampleRate)
    : midiEvents_(),
      type_(std::move(type)),
      length_(length),
      fileName_(std::move(fileName)),
      channels_(channels),
      sampleRate_(sampleRate) {
  // Written from the audio thread: room for a recording's events up front.
  if (isMidi()) midiEvents_.reserve(kReservedMidiEvents);
}

// The copy receives its events in time order, whatever order they were recorded in, because
// midiEvents() returns them sorted.
PCM_source* MediaSource::Duplicate() {
  auto* copy = new MediaSource(type_, length_, fileName_, channels_, sampleRate_);
  for (const RecordedMidiEvent& event : midiEvents()) copy->addMidiEvent(event);
  return copy;
}

void MediaSource::addMidiEvent(const RecordedMidiEvent& event) {
  std::lock_guard<std::mutex> guard(midiMutex_);
  midiEvents_.push_back(event);
}

std::vector<RecordedMidiEvent> MediaSource::midiEvents() const {
  std::vector<RecordedMidiEvent> events;
  {
    std::lock_guard<std::mutex> guard(midiMutex_);
    events = midiEvents_;
  }
  // Sorted after the lock is released, so a thread adding events waits for the copy only. The
  // stable sort keeps events of equal time in the order they were added.
  std::stable_sort(events.begin(), events.end(),
                   [](const RecordedMidiEvent& a, const RecordedMidiEvent& b) { return a.time < b.time; });
  return events;
}

int MediaSource::Extended(int call, void* parm1, void* parm2, void* parm3) {
  if (!isMidi()) return 0;
  if (call == kSourceExtAddMidiEvents && parm1) return addMidiEvents(parm1);
  if (call == kSourceExtSetMidiStartAndEnd) return setMidiSize(parm1, parm2, parm3);
  return 0;
}

// REAPER reads the whole record, so it is copied before any member is
// looked at: a caller's record that ends early is read past its end. The
// quantise mode (parm2) is not modelled.
int MediaSource::addMidiEvents(const void* record) {
  midi_realtime_write_struct_t write;
  std::memcpy(&write, record, sizeof write);
  Checks& checks = Reaper::running().checks();
  if (!std::isfinite(write.do_not_quantize_past_sec) || write.do_not_quantize_past_sec < 0.0) {
    checks.fail("MIDI write: do_not_quantize_past_sec is not a time (0 when not used)");
  }
  const int mode = write.overwritemode;
  // Accepts -2 to 1 and 65536 to 131071; 2, for example, is reported. These checks only report:
  // the events are still added afterwards.
  if (mode < -2 || (mode > 1 && (mode < 65536 || mode > 65536 + 0xFFFF))) {
    checks.fail("MIDI write: unknown overwritemode " + std::to_string(mode));
  }
  if (write.overwritemode > 0 && !write.overwrite_actives) {
    checks.fail("MIDI write: replacing without overwrite_actives");
  }
  if (!write.events) return 0;
  int position = 0;
  // EnumItems advances position itself and ends the loop by returning null.
  while (const MIDI_event_t* event = write.events->EnumItems(&position)) {
    // Offsets become seconds: 512000 / 1024000 is 0.5. Three message bytes are kept per event.
    addMidiEvent({event->frame_offset / kMidiWriteUnitsPerSecond,
                  {event->midi_message[0], event->midi_message[1], event->midi_message[2]}});
  }
  return 1;
}

// Start and end in quarter notes (the only unit of current versions); the
// end moves out so as not to cut off events already written, and the values
// used are written back.
int MediaSource::setMidiSize(void* startInOut, void* endInOut, const void* flagsValue) {
  const auto flags = reinterpret_cast<std::uintptr_t>(flagsValue);
  // The flags travel in the pointer value itself, so a number above both flags combined is taken
  // for a real address and refused before start or end is touched.
  if (flags > static_cast<std::uintptr_t>(kMidiSizeInQuarterNotes | kMidiSizeResizePooled)) {
    Reaper::running().checks().fail("MIDI set size: parm3 is not a flag value (a pointer passed for the flags?)");
    return 0;
  }
  if (!startInOut || !endInOut) return 0;
  double& start = *static_cast<double*>(startInOut);
  double& end = *static_cast<double*>(endInOut);
  if (!std::isfinite(start) || !std::isfinite(end) || !(end > start)) return 0;
  const Project* project = Reaper::running().project(nullptr);
  if (!project) return 0;
  const TimeMap& map = project->timeMap;
  const double startTime = map.qnToTime(start);
  const std::vector<RecordedMidiEvent> events = midiEvents();
  // Event times count from the source's start, so they are compared with the length in seconds. At
  // a steady 120 BPM, start 4 and end 8 span 2 to 4 s; a last event at 2.5 s moves the end to 4.5
  // s, which is quarter note 9, and the length becomes 2.5 s.
  if (!events.empty() && events.back().time > map.qnToTime(end) - startTime) {
    end = map.timeToQN(startTime + events.back().time);
  }
  length_ = map.qnToTime(end) - startTime;
  return 1;
}

bool MediaSource::SetFileName(const char* name) {
  fileName_ = name ? name : "";
  return true;
}

SectionSource::SectionSource(PCM_source* parent, double startOffset, double length)
    : length_(length), parent_(parent), startOffset_(startOffset) {}

// The section owns its parent, but deletes it only if it is a live simulator source; any other
// parent is left alone.
SectionSource::~SectionSource() { deleteIfSimulatorSource(parent_); }

// The parent is duplicated too, since two sections sharing one would both delete it. The overlap
// is not a constructor argument and has to be carried over separately.
PCM_source* SectionSource::Duplicate() {
  PCM_source* parent = parent_ ? parent_->Duplicate() : nullptr;
  auto* copy = new SectionSource(parent, startOffset_, length_);
  copy->setOverlap(overlap_);
  return copy;
}

int SectionSource::GetNumChannels() { return parent_ ? parent_->GetNumChannels() : 0; }

double SectionSource::GetSampleRate() { return parent_ ? parent_->GetSampleRate() : 0.0; }

SectionSource* simulatorSectionSource(PCM_source* source) {
  if (!isSimulatorSource(source)) return nullptr;
  return dynamic_cast<SectionSource*>(static_cast<SourceBase*>(source));
}

std::unique_ptr<PCM_source> audioSource(double length, const std::string& fileName) {
  return std::make_unique<MediaSource>("WAVE", length, fileName);
}

std::unique_ptr<PCM_source> midiSource(double length, const std::string& fileName) {
  return std::make_unique<MediaSource>("MIDI", length, fileName, 0);
}

// Ownership passes from the unique_ptr to the section, whose destructor disposes of the parent.
std::unique_ptr<PCM_source> sectionSource(std::unique_ptr<PCM_source> parent, double startOffset, double length) {
  return std::make_unique<SectionSource>(parent.release(), startOffset, length);
}

}  // namespace sim
