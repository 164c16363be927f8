/*
 * A growing byte buffer for saved state. Writers append and return the new size; readers take a
 * position and return the one after what they read, or -1. A string is stored as a 32-bit length
 * and then its bytes, without a terminator.
 */
#include "kit/ByteChunk.h"

#include <algorithm>
#include <cstring>

// Room grows at least by doubling, so that a state written in many small
// pieces costs the same per byte however large it gets.
void ByteChunk::Reserve(std::size_t size) {
  if (size <= bytes_.capacity()) return;
  // Rounds up to whole steps: one byte more than a full step takes two.
  const std::size_t steps = (size + kGranularity - 1) / kGranularity;
  bytes_.reserve(std::max(steps * kGranularity, 2 * bytes_.capacity()));
}

void ByteChunk::Resize(int n) {
  const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
  Reserve(size);
  bytes_.resize(size);
}

int ByteChunk::PutBytes(const void* data, int size) {
  if (size > 0 && data) {
    const auto* first = static_cast<const uint8_t*>(data);
    Reserve(bytes_.size() + static_cast<std::size_t>(size));
    bytes_.insert(bytes_.end(), first, first + size);
  }
  return Size();
}

bool ByteChunk::Holds(int pos, int size) const {
  // The sum is made in 64 bits, since a large position plus a large size would overflow an int.
  return pos >= 0 && size >= 0 && static_cast<int64_t>(pos) + size <= static_cast<int64_t>(bytes_.size());
}

int ByteChunk::GetBytes(void* data, int size, int pos) const {
  if (!Holds(pos, size)) return -1;
  if (size > 0) std::memcpy(data, bytes_.data() + pos, static_cast<std::size_t>(size));
  return pos + size;
}

int ByteChunk::PutStr(const char* text) {
  const int32_t length = text ? static_cast<int32_t>(std::strlen(text)) : 0;
  Put(length);
  // A null text has length 0, so only the length is stored.
  return PutBytes(text, length);
}

int ByteChunk::PutStr(const std::string& text) {
  const int32_t length = static_cast<int32_t>(text.size());
  Put(length);
  return PutBytes(text.data(), length);
}

int ByteChunk::GetStr(std::string& text, int pos) const {
  int32_t length = 0;
  const int start = Get(&length, pos);
  // The stored length may be damaged, so it is checked against the remaining bytes before the text
  // is changed.
  if (start < 0 || length < 0 || !Holds(start, length)) return -1;
  if (length > 0) text.assign(reinterpret_cast<const char*>(bytes_.data() + start), static_cast<std::size_t>(length));
  return start + length;
}
