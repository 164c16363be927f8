// Sources made from the "<SOURCE" blocks of item chunks. Besides what the
// source model interprets (type, file, length, section bounds) they keep the
// block's other lines as they were set (a MIDI source's "HASDATA", its
// events and its "POOLEDEVTS" line, ...), so that a chunk survives a round
// trip through the model.
#pragma once

#include <string>
#include <vector>

#include "sim/reaper/MediaSource.h"

namespace sim {

class ChunkFileSource : public MediaSource {
 public:
  ChunkFileSource(std::string type, double length, std::string fileName, int channels, double sampleRate,
                  std::vector<std::string> lines);

  bool IsAvailable() override { return !offline_; }
  PCM_source* Duplicate() override;
  // The block's lines besides the model's ("FILE" and the events).
  const std::vector<std::string>& lines() const { return lines_; }

  // The block's lines as read, each as it was, with the events and length
  // they gave and the file name as written: given back while the source
  // still has those.
  void keepAsRead(std::vector<std::string> lines, std::string writtenFileName);
  // Null once the source's events, length or file changed.
  const std::vector<std::string>* linesAsReadWhileUnchanged();
  // The file name as the chunk wrote it while the source has that file.
  std::string writtenFileName();
  // A file REAPER could not find or read: an offline source.
  void setOffline() { offline_ = true; }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> linesAsRead_;
  std::vector<RecordedMidiEvent> eventsAsRead_;
  double lengthAsRead_ = 0.0;
  std::string fileNameAsBuilt_;
  std::string writtenFileName_;
  bool offline_ = false;
};

class ChunkSectionSource : public SectionSource {
 public:
  ChunkSectionSource(PCM_source* parent, double startOffset, double length, double overlap,
                     std::vector<std::string> lines);

  PCM_source* Duplicate() override;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// The simulator's chunk file source behind the handle, else null.
ChunkFileSource* chunkFileSource(PCM_source* source);
// The block's kept lines for a source made from a chunk; none for any other.
const std::vector<std::string>* keptChunkLines(PCM_source* source);

}  // namespace sim
