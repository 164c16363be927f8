/*
 * Edits the text of a state chunk in place, at positions given by ChunkRegion. Each insert,
 * replace, wrap or remove first passes through checkRegion, which throws before the string is
 * touched. The string is shared, so an edit shows at once in the other copies of the chunk and in
 * regions made earlier, but those regions keep their old numbers. The two line-inserting methods
 * do a plain insertion first and then let ensureLineBreaks part the new text from its neighbours.
 */
#include "framework/Chunk.h"

#include <stdexcept>
#include <utility>

namespace vessaloft {

// The shared text is never null after this, which is why the methods dereference it without a
// check.
Chunk::Chunk(std::shared_ptr<std::string> content)
    : content(content ? std::move(content) : std::make_shared<std::string>()) {}

ChunkRegion Chunk::getWholeRegion() const { return ChunkRegion(*this, 0, content->size()); }

// The start is compared first, so that size - start cannot wrap around. A zero length is refused
// too, so the whole region of an empty text cannot serve as an anchor for an insertion.
void Chunk::checkRegion(const ChunkRegion& region) const {
  const std::size_t size = content->size();
  const std::size_t start = region.getStartPos();
  const std::size_t length = region.getLength();
  if (length == 0 || start > size || length > size - start) {
    throw std::logic_error("Invalid region");
  }
}

// The inserted text is copied first: it may be a view into this very text,
// which the insertion is about to move.
void Chunk::insertBefore(const ChunkRegion& region, std::string_view text) {
  checkRegion(region);
  content->insert(region.getStartPos(), std::string(text));
}

void Chunk::insertBefore(const ChunkRegion& region, const char* text) {
  insertBefore(region, text ? std::string_view(text) : std::string_view());
}

void Chunk::insertAfter(const ChunkRegion& region, std::string_view text) {
  checkRegion(region);
  content->insert(region.getEndPos(), std::string(text));
}

void Chunk::insertAfter(const ChunkRegion& region, const char* text) {
  insertAfter(region, text ? std::string_view(text) : std::string_view());
}

void Chunk::insertLinesBefore(const ChunkRegion& region, std::string_view text) {
  checkRegion(region);
  const std::size_t at = region.getStartPos();
  const std::size_t length = text.size();
  insertBefore(region, text);
  ensureLineBreaks(at, at + length);
}

// With "A\nC", the region "A" and the text "B", the plain insertion gives "AB\nC". A break goes in
// at 1, the second position moves from 2 to 3, and the break already there is kept: "A\nB\nC".
void Chunk::insertLinesAfter(const ChunkRegion& region, std::string_view text) {
  checkRegion(region);
  const std::size_t at = region.getEndPos();
  const std::size_t length = text.size();
  insertAfter(region, text);
  ensureLineBreaks(at, at + length);
}

// Both texts are copied before the first insertion, as either may be a view into this string. The
// suffix position is shifted by the prefix's length, because the prefix has by then pushed the
// region back.
void Chunk::wrapRegion(std::string_view prefix, const ChunkRegion& region, std::string_view suffix) {
  checkRegion(region);
  const std::string prefixCopy(prefix);
  const std::string suffixCopy(suffix);
  const std::size_t end = region.getEndPos();
  content->insert(region.getStartPos(), prefixCopy);
  content->insert(end + prefixCopy.size(), suffixCopy);
}

void Chunk::replaceRegion(const ChunkRegion& region, std::string_view text) {
  checkRegion(region);
  content->replace(region.getStartPos(), region.getLength(), std::string(text));
}

void Chunk::removeRegion(const ChunkRegion& region) {
  checkRegion(region);
  content->erase(region.getStartPos(), region.getLength());
}

void Chunk::ensureLineBreaks(std::size_t a, std::size_t b) {
  if (ensureLineBreakAt(a)) {
    // The break just inserted at a moved everything behind it by one, so b must follow.
    ++b;
  }
  ensureLineBreakAt(b);
}

bool Chunk::ensureLineBreakAt(std::size_t position) {
  // The size test comes first, so the index below is inside the text.
  const bool atEitherEnd = position == 0 || position + 1 >= content->size();
  if (atEitherEnd || (*content)[position] == '\n') {
    return false;
  }
  content->insert(position, 1, '\n');
  return true;
}

}  // namespace vessaloft
