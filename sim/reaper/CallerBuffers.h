// Text handed back into a caller's buffer of `size` bytes, as REAPER's
// getters hand it.
#pragma once

#include <string>
#include <string_view>

namespace sim {

// Cut to fit, always terminated (nothing is written into a buffer of size 0).
void copyText(std::string_view text, char* buffer, int size);

// A whole chunk, or a failed call: a chunk larger than the buffer fails, as
// in REAPER, and leaves as much of it as fits behind, so that a caller that
// takes what it finds for the chunk (and writes it back) gets it cut short.
bool copyWholeText(const std::string& text, char* buffer, int size);

}  // namespace sim
