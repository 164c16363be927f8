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

// Writes the whole text into the buffer it is given (buffer, size) and answers
// true, or answers false when the text does not fit, as REAPER's state chunk
// getters do.
using WholeTextGetter = std::function<bool(char*, int)>;

// The text of such a getter, however long: while it refuses, it is asked again
// with a buffer four times larger, from `firstSize` up to the largest an int
// can give. A refused buffer is never taken for the text (REAPER may leave
// part of it there). Empty when every size is refused.
std::string getWholeTextWithGrowingBuffer(int firstSize, const WholeTextGetter& get);

}  // namespace vessaloft
