/*
 * Copies text into fixed-size buffers; copyWholeText uses the same cut as copyText and adds the
 * verdict whether everything fitted.
 */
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
  copyText(text, buffer, size);
  // Strictly less, as the terminator takes a byte: four characters need size 5.
  return buffer && size > 0 && text.size() < static_cast<size_t>(size);
}

}  // namespace sim
