// The text of a REAPER state chunk, shared by every copy of the Chunk and by
// every region made from it, so that an edit through one is seen by all.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vessaloft {

class ChunkRegion;

class Chunk {
 public:
  // A null pointer stands for an empty text.
  explicit Chunk(std::shared_ptr<std::string> content = nullptr);

  // The shared text, for REAPER's state-chunk setters.
  const std::shared_ptr<std::string>& getContent() const { return content; }
  ChunkRegion getWholeRegion() const;

  // Edits check the region against this chunk's text first and throw
  // std::logic_error("Invalid region") without changing anything when it does
  // not fit. Regions do not follow edits: search again afterwards.
  void insertBefore(const ChunkRegion& region, std::string_view text);
  void insertBefore(const ChunkRegion& region, const char* text);
  void insertAfter(const ChunkRegion& region, std::string_view text);
  void insertAfter(const ChunkRegion& region, const char* text);
  // The same, giving the inserted text a line of its own.
  void insertLinesBefore(const ChunkRegion& region, std::string_view text);
  void insertLinesAfter(const ChunkRegion& region, std::string_view text);
  void wrapRegion(std::string_view prefix, const ChunkRegion& region, std::string_view suffix);
  void replaceRegion(const ChunkRegion& region, std::string_view text);
  void removeRegion(const ChunkRegion& region);

  // Inserts a line break at a and at b unless one is there already; nothing is
  // added at the very beginning or the very end of the text.
  void ensureLineBreaks(std::size_t a, std::size_t b);
  // True when a line break was inserted.
  bool ensureLineBreakAt(std::size_t position);

 private:
  void checkRegion(const ChunkRegion& region) const;

  std::shared_ptr<std::string> content;
};

}  // namespace vessaloft

// Chunk and ChunkRegion are used together; either header gives both.
#include "framework/ChunkRegion.h"
