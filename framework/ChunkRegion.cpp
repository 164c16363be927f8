/*
 * Works out positions in a chunk's text without ever changing it. A region is a start and a length
 * over the shared string, and each step answers a new region, so steps can be chained. Failure
 * travels as a region that isValid rejects: the moving, extending and truncating steps hand such a
 * region back as it is, and a check at the end of the chain is enough. Searches that narrow look
 * inside the region's content, while those that extend look at the text around it. Because edits
 * do not adjust the numbers, a region made before an edit may still be valid yet cover other
 * characters.
 */
#include "framework/ChunkRegion.h"

#include <cstdint>
#include <utility>

namespace vessaloft {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A sum that would wrap becomes SIZE_MAX. Wrapped, it could land near the beginning of the text
// and pass for a valid position.
std::size_t addSaturating(std::size_t a, std::size_t b) { return b > SIZE_MAX - a ? SIZE_MAX : a + b; }

// Line searches look for the break before a line together with its prefix. A match therefore
// starts one character before the line, and callers add 1 to skip the break.
std::string lineBreakThen(std::string_view text) {
  std::string result("\n");
  result += text;
  return result;
}

}  // namespace

// Any numbers are accepted here; isValid judges them later. The region's own Chunk keeps the
// shared text alive.
ChunkRegion::ChunkRegion(Chunk chunk, std::size_t start, std::size_t length)
    : chunk(std::move(chunk)), start(start), length(length) {}

std::size_t ChunkRegion::textSize() const { return chunk.getContent()->size(); }

std::string_view ChunkRegion::wholeText() const { return *chunk.getContent(); }

ChunkRegion ChunkRegion::withBounds(std::size_t newStart, std::size_t newLength) const {
  return ChunkRegion(chunk, newStart, newLength);
}

// Measured against the text's present size, so the answer can change after an edit. The start is
// tested first to keep size - start from wrapping.
bool ChunkRegion::isValid() const {
  const std::size_t size = textSize();
  return length > 0 && start <= size && length <= size - start;
}

std::size_t ChunkRegion::getEndPos() const { return addSaturating(start, length); }

std::string_view ChunkRegion::getContent() const {
  return isValid() ? wholeText().substr(start, length) : std::string_view();
}

bool ChunkRegion::contains(std::string_view text) const {
  return isValid() && getContent().find(text) != npos;
}

bool ChunkRegion::startsWith(std::string_view text) const { return isValid() && getContent().starts_with(text); }

bool ChunkRegion::endsWith(std::string_view text) const { return isValid() && getContent().ends_with(text); }

bool ChunkRegion::isBlock() const {
  const std::string_view content = getContent();
  return !content.empty() && content.front() == '<';
}

std::optional<std::string> ChunkRegion::getTagName() const {
  if (!isBlock()) {
    return std::nullopt;
  }
  const std::string_view content = getContent();
  // The search begins behind the "<". For "<VST x" the space is at 4, and the three characters
  // from 1 give "VST".
  const std::size_t tagEnd = content.find_first_of(" \n", 1);
  if (tagEnd == npos) {
    return std::nullopt;
  }
  return std::string(content.substr(1, tagEnd - 1));
}

std::optional<ChunkRegion> ChunkRegion::findText(std::string_view text) const {
  if (!isValid()) {
    return std::nullopt;
  }
  const std::size_t offset = getContent().find(text);
  if (offset == npos) {
    return std::nullopt;
  }
  return withBounds(start + offset, text.size());
}

std::optional<ChunkRegion> ChunkRegion::findLinePrefix(std::string_view prefix) const {
  if (!isValid() || length < prefix.size()) {
    return std::nullopt;
  }
  const std::string_view content = getContent();
  // The region's start counts as a line start, even if the region begins in the middle of a line.
  if (content.starts_with(prefix)) {
    return withBounds(start, prefix.size());
  }
  const std::size_t lineBreak = content.find(lineBreakThen(prefix));
  if (lineBreak == npos) {
    return std::nullopt;
  }
  return withBounds(start + lineBreak + 1, prefix.size());
}

std::optional<ChunkRegion> ChunkRegion::findLineStartingWith(std::string_view prefix) const {
  const std::optional<ChunkRegion> found = findLinePrefix(prefix);
  if (!found) {
    return std::nullopt;
  }
  // The last line of a text without a final line break runs to the text's end.
  const std::size_t lineStart = found->start;
  // The line's end is looked for in the whole text, so the answer may reach past the end of this
  // region.
  const std::size_t lineBreak = wholeText().find('\n', lineStart + prefix.size());
  const std::size_t lineEnd = lineBreak == npos ? textSize() : lineBreak;
  return withBounds(lineStart, lineEnd - lineStart);
}

// Counts nesting by the first character of each following line: "<" opens a level and ">" closes
// one. For "<A\n<B\n>\n>" the depth goes 1, 2, 1, 0, and the block is all 9 characters.
std::optional<ChunkRegion> ChunkRegion::getChildAt(std::size_t offset) const {
  const std::string_view content = getContent();
  if (offset >= content.size() || content[offset] != '<') {
    return std::nullopt;
  }
  int depth = 1;
  std::size_t from = offset + 1;
  while (true) {
    const std::size_t lineBreak = content.find('\n', from);
    // The content ended before the matching ">", so an incomplete block is answered with none.
    if (lineBreak == npos || lineBreak + 1 >= content.size()) {
      return std::nullopt;
    }
    const char lineStart = content[lineBreak + 1];
    if (lineStart == '<') {
      ++depth;
    } else if (lineStart == '>' && --depth == 0) {
      // The 2 takes in the line break and the ">" after it; a break behind the ">" stays outside.
      return withBounds(start + offset, lineBreak + 2 - offset);
    }
    from = lineBreak + 1;
  }
}

// At offset 0 a block finds itself, so a search for its children has to start at 1 or later. If
// the first block found is not closed inside the content, the answer is none and no later block is
// tried.
std::optional<ChunkRegion> ChunkRegion::findFirstChildFrom(std::size_t offset) const {
  const std::string_view content = getContent();
  if (offset >= content.size()) {
    return std::nullopt;
  }
  if (content[offset] == '<') {
    return getChildAt(offset);
  }
  const std::size_t lineBreak = content.find("\n<", offset);
  if (lineBreak == npos) {
    return std::nullopt;
  }
  return getChildAt(lineBreak + 1);
}

// Finds the first matching opening line at any depth, not just among direct children. The region's
// own first line is never matched, as the search needs a line break before the "<".
std::optional<ChunkRegion> ChunkRegion::findChildByTag(std::size_t offset, std::string_view tag) const {
  const std::string_view content = getContent();
  const std::string opening = "\n<" + std::string(tag);
  for (std::size_t found = content.find(opening, offset); found != npos; found = content.find(opening, found + 1)) {
    const std::size_t afterTag = found + opening.size();
    // Keeps a tag from matching a longer one: a search for "FXCHAIN" passes over "<FXCHAIN_REC"
    // because "_" follows, and goes on behind it.
    if (afterTag < content.size() && (content[afterTag] == ' ' || content[afterTag] == '\n')) {
      return getChildAt(found + 1);
    }
  }
  return std::nullopt;
}

// An invalid region has empty content, so no break is found and it comes back unchanged.
ChunkRegion ChunkRegion::getFirstLine() const {
  const std::size_t lineBreak = getContent().find('\n');
  return lineBreak == npos ? *this : withBounds(start, lineBreak);
}

// Content that ends with a line break has an empty last line, which makes the answer invalid.
ChunkRegion ChunkRegion::getLastLine() const {
  const std::size_t lineBreak = getContent().rfind('\n');
  return lineBreak == npos ? *this : withBounds(start + lineBreak + 1, length - lineBreak - 1);
}

ChunkRegion ChunkRegion::regionBefore() const { return isValid() ? withBounds(0, start) : *this; }

ChunkRegion ChunkRegion::regionAfter() const {
  return isValid() ? withBounds(getEndPos(), textSize() - getEndPos()) : *this;
}

// The usual answer of a step that found nothing: length 0 is never valid, so the steps chained
// behind it do nothing.
ChunkRegion ChunkRegion::emptyAtStart() const { return withBounds(start, 0); }

// Not limited to this region: n may reach past its end, and only the text's size decides whether
// the answer is valid.
ChunkRegion ChunkRegion::subRegion(std::size_t offset, std::size_t n) const {
  return withBounds(addSaturating(start, offset), n);
}

ChunkRegion ChunkRegion::moveStartBy(std::size_t n) const {
  if (!isValid()) {
    return *this;
  }
  return n > length ? withBounds(addSaturating(start, n), 0) : withBounds(start + n, length - n);
}

ChunkRegion ChunkRegion::moveStartBackBy(std::size_t n) const {
  if (!isValid()) {
    return *this;
  }
  return n > start ? emptyAtStart() : withBounds(start - n, length + n);
}

// A position before the present start widens the region, since its end stays where it is.
ChunkRegion ChunkRegion::moveStartTo(std::size_t position) const {
  if (!isValid()) {
    return *this;
  }
  const std::size_t end = getEndPos();
  return position > end ? withBounds(position, 0) : withBounds(position, end - position);
}

ChunkRegion ChunkRegion::dropLast(std::size_t n) const {
  if (!isValid()) {
    return *this;
  }
  return n > length ? emptyAtStart() : withBounds(start, length - n);
}

// The new end is not clipped to the text; going past it makes the region invalid.
ChunkRegion ChunkRegion::extendEndBy(std::size_t n) const {
  return isValid() ? withBounds(start, addSaturating(length, n)) : *this;
}

ChunkRegion ChunkRegion::moveStartToText(std::string_view text) const {
  if (!isValid()) {
    return *this;
  }
  const std::size_t offset = getContent().find(text);
  return offset == npos ? emptyAtStart() : withBounds(start + offset, length - offset);
}

// The region's first line is not considered, since a break must come before the match. With an
// empty prefix, any next line will do.
ChunkRegion ChunkRegion::moveStartToLineStartingWith(std::string_view prefix) const {
  if (!isValid()) {
    return *this;
  }
  const std::size_t lineBreak = getContent().find(lineBreakThen(prefix));
  return lineBreak == npos ? emptyAtStart() : withBounds(start + lineBreak + 1, length - lineBreak - 1);
}

ChunkRegion ChunkRegion::moveStartToNextLine() const { return moveStartToLineStartingWith(""); }

// Takes the nearest occurrence that lies wholly before the start and includes it in the region.
ChunkRegion ChunkRegion::extendBackTo(std::string_view text) const {
  if (!isValid()) {
    return *this;
  }
  const std::size_t found = wholeText().substr(0, start).rfind(text);
  return found == npos ? emptyAtStart() : withBounds(found, getEndPos() - found);
}

// Goes back to the preceding break, then drops it. In "A\nBC" the region "C" starts at 3; the
// break is at 1, so the new start is 2.
ChunkRegion ChunkRegion::extendBackToLineStart() const { return extendBackTo("\n").moveStartBy(1); }

ChunkRegion ChunkRegion::extendBackToLineStartingWith(std::string_view prefix) const {
  return extendBackTo(lineBreakThen(prefix)).moveStartBy(1);
}

// The first step reaches the break that ends the previous line, the second the break before that
// line. In "A\nB\nC", "C" at 4 goes to 3 and then to 2.
ChunkRegion ChunkRegion::extendBackToPreviousLineStart() const {
  return extendBackTo("\n").extendBackToLineStart();
}

// Searches from the present end and stops right before the match, so a match directly at the end
// leaves the region as it was.
ChunkRegion ChunkRegion::extendEndTo(std::string_view text) const {
  if (!isValid()) {
    return *this;
  }
  const std::size_t offset = wholeText().substr(getEndPos()).find(text);
  return offset == npos ? emptyAtStart() : withBounds(start, length + offset);
}

ChunkRegion ChunkRegion::extendToLineEnd() const { return extendEndTo("\n"); }

// The added character is the line break, so the region ends where the found line begins. A
// following extendToLineEnd then takes in that line itself, as workerEntryRegion does.
ChunkRegion ChunkRegion::extendToLineStartingWith(std::string_view prefix) const {
  return extendEndTo(lineBreakThen(prefix)).extendEndBy(1);
}

// Without the step over the first break, the second search would find the same break again and the
// region would not grow.
ChunkRegion ChunkRegion::extendToNextLineEnd() const {
  return extendEndTo("\n").extendEndBy(1).extendToLineEnd();
}

// The last occurrence and all behind it go. If it is the region's very first character, nothing
// remains and the answer is invalid.
ChunkRegion ChunkRegion::truncateBeforeLast(std::string_view text) const {
  if (!isValid()) {
    return *this;
  }
  const std::size_t offset = getContent().rfind(text);
  return offset == npos ? emptyAtStart() : withBounds(start, offset);
}

ChunkRegion ChunkRegion::dropLastLine() const { return truncateBeforeLast("\n"); }

// Keeps the line break before the found line, also when that line break is
// the region's first character.
ChunkRegion ChunkRegion::truncateBeforeLastLineStartingWith(std::string_view prefix) const {
  if (!isValid()) {
    return *this;
  }
  const std::size_t lineBreak = getContent().rfind(lineBreakThen(prefix));
  return lineBreak == npos ? emptyAtStart() : withBounds(start, lineBreak + 1);
}

}  // namespace vessaloft
