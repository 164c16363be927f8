// A set of addresses in one flat table: open addressing with linear probing
// over a power-of-two number of cells, kept at most half full, so that a
// lookup is a multiplication, a shift and, nearly always, one cache line.
// Removal shifts the following entries back instead of leaving markers, so
// lookups never slow down as objects come and go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

class PointerSet {
 public:
  explicit PointerSet(std::size_t expected = 0) { rehash(capacityFor(expected)); }

  bool contains(const void* address) const {
    if (!address) return false;
    for (std::size_t cell = cellOf(address);; cell = next(cell)) {
      const void* held = cells_[cell];
      if (held == address) return true;
      if (!held) return false;
    }
  }

  void insert(const void* address) {
    if (!address || contains(address)) return;
    if (2 * (size_ + 1) > cells_.size()) rehash(2 * cells_.size());
    place(address);
    ++size_;
  }

  void erase(const void* address) {
    if (!address) return;
    std::size_t hole = cellOf(address);
    while (cells_[hole] != address) {
      if (!cells_[hole]) return;
      hole = next(hole);
    }
    cells_[hole] = nullptr;
    --size_;
    // Entries after the hole that would no longer be found move into it.
    for (std::size_t cell = next(hole); cells_[cell]; cell = next(cell)) {
      const std::size_t home = cellOf(cells_[cell]);
      if (((cell - home) & mask()) >= ((cell - hole) & mask())) {
        cells_[hole] = cells_[cell];
        cells_[cell] = nullptr;
        hole = cell;
      }
    }
  }

  std::size_t size() const { return size_; }

 private:
  static std::size_t capacityFor(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    return capacity;
  }

  std::size_t mask() const { return cells_.size() - 1; }
  std::size_t next(std::size_t cell) const { return (cell + 1) & mask(); }

  // Fibonacci hashing of the address without its alignment bits.
  std::size_t cellOf(const void* address) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)) >> 4;
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void place(const void* address) {
    std::size_t cell = cellOf(address);
    while (cells_[cell]) cell = next(cell);
    cells_[cell] = address;
  }

  void rehash(std::size_t capacity) {
    std::vector<const void*> old(capacity, nullptr);
    old.swap(cells_);
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
    for (const void* address : old) {
      if (address) place(address);
    }
  }

  std::vector<const void*> cells_;
  std::size_t size_ = 0;
  unsigned shift_ = 64;
};

}  // namespace sim
