/*
 * A growable array that tracks how far it has been written. The rule throughout is written_ <=
 * size_ <= capacity_, with every byte from written_ to capacity_ zero, which is what a fresh entry
 * looks like. Growing by fresh entries therefore only raises size_, and moves touch only the
 * written part. Whatever shortens the written part must zero the tail it leaves.
 */
#include "core/ParamTriggerStates.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace gridlark {

// Entries are moved with memcpy and memmove and come to life from zeroed memory, which needs a
// trivially copyable type.
static_assert(std::is_trivially_copyable_v<ParamTriggerState>);

namespace {

bool isFresh(const ParamTriggerState& entry) {
  const ParamTriggerState fresh{};
  return std::memcmp(&entry, &fresh, sizeof entry) == 0;
}

}  // namespace

ParamTriggerStates::~ParamTriggerStates() { std::free(entries_); }

void ParamTriggerStates::ensureCapacity(std::size_t needed) {
  // At least doubles, so repeated small growth stays cheap: needing 101 entries at capacity 100
  // makes 200.
  if (needed > capacity_) reallocate(std::max(needed, capacity_ * 2));
}

// Zeroed memory: calloc leaves fresh pages from the system as they come.
void ParamTriggerStates::reallocate(std::size_t capacity) {
  auto* entries = static_cast<ParamTriggerState*>(std::calloc(capacity, sizeof(ParamTriggerState)));
  if (!entries) throw std::bad_alloc();
  // Entries past written_ need no copy, as calloc has already made them fresh.
  if (written_ > 0) std::memcpy(static_cast<void*>(entries), entries_, written_ * sizeof(ParamTriggerState));
  std::free(entries_);
  entries_ = entries;
  capacity_ = capacity;
}

void ParamTriggerStates::makeFresh(std::size_t first, std::size_t end) {
  if (first < end) std::memset(static_cast<void*>(entries_ + first), 0, (end - first) * sizeof(ParamTriggerState));
}

void ParamTriggerStates::reserve(std::size_t capacity) {
  if (capacity > capacity_) reallocate(capacity);
}

void ParamTriggerStates::resize(std::size_t size) {
  if (size > size_) {
    ensureCapacity(size);
  } else if (size < written_) {
    // Dropped entries are zeroed now, so that a later growth finds them fresh.
    makeFresh(size, written_);
    written_ = size;
  }
  size_ = size;
}

void ParamTriggerStates::growTo(std::size_t size, const ParamTriggerState& entry) {
  if (size <= size_) return;
  ensureCapacity(size);
  if (!isFresh(entry)) {
    // Fresh entries between the old written_ and size_ are left as they are and from here on count
    // as written.
    std::fill(entries_ + size_, entries_ + size, entry);
    written_ = size;
  }
  size_ = size;
}

void ParamTriggerStates::assign(std::size_t count, const ParamTriggerState& entry) {
  resize(0);
  growTo(count, entry);
}

void ParamTriggerStates::insertFresh(std::size_t first, std::size_t count) {
  ensureCapacity(size_ + count);
  if (first < written_) {
    std::memmove(static_cast<void*>(entries_ + first + count), entries_ + first,
                 (written_ - first) * sizeof(ParamTriggerState));
    // Only the part of the gap that held old entries needs zeroing. Inserting 10 at 2 with 5
    // written moves three entries to 12..14, zeroes 2..4 and leaves 15 written.
    makeFresh(first, std::min(first + count, written_));
    written_ += count;
  }
  size_ += count;
}

void ParamTriggerStates::erase(std::size_t first, std::size_t count) {
  if (first < written_) {
    const std::size_t rest = first + count;
    std::size_t written = first;
    if (rest < written_) {
      std::memmove(static_cast<void*>(entries_ + first), entries_ + rest, (written_ - rest) * sizeof(ParamTriggerState));
      // Erasing 4 at 2 with 10 written moves 6..9 down to 2..5, then zeroes 6..9 and leaves 6
      // written. If the erased range reaches past the written part, nothing moves and the written
      // part ends at first.
      written = written_ - count;
    }
    makeFresh(written, written_);
    written_ = written;
  }
  size_ -= count;
}

void insertParamTriggerStates(ParamTriggerStates& states, int first, int count) {
  if (first < 0 || count <= 0) return;
  // Inserting past the end first fills the missing entries with the grown state; only the inserted
  // ones are fresh.
  states.growTo(static_cast<std::size_t>(first), kGrownParamTriggerState);
  states.insertFresh(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

void removeParamTriggerStates(ParamTriggerStates& states, int first, int count) {
  if (first < 0 || count <= 0) return;
  // Makes the whole range exist, since erase subtracts count from size_ unchecked.
  states.growTo(static_cast<std::size_t>(first + count), kGrownParamTriggerState);
  states.erase(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

ParamTriggerState* paramTriggerStateAt(ParamTriggerStates& states, int index) {
  if (index < 0) return nullptr;
  states.growTo(static_cast<std::size_t>(index) + 1, kGrownParamTriggerState);
  // The pointer holds only until the list next reallocates or its entries shift.
  return &states[static_cast<std::size_t>(index)];
}

}  // namespace gridlark
