/*
 * Splits chunk lines into words and quotes words for them, and turns binary state into base64 text
 * and back. quoteWord adds the quotes that splitWords takes off again. base64Encode returns one
 * unbroken text, which wrapLines can cut to a width; base64Decode skips the breaks this adds.
 */
#include "sim/reaper/StateText.h"

namespace sim {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
    if (pos >= line.size()) break;
    const char first = line[pos];
    // A quote counts only at the start of a word: ab"c d" splits into ab"c and d".
    if (first == '"' || first == '\'' || first == '`') {
      const size_t close = line.find(first, pos + 1);
      // Without a closing quote the word runs to the end of the line.
      const size_t end = close == std::string::npos ? line.size() : close;
      words.push_back(line.substr(pos + 1, end - pos - 1));
      pos = close == std::string::npos ? line.size() : close + 1;
    } else {
      size_t end = pos;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      words.push_back(line.substr(pos, end - pos));
      pos = end;
    }
  }
  return words;
}

std::string quoteWord(const std::string& word) {
  // An empty word needs quotes too, or splitWords would find nothing there and later words would
  // move up one place.
  const bool plain = !word.empty() && word.find_first_of(" \t\"'`") == std::string::npos;
  if (plain) return word;
  for (char quote : {'"', '\'', '`'}) {
    if (word.find(quote) == std::string::npos) return quote + word + quote;
  }
  // With all three quote characters in the word, its backticks become single quotes, so it does
  // not read back exactly.
  std::string replaced = word;
  for (char& c : replaced) {
    if (c == '`') c = '\'';
  }
  return '`' + replaced + '`';
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int alphabetIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string base64Encode(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t b0 = bytes[i];
    const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    // Missing bytes count as zero bits: the single byte 0x4d gives the indexes 19 and 16, so "TQ"
    // and then "==".
    const uint32_t group = (b0 << 16) | (b1 << 8) | b2;
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return text;
}

bool base64Decode(const std::string& text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint32_t group = 0;
  int count = 0;
  int padding = 0;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      // Padding shifts in zero bits, so that a padded group also reaches four characters and its
      // bytes sit where they do in a full one.
      group <<= 6;
      ++count;
    } else {
      const int index = alphabetIndex(c);
      if (index < 0 || padding > 0) return false;
      group = (group << 6) | static_cast<uint32_t>(index);
      ++count;
    }
    if (count == 4) {
      // Rejects a group with three or more padding characters, and also one made of "=" after the
      // padded group, since the count is never reset.
      if (padding > 2) return false;
      bytes.push_back(static_cast<uint8_t>(group >> 16));
      if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
      if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
      group = 0;
      count = 0;
      if (padding > 0) padding = 3;  // nothing may follow the padding
    }
  }
  // An unfinished group makes the result false, though the groups before it are already in the
  // output.
  return count == 0;
}

std::vector<std::string> trimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos) lines.push_back(line.substr(first));
  }
  return lines;
}

std::string wrapLines(const std::string& text, size_t width) {
  std::string lines;
  // The width must be above zero, as it is what moves the position on.
  for (size_t pos = 0; pos < text.size(); pos += width) lines += text.substr(pos, width) + "\n";
  return lines;
}

}  // namespace sim
