/*
 * Holds two stateless text functions; the splitting one reads the text as a stream.
 */
#include "core/StringHelpers.h"

#include <sstream>

namespace gridlark {

std::vector<std::string> splitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  std::istringstream stream(text);
  std::string piece;
  // Reading fails only once nothing is left, so ".1" gives "" and "1".
  while (std::getline(stream, piece, delimiter)) {
    pieces.push_back(piece);
  }
  return pieces;
}

bool stringEndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

}  // namespace gridlark
