#include "sim/reaper/CallerBuffers.h"

#include <algorithm>
#include <cstring>

namespace sim {

void copyText(std::string_view text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  const size_t length = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

bool copyWholeText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  if (text.size() + 1 > static_cast<size_t>(size)) {
    copyText(text, buffer, size);
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace sim
