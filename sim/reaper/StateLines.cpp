/*
 * Collects the lines a source writes as formatted text and hands them back in the order they were
 * added, through a read position that only moves forward.
 */
#include "sim/reaper/StateLines.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace sim {

void StateLines::AddLine(const char* format, ...) {
  if (!format) return;
  va_list arguments;
  va_start(arguments, format);
  va_list measuring;
  // Measuring uses up the argument list it is given, so it works on a copy and the second
  // formatting pass still finds the original.
  va_copy(measuring, arguments);
  const int size = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  std::string line(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(line.data(), line.size() + 1, format, arguments);
  va_end(arguments);
  outputSize_ += static_cast<int64_t>(line.size()) + 1;
  lines_.push_back(std::move(line));
}

int StateLines::GetLine(char* buffer, int bufferSize) {
  if (nextLine_ >= lines_.size()) return -1;
  const std::string& line = lines_[nextLine_++];
  if (buffer && bufferSize > 0) {
    const size_t n = std::min(line.size(), static_cast<size_t>(bufferSize - 1));
    std::memcpy(buffer, line.data(), n);
    buffer[n] = '\0';
  }
  return 0;
}

}  // namespace sim
