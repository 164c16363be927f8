#include "sim/reaper/ChunkSources.h"

namespace sim {

ChunkFileSource::ChunkFileSource(std::string type, double length, std::string fileName, int channels,
                                 double sampleRate, std::vector<std::string> lines)
    : MediaSource(std::move(type), length, std::move(fileName), channels, sampleRate), lines_(std::move(lines)) {}

PCM_source* ChunkFileSource::Duplicate() {
  auto* copy = new ChunkFileSource(GetType(), GetLength(), GetFileName(), GetNumChannels(), GetSampleRate(), lines_);
  for (const RecordedMidiEvent& event : midiEvents()) copy->addMidiEvent(event);
  return copy;
}

ChunkSectionSource::ChunkSectionSource(PCM_source* parent, double startOffset, double length, double overlap,
                                       std::vector<std::string> lines)
    : SectionSource(parent, startOffset, length), lines_(std::move(lines)) {
  setOverlap(overlap);
}

PCM_source* ChunkSectionSource::Duplicate() {
  PCM_source* copy = parent() ? parent()->Duplicate() : nullptr;
  return new ChunkSectionSource(copy, startOffset(), GetLength(), overlap(), lines_);
}

const std::vector<std::string>* keptChunkLines(PCM_source* source) {
  // Only the simulator's own sources may be looked into: a plug-in's source
  // may come from code that does not know these classes.
  if (!isSimulatorSource(source)) return nullptr;
  auto* base = static_cast<SourceBase*>(source);
  if (auto* file = dynamic_cast<ChunkFileSource*>(base)) return &file->lines();
  if (auto* section = dynamic_cast<ChunkSectionSource*>(base)) return &section->lines();
  return nullptr;
}

}  // namespace sim
