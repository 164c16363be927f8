// A view into a Chunk's text by start offset and length. Queries narrow it
// without touching the text; chains of narrowing steps need no checks in
// between, because an invalid region answers false, none or an invalid region.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Chunk.h"

namespace vessaloft {

class ChunkRegion {
 public:
  ChunkRegion(Chunk chunk, std::size_t start, std::size_t length);

  const Chunk& getChunk() const { return chunk; }

  // Valid: not empty and inside the text.
  bool isValid() const;
  std::size_t getStartPos() const { return start; }
  std::size_t getEndPos() const;
  std::size_t getLength() const { return length; }
  // Empty for an invalid region. The view is invalidated by edits of the text.
  std::string_view getContent() const;

  bool contains(std::string_view text) const;
  bool startsWith(std::string_view text) const;
  bool endsWith(std::string_view text) const;
  bool isBlock() const;
  // "VST" for content beginning "<VST ..."; none without a space or line
  // break after the tag.
  std::optional<std::string> getTagName() const;

  // Offsets given to queries are relative to the content; the regions they
  // answer carry offsets into the whole text.
  std::optional<ChunkRegion> findText(std::string_view text) const;
  // The prefix at the content's start or right after a line break in it.
  std::optional<ChunkRegion> findLinePrefix(std::string_view prefix) const;
  // The whole line that begins with the prefix, without its line break.
  std::optional<ChunkRegion> findLineStartingWith(std::string_view prefix) const;
  // The block from the "<" at the offset through its matching ">" line.
  std::optional<ChunkRegion> getChildAt(std::size_t offset) const;
  std::optional<ChunkRegion> findFirstChildFrom(std::size_t offset) const;
  // A block whose opening line begins "<" + tag + a space or line break, at
  // the start of a line after the offset.
  std::optional<ChunkRegion> findChildByTag(std::size_t offset, std::string_view tag) const;
  ChunkRegion getFirstLine() const;
  ChunkRegion getLastLine() const;

  // Derived regions. Steps that would move past either end of the region or
  // the text give an invalid region rather than wrapping around.
  ChunkRegion regionBefore() const;
  ChunkRegion regionAfter() const;
  ChunkRegion emptyAtStart() const;
  ChunkRegion subRegion(std::size_t offset, std::size_t n) const;
  ChunkRegion moveStartBy(std::size_t n) const;
  ChunkRegion moveStartBackBy(std::size_t n) const;
  ChunkRegion moveStartTo(std::size_t position) const;
  ChunkRegion dropLast(std::size_t n) const;
  ChunkRegion extendEndBy(std::size_t n) const;
  ChunkRegion moveStartToText(std::string_view text) const;
  ChunkRegion moveStartToLineStartingWith(std::string_view prefix) const;
  ChunkRegion moveStartToNextLine() const;
  ChunkRegion extendBackTo(std::string_view text) const;
  ChunkRegion extendBackToLineStart() const;
  ChunkRegion extendBackToLineStartingWith(std::string_view prefix) const;
  ChunkRegion extendBackToPreviousLineStart() const;
  ChunkRegion extendEndTo(std::string_view text) const;
  ChunkRegion extendToLineEnd() const;
  ChunkRegion extendToLineStartingWith(std::string_view prefix) const;
  ChunkRegion extendToNextLineEnd() const;
  ChunkRegion truncateBeforeLast(std::string_view text) const;
  ChunkRegion dropLastLine() const;
  ChunkRegion truncateBeforeLastLineStartingWith(std::string_view prefix) const;

 private:
  std::size_t textSize() const;
  std::string_view wholeText() const;
  ChunkRegion withBounds(std::size_t newStart, std::size_t newLength) const;

  Chunk chunk;
  std::size_t start;
  std::size_t length;
};

}  // namespace vessaloft
