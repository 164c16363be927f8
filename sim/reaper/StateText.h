// The small pieces of REAPER's state-chunk text: lines split into words with
// REAPER's quoting, and plug-in state written as base64 lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Splits one line into words. A word that starts with a double quote, a
// single quote or a backtick runs to the matching closing character (which
// is not part of the word), so it may hold blanks.
std::vector<std::string> splitWords(const std::string& line);

// Quotes a word the way REAPER does: bare when it needs no quotes, else in
// the first of ", ' and ` that the word does not contain.
std::string quoteWord(const std::string& word);

std::string base64Encode(const std::vector<uint8_t>& bytes);
// Ignores line breaks and blanks; false on any other character outside the
// alphabet or on a broken length.
bool base64Decode(const std::string& text, std::vector<uint8_t>& bytes);

// The text split into lines of at most `width` characters, each ending in "\n".
std::string wrapLines(const std::string& text, size_t width);

// The lines of chunk text without leading blanks (project files indent
// nested blocks; state chunks do not) and carriage returns; blank lines are
// left out.
std::vector<std::string> trimmedLines(const std::string& text);

}  // namespace sim
