/*
 * Packs zero-ended texts into one growing block and hands out offsets. These stay valid when Grow
 * moves the bytes, while pointers from At do not. The constructor's lone zero at offset 0 serves
 * as the empty text and as the answer when nothing is stored.
 */
#include "kit/ParamTextStore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

ParamTextStore::ParamTextStore(std::size_t capacity)
    : text_(new char[capacity + 1]), size_(1), capacity_(capacity + 1) {
  text_[0] = '\0';
}

void ParamTextStore::Grow(std::size_t needed) {
  const std::size_t capacity = std::max(needed, 2 * capacity_);
  std::unique_ptr<char[]> grown(new char[capacity]);
  std::memcpy(grown.get(), text_.get(), size_);
  text_ = std::move(grown);
  capacity_ = capacity;
}

ParamTextStore::Offset ParamTextStore::Append(const char* text, std::size_t size) {
  const std::size_t length = (text && size > 0) ? strnlen(text, size - 1) : 0;
  return Append(std::string_view(text ? text : "", length), std::string_view(), size);
}

ParamTextStore::Offset ParamTextStore::Append(std::string_view first, std::string_view second, std::size_t size) {
  if (size == 0) return kEmpty;
  const std::size_t firstLength = std::min(first.size(), size - 1);
  // With size 8, a first text of 5 characters leaves 2 for the second.
  const std::size_t secondLength = std::min(second.size(), size - 1 - firstLength);
  // Only the start must fit an Offset: a text starting at 65535 is still stored, and later ones
  // come back empty.
  if (firstLength + secondLength == 0 || size_ > std::numeric_limits<Offset>::max()) return kEmpty;
  const std::size_t at = size_;
  const std::size_t end = at + firstLength + secondLength + 1;
  if (end > capacity_) Grow(end);
  char* out = text_.get() + at;
  if (firstLength > 0) std::memcpy(out, first.data(), firstLength);
  if (secondLength > 0) std::memcpy(out + firstLength, second.data(), secondLength);
  out[firstLength + secondLength] = '\0';
  size_ = end;
  return static_cast<Offset>(at);
}
