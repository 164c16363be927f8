/*
 * Sources that carry the chunk text they were made from beside the values the model can change.
 * keepAsRead takes a snapshot of events, length and file name, and the text as read is given out
 * only while the live source still matches it. The lookup functions at the end find these classes
 * behind a plain source handle.
 */
#include "sim/reaper/ChunkSources.h"

#include <algorithm>

namespace sim {

ChunkFileSource::ChunkFileSource(std::string type, double length, std::string fileName, int channels,
                                 double sampleRate, std::vector<std::string> lines)
    : MediaSource(std::move(type), length, std::move(fileName), channels, sampleRate), lines_(std::move(lines)) {}

PCM_source* ChunkFileSource::Duplicate() {
  auto* copy = new ChunkFileSource(GetType(), GetLength(), GetFileName(), GetNumChannels(), GetSampleRate(), lines_);
  for (const RecordedMidiEvent& event : midiEvents()) copy->addMidiEvent(event);
  // The snapshot is copied as it stands, not taken anew, so a source changed before copying gives
  // a copy that also counts as changed.
  copy->linesAsRead_ = linesAsRead_;
  copy->eventsAsRead_ = eventsAsRead_;
  copy->lengthAsRead_ = lengthAsRead_;
  copy->fileNameAsBuilt_ = fileNameAsBuilt_;
  copy->writtenFileName_ = writtenFileName_;
  copy->offline_ = offline_;
  return copy;
}

// Call this once the events are in place: the snapshot is whatever the source holds now, and an
// event added later makes the lines count as changed.
void ChunkFileSource::keepAsRead(std::vector<std::string> lines, std::string writtenFileName) {
  linesAsRead_ = std::move(lines);
  eventsAsRead_ = midiEvents();
  lengthAsRead_ = GetLength();
  fileNameAsBuilt_ = GetFileName();
  writtenFileName_ = std::move(writtenFileName);
}

namespace {

bool sameEvents(const std::vector<RecordedMidiEvent>& a, const std::vector<RecordedMidiEvent>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RecordedMidiEvent& x, const RecordedMidiEvent& y) {
    return x.time == y.time && std::equal(x.bytes, x.bytes + 3, y.bytes);
  });
}

}  // namespace

const std::vector<std::string>* ChunkFileSource::linesAsReadWhileUnchanged() {
  // Values are compared, not edits: a length set from 2.0 to 3.0 and back to 2.0 brings the lines
  // into use again.
  if (linesAsRead_.empty() || GetLength() != lengthAsRead_ || fileNameAsBuilt_ != GetFileName() ||
      !sameEvents(midiEvents(), eventsAsRead_)) {
    return nullptr;
  }
  return &linesAsRead_;
}

// Depends on the file name alone, so new events or a new length do not lose the written form.
std::string ChunkFileSource::writtenFileName() {
  return fileNameAsBuilt_ == GetFileName() && !writtenFileName_.empty() ? writtenFileName_ : GetFileName();
}

ChunkSectionSource::ChunkSectionSource(PCM_source* parent, double startOffset, double length, double overlap,
                                       std::vector<std::string> lines)
    : SectionSource(parent, startOffset, length), lines_(std::move(lines)) {
  setOverlap(overlap);
}

PCM_source* ChunkSectionSource::Duplicate() {
  // The section's parent is duplicated too, so the copy gets a parent of its own, or none if there
  // was none.
  PCM_source* copy = parent() ? parent()->Duplicate() : nullptr;
  return new ChunkSectionSource(copy, startOffset(), GetLength(), overlap(), lines_);
}

ChunkFileSource* chunkFileSource(PCM_source* source) {
  if (!isSimulatorSource(source)) return nullptr;
  return dynamic_cast<ChunkFileSource*>(static_cast<SourceBase*>(source));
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
