// The growable byte buffer in which states and presets travel. Values are
// stored with their in-memory bytes (little-endian integers, IEEE doubles);
// a string is an int32 length followed by its bytes, without terminator.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class ByteChunk {
 public:
  static constexpr int kGranularity = 4096;

  int Size() const { return static_cast<int>(bytes_.size()); }
  uint8_t* GetBytes() { return bytes_.empty() ? nullptr : bytes_.data(); }
  const uint8_t* GetBytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }

  // Keeps the first min(old, n) bytes; added bytes are not guaranteed to be zero.
  void Resize(int n);
  // Room for `size` bytes in all, so that filling them copies nothing.
  void Reserve(std::size_t size);
  void Clear() { bytes_.clear(); }

  // Appends raw bytes; answers the new size.
  int PutBytes(const void* data, int size);
  template <typename T>
  int Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values go into a chunk");
    return PutBytes(&value, static_cast<int>(sizeof(T)));
  }

  // Copies size bytes at pos; answers pos + size, or -1 (nothing copied) when
  // pos is negative or the bytes are not all there.
  int GetBytes(void* data, int size, int pos) const;
  template <typename T>
  int Get(T* value, int pos) const {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values come out of a chunk");
    return GetBytes(value, static_cast<int>(sizeof(T)), pos);
  }

  int PutStr(const char* text);
  int PutStr(const std::string& text);
  // Reads a length and that many bytes. A length of 0 leaves text unchanged
  // and answers pos + 4. A negative length, or one that runs past the end,
  // answers -1 and leaves text unchanged.
  int GetStr(std::string& text, int pos) const;

  bool operator==(const ByteChunk& other) const { return bytes_ == other.bytes_; }

 private:
  bool Holds(int pos, int size) const;

  std::vector<uint8_t> bytes_;
};
