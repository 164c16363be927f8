#include "sim/reaper/AddressSet.h"

#include <bit>
#include <utility>

namespace sim {

namespace {

std::size_t powerOfTwoAtLeast(std::size_t n) { return std::bit_ceil(n < 16 ? std::size_t{16} : n); }

}  // namespace

AddressSet::AddressSet(std::size_t capacity)
    : slots_(powerOfTwoAtLeast(capacity), nullptr),
      mask_(slots_.size() - 1),
      shift_(64 - std::countr_zero(slots_.size())) {}

// Fibonacci hashing: the high bits of the product mix the address's bits,
// whose low ones are all alike for aligned objects.
std::size_t AddressSet::home(const void* address) const {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(address) * 0x9e3779b97f4a7c15ULL) >> shift_);
}

std::size_t AddressSet::find(const void* address) const {
  std::size_t slot = home(address);
  while (slots_[slot] != nullptr && slots_[slot] != address) slot = (slot + 1) & mask_;
  return slot;
}

void AddressSet::insert(const void* address) {
  if (!address) return;
  // At most half full, so that probes stay short.
  if (2 * (count_ + 1) > slots_.size()) grow();
  const std::size_t slot = find(address);
  if (slots_[slot] == address) return;
  slots_[slot] = address;
  ++count_;
}

// Later entries of the run move back into the freed slot where their probe
// would pass it, so that no look-up stops early at a hole.
void AddressSet::erase(const void* address) {
  if (!address) return;
  std::size_t hole = find(address);
  if (slots_[hole] != address) return;
  --count_;
  for (std::size_t next = (hole + 1) & mask_; slots_[next] != nullptr; next = (next + 1) & mask_) {
    const std::size_t wanted = home(slots_[next]);
    // Whether `wanted` lies cyclically in (hole, next]: then the entry stays.
    const bool staysPut = hole <= next ? (hole < wanted && wanted <= next) : (hole < wanted || wanted <= next);
    if (staysPut) continue;
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole] = nullptr;
}

void AddressSet::grow() {
  std::vector<const void*> old(slots_.size() * 2, nullptr);
  std::swap(old, slots_);
  mask_ = slots_.size() - 1;
  shift_ = 64 - std::countr_zero(slots_.size());
  count_ = 0;
  for (const void* address : old) {
    if (address) insert(address);
  }
}

}  // namespace sim
