// Per parameter index, what the parameter dispatch saw last (see
// ParamTriggerState). The list runs parallel to the plug-in's parameter list
// and follows every insertion and removal.
//
// A grid of 64 x 64 has some 82,000 parameters, nearly all of which are never
// pressed. The list lives in memory the system hands out zeroed, and all-zero
// bytes are a fresh entry, so fresh entries are never written: a load that
// builds a large grid inserts them without touching their pages. Only the
// entries up to the last one ever written are moved or cleared.
#pragma once

#include <cstddef>

#include "core/ParamTriggerState.h"

namespace gridlark {

class ParamTriggerStates {
 public:
  ParamTriggerStates() = default;
  ~ParamTriggerStates();
  ParamTriggerStates(const ParamTriggerStates&) = delete;
  ParamTriggerStates& operator=(const ParamTriggerStates&) = delete;

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  // The entry may be changed through the reference: it counts as written.
  ParamTriggerState& operator[](std::size_t index) {
    if (index >= written_) written_ = index + 1;
    return entries_[index];
  }
  const ParamTriggerState& operator[](std::size_t index) const { return entries_[index]; }

  void reserve(std::size_t capacity);
  // Fresh entries at the end, or the entries from `size` on dropped.
  void resize(std::size_t size);
  // Copies of `entry` at the end up to `size`; a longer list stays.
  void growTo(std::size_t size, const ParamTriggerState& entry);
  void assign(std::size_t count, const ParamTriggerState& entry);
  // `count` fresh entries before `first`, which is at most size().
  void insertFresh(std::size_t first, std::size_t count);
  // Drops the entries first .. first + count - 1, which all exist.
  void erase(std::size_t first, std::size_t count);

 private:
  void ensureCapacity(std::size_t needed);
  void reallocate(std::size_t capacity);
  void makeFresh(std::size_t first, std::size_t end);

  ParamTriggerState* entries_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  // From this entry on, up to the capacity, every byte is zero.
  std::size_t written_ = 0;
};

// Follows an insertion of `count` parameters at `first`: the list is grown to
// at least `first` entries, then `count` fresh entries are inserted there.
void insertParamTriggerStates(ParamTriggerStates& states, int first, int count);
// Follows a removal of `count` parameters at `first`: the list is grown to at
// least `first + count` entries, then those entries are erased.
void removeParamTriggerStates(ParamTriggerStates& states, int first, int count);
// The entry of `index`, growing the list to index + 1 when it is shorter.
// A negative index has no entry: null.
ParamTriggerState* paramTriggerStateAt(ParamTriggerStates& states, int index);

}  // namespace gridlark
