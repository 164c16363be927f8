#include "core/Guids.h"

#include <cstring>

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

std::string newGuidText() {
  GUID guid{};
  genGuid(&guid);
  char text[64] = {};
  guidToString(&guid, text);
  text[sizeof text - 1] = '\0';
  return text;
}

// The end of the old "{...}" that starts at `open`: behind its closing brace,
// or the end of its line when the brace is missing.
std::size_t endOfOldGuid(const std::string& text, std::size_t open) {
  const std::size_t stop = text.find_first_of("}\r\n", open);
  if (stop == std::string::npos) return text.size();
  return text[stop] == '}' ? stop + 1 : stop;
}

}  // namespace

bool guidsEqual(const GUID* a, const GUID* b) {
  if (!a || !b) return a == b;
  return std::memcmp(a, b, sizeof(GUID)) == 0;
}

bool isNullGuid(const GUID* guid) {
  static const GUID kNull{};
  return !guid || std::memcmp(guid, &kNull, sizeof(GUID)) == 0;
}

void regenerateChunkGuids(std::string& text, const std::string& key) {
  const std::string pattern = key + " {";
  std::size_t at = 0;
  while ((at = text.find(pattern, at)) != std::string::npos) {
    const std::string replacement = key + " " + newGuidText();
    const std::size_t end = endOfOldGuid(text, at + key.size() + 1);
    text.replace(at, end - at, replacement);
    at += replacement.size();
  }
}

}  // namespace gridlark
