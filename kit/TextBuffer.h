// Fixed-size texts of the kit and bounded copies into them and into the
// buffers a host hands us.
#pragma once

#include <cstddef>
#include <cstring>

namespace kit {

// The kit's text sizes, terminator included.
constexpr std::size_t kNameTextSize = 128;        // effect, product and vendor names
constexpr std::size_t kPresetNameSize = 256;
constexpr std::size_t kParamNameSize = 64;
constexpr std::size_t kParamLabelSize = 32;       // labels, groups and display texts

// Copies at most size - 1 characters and always terminates; a null source
// gives an empty text. Nothing happens for a null or empty destination.
inline void CopyText(char* dest, std::size_t size, const char* src) {
  if (!dest || size == 0) return;
  const std::size_t n = src ? strnlen(src, size - 1) : 0;
  if (n > 0) std::memcpy(dest, src, n);
  dest[n] = '\0';
}

template <std::size_t N>
void CopyText(char (&dest)[N], const char* src) {
  CopyText(dest, N, src);
}

// A text of at most N - 1 characters made on request and handed out whole,
// where there is no lasting text to point at.
template <std::size_t N>
class TextValue {
 public:
  const char* c_str() const { return text_; }
  char* data() { return text_; }

 private:
  char text_[N]{};
};

}  // namespace kit
