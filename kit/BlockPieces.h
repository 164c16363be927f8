// A host block longer than the scratch buffers is processed in pieces of
// their size.
#pragma once

#include <algorithm>
#include <cstddef>

namespace kit {

// Calls process(offset, frames) for each piece in order; an empty block (or
// a negative count) is one empty piece. Offsets are counted in a size type:
// with a block near INT_MAX frames, the offset past the last piece would
// overflow an int.
template <typename Process>
void ForEachBlockPiece(int nFrames, int pieceFrames, Process&& process) {
  const std::size_t frames = static_cast<std::size_t>(std::max(nFrames, 0));
  const std::size_t piece = static_cast<std::size_t>(std::max(pieceFrames, 1));
  std::size_t offset = 0;
  do {
    process(static_cast<int>(offset), static_cast<int>(std::min(frames - offset, piece)));
    offset += piece;
  } while (offset < frames);
}

}  // namespace kit
