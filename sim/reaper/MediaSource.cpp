#include "sim/reaper/MediaSource.h"

#include <mutex>
#include <set>

namespace sim {

namespace {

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

MediaSource::MediaSource(std::string type, double length, std::string fileName, int channels, double sampleRate)
    : type_(std::move(type)),
      length_(length),
      fileName_(std::move(fileName)),
      channels_(channels),
      sampleRate_(sampleRate) {}

PCM_source* MediaSource::Duplicate() { return new MediaSource(type_, length_, fileName_, channels_, sampleRate_); }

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
