/*
 * Keeps the playing lanes as one 64-bit mask in which zero stands for all lanes, so get() and
 * set() treat zero apart from ordinary masks. Lane numbers index the mask and the byte array
 * unchecked, so they must lie in 0 to 63, as laneOfName() ensures.
 */
#include "sim/reaper/LanePlays.h"

#include <charconv>
#include <string_view>

namespace sim {

namespace {

constexpr std::string_view kPrefix = "C_LANEPLAYS:";

std::uint64_t bit(int lane) { return std::uint64_t{1} << lane; }

}  // namespace

std::optional<int> LanePlays::laneOfName(std::string_view name) {
  if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::string_view digits = name.substr(kPrefix.size());
  int lane = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), lane);
  // The whole rest must be a number: "63" passes, "64", "-1", "5x" and an empty rest do not.
  if (error != std::errc() || end != digits.data() + digits.size() || lane < 0 || lane >= kLanes) {
    return std::nullopt;
  }
  return lane;
}

signed char LanePlays::get(int lane) const {
  if (!plays(lane)) return 0;
  return mask_ == bit(lane) ? 1 : 2;
}

void LanePlays::set(int lane, signed char value) {
  if (value == 1) {
    mask_ = bit(lane);
  } else if (value == 2) {
    // A zero mask already includes the lane; setting its bit would silence the others.
    if (mask_ != 0) mask_ |= bit(lane);
  } else if (value == 0 && plays(lane) && mask_ != bit(lane)) {
    // When every lane played, all the others go on playing.
    mask_ = (mask_ == 0 ? ~std::uint64_t{0} : mask_) & ~bit(lane);
  }
}

signed char* LanePlays::storage(int lane) {
  handedOut_[static_cast<size_t>(lane)] = get(lane);
  return &handedOut_[static_cast<size_t>(lane)];
}

}  // namespace sim
