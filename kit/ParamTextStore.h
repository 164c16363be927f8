// Texts of parameters (names, labels, groups) laid one after another, each
// ended by a zero, in one block that the parameters naming themselves from
// it share: a grid's tens of thousands of parameters hold a pointer and
// offsets each instead of 128 bytes of text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "kit/SharedRef.h"

class ParamTextStore : public RefCounted {
 public:
  using Offset = uint16_t;
  // The empty text, which every store holds.
  static constexpr Offset kEmpty = 0;

  // Room for `capacity` bytes of texts, so that appending does not move them.
  explicit ParamTextStore(std::size_t capacity = 0);

  // Appends the text cut to size - 1 characters, as a text buffer of `size`
  // bytes would hold it (a null text is empty); answers where it starts.
  // A text that would lie beyond what an offset reaches is the empty text.
  Offset Append(const char* text, std::size_t size);
  // The same for the text `first` followed by `second`.
  Offset Append(std::string_view first, std::string_view second, std::size_t size);
  const char* At(Offset offset) const { return text_.get() + (offset < size_ ? offset : kEmpty); }

 private:
  void Grow(std::size_t needed);

  std::unique_ptr<char[]> text_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
