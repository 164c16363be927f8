// Text from getters that fill a caller's buffer, as REAPER's getters do.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vessaloft {

// Writes a NUL-terminated text into the buffer it is given (buffer, size).
using FillFunction = std::function<void(char*, int)>;

// The text the fill function writes into a buffer of `size` characters, cut at
// its first NUL; without a NUL the whole buffer is kept.
std::string getStringWithBuffer(int size, const FillFunction& fill);
// The same text, in a newly made shared string (what a Chunk is made from).
std::shared_ptr<std::string> getSharedStringWithBuffer(int size, const FillFunction& fill);

}  // namespace vessaloft
