#include "framework/BufferedText.h"

#include <climits>
#include <cstring>

namespace vessaloft {

namespace {

void fillAndCut(std::string& text, int size, const FillFunction& fill) {
  if (size <= 0 || !fill) {
    return;
  }
  text.assign(static_cast<std::size_t>(size), '\0');
  fill(text.data(), size);
  const std::size_t terminator = text.find('\0');
  if (terminator != std::string::npos) {
    text.resize(terminator);
  }
  // Buffers for state chunks are large; the kept text should not hold on to
  // all of one.
  text.shrink_to_fit();
}

}  // namespace

std::string getStringWithBuffer(int size, const FillFunction& fill) {
  std::string text;
  fillAndCut(text, size, fill);
  return text;
}

std::string getWholeTextWithGrowingBuffer(int firstSize, const WholeTextGetter& get) {
  if (!get) {
    return {};
  }
  for (long long size = firstSize; size > 0 && size <= INT_MAX; size *= 4) {
    // Not cleared: the pages the text does not reach are never touched.
    const auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
    buffer[0] = '\0';
    if (get(buffer.get(), static_cast<int>(size))) {
      return std::string(buffer.get(), strnlen(buffer.get(), static_cast<std::size_t>(size)));
    }
  }
  return {};
}

}  // namespace vessaloft
