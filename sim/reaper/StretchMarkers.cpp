/*
 * Reads stretch markers from a take's kept chunk lines and places them in the media file. Nothing
 * is cached: each call parses the lines again.
 */
#include "sim/reaper/StretchMarkers.h"

#include <string>

#include "sim/reaper/ChunkTree.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/StateText.h"

namespace sim {

namespace {

// Reads the words of a marker line ("SM" first, or "+" continuing one).
void readMarkers(const std::vector<std::string>& words, std::vector<StretchMarker>& markers) {
  std::vector<double> values;
  auto finish = [&] {
    // A group with fewer than two values is dropped and values past the second are ignored: "SM 0
    // 0.5 + 2 3" gives {0, 0.5} and {2, 3}.
    if (values.size() >= 2) markers.push_back({values[0], values[1]});
    values.clear();
  };
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "+") {
      finish();
    } else {
      values.push_back(chunkWordValue(words, i, 0.0));
    }
  }
  finish();
}

}  // namespace

std::vector<StretchMarker> stretchMarkersOf(const Take& take) {
  std::vector<StretchMarker> markers;
  bool inMarkers = false;
  for (const std::string& line : take.extraLines) {
    const std::vector<std::string> words = splitWords(line);
    const bool starts = !words.empty() && words[0] == "SM";
    const bool continues = inMarkers && !words.empty() && words[0] == "+";
    if (starts || continues) readMarkers(words, markers);
    // A "+" line counts only directly after a marker line; any other line ends the run.
    inMarkers = starts || continues;
  }
  return markers;
}

double fileSecondsOf(const Take& take, const StretchMarker& marker) {
  double seconds = marker.sourcePosition;
  for (PCM_source* source = take.source(); source;) {
    // Sections can nest, and their starts add up: position 0.25 inside sections starting at 0.5
    // and 2 gives 2.75.
    SectionSource* section = simulatorSectionSource(source);
    if (!section) break;
    seconds += section->startOffset();
    source = section->parent();
  }
  return seconds;
}

}  // namespace sim
