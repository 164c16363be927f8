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

  PCM_source* Duplicate() override;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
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

// The block's kept lines for a source made from a chunk; none for any other.
const std::vector<std::string>* keptChunkLines(PCM_source* source);

}  // namespace sim
