// A set of addresses in one flat table (open addressing, linear probing), so
// that asking for an address costs about one cache line however many objects
// the model holds. A node-based set costs a miss for the bucket and another
// for the node: with a grid's tens of thousands of items and takes, the
// simulator's handle checks outweighed the plug-in's own work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

class AddressSet {
 public:
  explicit AddressSet(std::size_t capacity = 4096);

  void insert(const void* address);
  void erase(const void* address);
  bool contains(const void* address) const { return address && slots_[find(address)] == address; }
  std::size_t size() const { return count_; }

 private:
  // The slot holding the address, else the empty slot where probing for it stops.
  std::size_t find(const void* address) const;
  std::size_t home(const void* address) const;
  void grow();

  // Empty slots hold null, which is never inserted.
  std::vector<const void*> slots_;
  std::size_t mask_;
  int shift_;
  std::size_t count_ = 0;
};

}  // namespace sim
