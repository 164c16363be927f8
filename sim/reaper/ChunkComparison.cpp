/*
 * Compares two chunks in one forward pass: each given line takes the first written line after the
 * previous match that keeps its words, and a line that finds none is reported as lost.
 */
#include "sim/reaper/ChunkComparison.h"

#include <cstdlib>

#include "sim/reaper/StateText.h"

namespace sim {

namespace {

// Both words must be read to their end as numbers, so "1.50" matches "1.5" but "1.5x" does not.
// The tests for empty words matter because strtod gives 0 for them and stops at their end.
bool sameWord(const std::string& given, const std::string& written) {
  if (given == written) return true;
  char* givenEnd = nullptr;
  char* writtenEnd = nullptr;
  const double a = std::strtod(given.c_str(), &givenEnd);
  const double b = std::strtod(written.c_str(), &writtenEnd);
  return !given.empty() && !written.empty() && *givenEnd == '\0' && *writtenEnd == '\0' && a == b;
}

bool keeps(const std::vector<std::string>& given, const std::vector<std::string>& written,
           const std::set<std::string>& mayChange) {
  // A blank line is kept only by another blank line.
  if (given.empty() || written.empty() || given[0] != written[0]) return given.empty() && written.empty();
  if (mayChange.count(given[0])) return true;
  if (written.size() < given.size()) return false;
  for (size_t i = 1; i < given.size(); ++i) {
    if (!sameWord(given[i], written[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> chunkLinesLost(const std::string& given, const std::string& written,
                                        const std::set<std::string>& mayChange) {
  const std::vector<std::string> givenLines = trimmedLines(given);
  const std::vector<std::string> writtenLines = trimmedLines(written);
  std::vector<std::vector<std::string>> writtenWords;
  for (const std::string& line : writtenLines) writtenWords.push_back(splitWords(line));
  std::vector<std::string> lost;
  size_t next = 0;
  for (const std::string& line : givenLines) {
    const std::vector<std::string> words = splitWords(line);
    size_t found = next;
    while (found < writtenWords.size() && !keeps(words, writtenWords[found], mayChange)) ++found;
    // The position stays where it was, so one lost line does not cost the later ones their match:
    // given A, B, C and written A, C, only B is lost.
    if (found == writtenWords.size()) {
      lost.push_back(line);
      continue;
    }
    next = found + 1;
  }
  return lost;
}

}  // namespace sim
