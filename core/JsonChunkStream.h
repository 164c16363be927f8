// A RapidJSON output stream that appends to a ByteChunk through a small
// buffer, so that the text of a large grid goes into the chunk without a
// buffer of its own: that would be a megabyte of fresh memory to fill and
// then copy.
#pragma once

#include <cstddef>

#include "kit/ByteChunk.h"

namespace gridlark {

class JsonChunkStream {
 public:
  using Ch = char;

  explicit JsonChunkStream(ByteChunk& chunk) : chunk_(chunk) {}
  JsonChunkStream(const JsonChunkStream&) = delete;
  JsonChunkStream& operator=(const JsonChunkStream&) = delete;

  void Put(char c) {
    if (used_ == kBufferSize) Flush();
    buffer_[used_++] = c;
  }
  void Flush() {
    chunk_.PutBytes(buffer_, used_);
    used_ = 0;
  }

 private:
  static constexpr int kBufferSize = 4096;

  ByteChunk& chunk_;
  char buffer_[kBufferSize];
  int used_ = 0;
};

}  // namespace gridlark
