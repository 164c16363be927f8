#include "sim/reaper/MediaSource.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "sim/reaper/Project.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/TimeMap.h"

namespace sim {

namespace {

constexpr double kMidiWriteUnitsPerSecond = 1024000.0;
constexpr size_t kReservedMidiEvents = 1024;

// Sources are made and deleted from the main thread and the audio thread.
std::mutex registryMutex;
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

bool isSimulatorSource(const PCM_source* source) {
  if (!source) return false;
  std::lock_guard<std::mutex> guard(registryMutex);
  return registry().count(source) != 0;
}

void deleteIfSimulatorSource(PCM_source* source) {
  if (isSimulatorSource(source)) delete source;
}

MediaSource* simulatorMediaSource(PCM_source* source) {
  if (!isSimulatorSource(source)) return nullptr;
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
  std::stable_sort(events.begin(), events.end(),
                   [](const RecordedMidiEvent& a, const RecordedMidiEvent& b) { return a.time < b.time; });
  return events;
}

int MediaSource::Extended(int call, void* parm1, void* parm2, void* parm3) {
  if (!isMidi()) return 0;
  if (call == kSourceExtAddMidiEvents && parm1) {
    const auto* write = static_cast<const midi_realtime_write_struct_t*>(parm1);
    if (!write->events) return 0;
    int position = 0;
    while (const MIDI_event_t* event = write->events->EnumItems(&position)) {
      addMidiEvent({event->frame_offset / kMidiWriteUnitsPerSecond,
                    {event->midi_message[0], event->midi_message[1], event->midi_message[2]}});
    }
    return 1;
  }
  if (call == kSourceExtSetMidiLoopLength && parm1 && parm2) {
    const double start = *static_cast<const double*>(parm1);
    const double quarterNotes = *static_cast<const double*>(parm2);
    if (!(quarterNotes > 0.0)) return 0;
    const Project* project = Reaper::running().project(nullptr);
    if (!project) return 0;
    const TimeMap& map = project->timeMap;
    length_ = map.qnToTime(start + quarterNotes) - map.qnToTime(start);
    (void)parm3;
    return 1;
  }
  return 0;
}

bool MediaSource::SetFileName(const char* name) {
  fileName_ = name ? name : "";
  return true;
}

SectionSource::SectionSource(PCM_source* parent, double startOffset, double length) : length_(length) {
  fields_.parent = parent;
  fields_.startOffset = startOffset;
}

SectionSource::~SectionSource() { deleteIfSimulatorSource(fields_.parent); }

PCM_source* SectionSource::Duplicate() {
  PCM_source* parent = fields_.parent ? fields_.parent->Duplicate() : nullptr;
  auto* copy = new SectionSource(parent, fields_.startOffset, length_);
  copy->setOverlap(overlap_);
  return copy;
}

int SectionSource::GetNumChannels() { return fields_.parent ? fields_.parent->GetNumChannels() : 0; }

double SectionSource::GetSampleRate() { return fields_.parent ? fields_.parent->GetSampleRate() : 0.0; }

std::unique_ptr<PCM_source> audioSource(double length, const std::string& fileName) {
  return std::make_unique<MediaSource>("WAVE", length, fileName);
}

std::unique_ptr<PCM_source> midiSource(double length, const std::string& fileName) {
  return std::make_unique<MediaSource>("MIDI", length, fileName, 0);
}

std::unique_ptr<PCM_source> sectionSource(std::unique_ptr<PCM_source> parent, double startOffset, double length) {
  return std::make_unique<SectionSource>(parent.release(), startOffset, length);
}

}  // namespace sim
