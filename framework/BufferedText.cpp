#include "framework/BufferedText.h"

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

std::shared_ptr<std::string> getSharedStringWithBuffer(int size, const FillFunction& fill) {
  auto text = std::make_shared<std::string>();
  fillAndCut(*text, size, fill);
  return text;
}

}  // namespace vessaloft
