// Which lanes of a track in fixed lanes play (REAPER 7): C_LANEPLAYS:N
// reads 0 when lane N does not play, 1 when it plays alone, 2 when it plays
// with other lanes; setting those values makes it so. The track's chunk holds
// them as "LANESOLO MASK", a bit per playing lane; without the line no lane
// was chosen and every lane plays.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

class LanePlays {
 public:
  static constexpr int kLanes = 64;

  // The lane of an info value name "C_LANEPLAYS:N"; none for any other name
  // or a lane out of range.
  static std::optional<int> laneOfName(std::string_view name);

  signed char get(int lane) const;
  // 0 stops the lane, 1 makes it the only one that plays, 2 adds it to those
  // that play; any other value changes nothing, nor does stopping the only
  // lane that plays (the mask cannot say that none plays).
  void set(int lane, signed char value);
  // The lane's value at an address that stays, as REAPER hands one out.
  signed char* storage(int lane);

  // The chunk's form: a bit per playing lane, 0 for every lane.
  std::uint64_t mask() const { return mask_; }
  void setMask(std::uint64_t mask) { mask_ = mask; }

 private:
  bool plays(int lane) const { return mask_ == 0 || (mask_ >> lane & 1u) != 0; }

  std::uint64_t mask_ = 0;
  std::array<signed char, kLanes> handedOut_{};
};

}  // namespace sim
