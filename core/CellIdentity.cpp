#include "core/CellIdentity.h"

#include <atomic>
#include <random>

namespace gridlark {

namespace {

constexpr std::size_t kTextLength = 16;

// A state may come from another process (a preset, a copied FX): identities
// begin at a random place, so two processes hardly ever share one.
std::uint64_t randomStart() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

CellIdentity CellIdentity::makeNew() {
  static std::atomic<std::uint64_t> next{randomStart()};
  return CellIdentity(next.fetch_add(1, std::memory_order_relaxed));
}

std::optional<CellIdentity> CellIdentity::fromText(std::string_view text) {
  if (text.size() != kTextLength) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return CellIdentity(value);
}

std::string CellIdentity::toText() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(kTextLength, '0');
  std::uint64_t rest = value;
  for (std::size_t n = kTextLength; n-- > 0; rest >>= 4) text[n] = kDigits[rest & 0xF];
  return text;
}

}  // namespace gridlark
