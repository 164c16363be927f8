/*
 * Shifts the source positions in a take's stretch marker lines by editing the item chunk's text in
 * place. The chunk function walks the active take's region line by line, tracking block depth, and
 * hands each marker line to the line function, which rebuilds it word by word. Nothing here writes
 * the chunk back to an item.
 */
#include "engine/StretchMarkerLines.h"

#include <cstdlib>
#include <vector>

#include "engine/ItemChunks.h"
#include "framework/ChunkRegion.h"

namespace gridlark {

namespace {

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r", pos);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t\r", start);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(start, end - start));
    pos = end;
  }
  return words;
}

std::string_view withoutIndent(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// The space keeps longer keys that merely begin with TAKE from matching.
bool isTakeLine(std::string_view line) { return line == "TAKE" || line.starts_with("TAKE "); }

bool isStretchMarkerLine(std::string_view line) { return line.starts_with("SM ") || line.starts_with("SM\t"); }

bool continuesStretchMarkers(std::string_view line) { return line.starts_with("+ ") || line.starts_with("+\t"); }

}  // namespace

std::string moveStretchMarkerSources(std::string_view line, double delta) {
  const std::string_view indent = line.substr(0, line.size() - withoutIndent(line).size());
  const std::vector<std::string> words = splitWords(line);
  std::string moved(indent);
  // The word after the key is a marker's item position, the one after that
  // its source position; a "+" starts the next marker.
  int place = 0;
  // With delta 0.5, "SM 1 2 + 3 4" has 2 and 4 raised to 2.5 and 4.5, while 1 and 3 stay. Runs of
  // blanks between words become one space.
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    if (i == 0 && word == "SM") {
      place = 0;
    } else if (word == "+") {
      place = 0;
    } else {
      if (place == 1) {
        char* end = nullptr;
        const double source = std::strtod(word.c_str(), &end);
        // A word that does not start with a number is kept unchanged.
        if (end != word.c_str()) word = toFixedString(source + delta);
      }
      ++place;
    }
    if (i > 0) moved += ' ';
    moved += word;
  }
  return moved;
}

void moveActiveTakeStretchMarkerSources(vessaloft::Chunk& chunk, double delta) {
  if (isEmptyChunk(chunk) || delta == 0.0) return;
  const vessaloft::ChunkRegion take = activeTakeRegion(chunk);
  std::string& text = *chunk.getContent();
  size_t pos = take.getStartPos();
  size_t end = take.getEndPos();
  // Lines of the take itself: blocks inside it (its source, its envelopes)
  // are passed over, and the next take or the item's end closes it.
  int depth = 0;
  // A region may open with its own TAKE line, which must not end the walk.
  bool first = true;
  // A "+" line counts only directly after an SM line or another "+" line.
  bool inMarkers = false;
  while (pos < end && pos < text.size()) {
    size_t lineEnd = text.find('\n', pos);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string_view line = withoutIndent(std::string_view(text).substr(pos, lineEnd - pos));
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Counted as a block, the item's opening line would leave depth at 1 and hide the take's own
    // lines.
    const bool opensItem = first && line.starts_with("<ITEM");
    if (!opensItem && line.starts_with("<")) {
      ++depth;
    } else if (line.starts_with(">")) {
      if (depth == 0) return;
      --depth;
    } else if (depth == 0 && !first && isTakeLine(line)) {
      return;
    } else if (depth == 0 && (isStretchMarkerLine(line) || (inMarkers && continuesStretchMarkers(line)))) {
      const std::string moved = moveStretchMarkerSources(std::string_view(text).substr(pos, lineEnd - pos), delta);
      // This invalidates `line`, which views the old text.
      text.replace(pos, lineEnd - pos, moved);
      // If the line grows from 10 to 14 characters, the region's end moves 4 further.
      end = end + moved.size() - (lineEnd - pos);
      lineEnd = pos + moved.size();
      inMarkers = true;
      first = false;
      pos = lineEnd + 1;
      continue;
    }
    inMarkers = false;
    first = false;
    pos = lineEnd + 1;
  }
}

}  // namespace gridlark
