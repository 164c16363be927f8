/*
 * Pins down how a Chunk edits its text at a ChunkRegion, an offset and a length into that text.
 * The table-driven tests start each case from a new chunk and compare the whole text afterwards,
 * so a stray or missing line break shows too. Further tests cover invalid regions, the text that
 * copies of a chunk share, and a chunk made from a null pointer.
 */
#include "framework/Chunk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace vessaloft {
namespace {

Chunk chunkOf(const std::string& text) { return Chunk(std::make_shared<std::string>(text)); }

// Fixture text "<A\nMUTE 0\n>\n" with the region "MUTE 0" (start 3, length 6).
TEST(ChunkEdits, editsAtARegion) {
  struct Case {
    const char* name;
    std::function<void(Chunk&, const ChunkRegion&)> edit;
    std::string expected;
  };
  // The line inserts add a break only on a side that has none yet: "X 1" after the region needs
  // just one new break, as one already stands at offset 9, while "1" before the sub-region "0"
  // (offset 8) gets one on both sides. insertBefore, insertAfter and wrapRegion add no breaks of
  // their own, and removeRegion needs extendEndBy(1) to take the line's break along.
  const Case cases[] = {
      {"insertBefore", [](Chunk& c, const ChunkRegion& r) { c.insertBefore(r, "X "); }, "<A\nX MUTE 0\n>\n"},
      {"insertBefore C string", [](Chunk& c, const ChunkRegion& r) { c.insertBefore(r, static_cast<const char*>("Y")); },
       "<A\nYMUTE 0\n>\n"},
      {"insertAfter", [](Chunk& c, const ChunkRegion& r) { c.insertAfter(r, " 1"); }, "<A\nMUTE 0 1\n>\n"},
      {"insertLinesAfter", [](Chunk& c, const ChunkRegion& r) { c.insertLinesAfter(r, "X 1"); },
       "<A\nMUTE 0\nX 1\n>\n"},
      {"insertLinesAfter text beginning with a line break",
       [](Chunk& c, const ChunkRegion& r) { c.insertLinesAfter(r, "\nX 1"); }, "<A\nMUTE 0\nX 1\n>\n"},
      {"insertLinesBefore", [](Chunk& c, const ChunkRegion& r) { c.insertLinesBefore(r.subRegion(5, 1), "1"); },
       "<A\nMUTE \n1\n0\n>\n"},
      {"wrapRegion", [](Chunk& c, const ChunkRegion& r) { c.wrapRegion("<B\n", r, "\n>"); },
       "<A\n<B\nMUTE 0\n>\n>\n"},
      {"replaceRegion", [](Chunk& c, const ChunkRegion& r) { c.replaceRegion(r, "MUTE 1"); }, "<A\nMUTE 1\n>\n"},
      {"removeRegion", [](Chunk& c, const ChunkRegion& r) { c.removeRegion(r.extendEndBy(1)); }, "<A\n>\n"},
  };
  for (const Case& c : cases) {
    Chunk chunk = chunkOf("<A\nMUTE 0\n>\n");
    c.edit(chunk, ChunkRegion(chunk, 3, 6));
    EXPECT_EQ(*chunk.getContent(), c.expected) << c.name;
  }
}

TEST(ChunkEdits, everyEditOfAnInvalidRegionThrowsAndLeavesTheTextAlone) {
  const std::function<void(Chunk&, const ChunkRegion&)> edits[] = {
      [](Chunk& c, const ChunkRegion& r) { c.insertBefore(r, "x"); },
      [](Chunk& c, const ChunkRegion& r) { c.insertAfter(r, "x"); },
      [](Chunk& c, const ChunkRegion& r) { c.insertLinesBefore(r, "x"); },
      [](Chunk& c, const ChunkRegion& r) { c.insertLinesAfter(r, "x"); },
      [](Chunk& c, const ChunkRegion& r) { c.wrapRegion("<", r, ">"); },
      [](Chunk& c, const ChunkRegion& r) { c.replaceRegion(r, "x"); },
      [](Chunk& c, const ChunkRegion& r) { c.removeRegion(r); },
  };
  for (const auto& edit : edits) {
    Chunk chunk = chunkOf("AB\nCD\n");
    // The text has six characters, so the regions fail in three ways: 2+0 is empty, 4+3 ends at 7,
    // one past the end, and 9+1 starts outside.
    for (const ChunkRegion& invalid : {ChunkRegion(chunk, 2, 0), ChunkRegion(chunk, 4, 3), ChunkRegion(chunk, 9, 1)}) {
      try {
        edit(chunk, invalid);
        ADD_FAILURE() << "no exception at " << invalid.getStartPos() << "+" << invalid.getLength();
      } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Invalid region");
      }
      EXPECT_EQ(*chunk.getContent(), "AB\nCD\n");
    }
  }
}

TEST(ChunkEdits, regionsShareTheTextButKeepTheirOffsets) {
  Chunk chunk = chunkOf("NAME x\nMUTE 0\n");
  const Chunk copy = chunk;
  const ChunkRegion mute = *chunk.getWholeRegion().findText("MUTE");
  chunk.insertBefore(chunk.getWholeRegion(), "SEL 1\n");
  EXPECT_EQ(*copy.getContent(), "SEL 1\nNAME x\nMUTE 0\n");
  // "MUTE" was found at offset 7; after six characters went in at the front, offset 7 holds the
  // "A" of "NAME". A region must be looked up again after an edit ahead of it.
  EXPECT_EQ(mute.getContent(), "AME ");
}

TEST(ChunkEdits, aRegionsOwnContentCanBeInsertedIntoItsText) {
  Chunk chunk = chunkOf("<A\nMUTE 0\n>\n");
  const ChunkRegion line(chunk, 3, 6);
  chunk.insertLinesAfter(line, line.getContent());
  EXPECT_EQ(*chunk.getContent(), "<A\nMUTE 0\nMUTE 0\n>\n");
}

TEST(ChunkLineBreaks, aBreakIsAddedOnlyInsideTheTextAndWhereNoneIsYet) {
  struct Case {
    std::size_t a;
    std::size_t b;
    std::string expected;
  };
  const Case cases[] = {
      {2, 4, "AB\nCD\nEF"},    // both inside: two breaks, b moves with the first
      {0, 5, "ABCDEF"},        // the very beginning and the last character
      {3, 9, "ABC\nDEF"},      // b past the end
  };
  for (const Case& c : cases) {
    Chunk chunk = chunkOf("ABCDEF");
    chunk.ensureLineBreaks(c.a, c.b);
    EXPECT_EQ(*chunk.getContent(), c.expected) << c.a << "," << c.b;
  }
  Chunk chunk = chunkOf("A\nB\n");
  // Offset 1 is the line break itself, so nothing is added and the answer is false.
  EXPECT_FALSE(chunk.ensureLineBreakAt(1));
  EXPECT_EQ(*chunk.getContent(), "A\nB\n");
}

TEST(ChunkEdits, aChunkWithoutTextHasNoValidRegion) {
  Chunk chunk(nullptr);
  EXPECT_EQ(*chunk.getContent(), "");
  // A null pointer still gives readable empty text, but its whole region has length 0 and is
  // therefore invalid, like any empty region.
  EXPECT_FALSE(chunk.getWholeRegion().isValid());
  EXPECT_THROW(chunk.insertBefore(chunk.getWholeRegion(), "x"), std::logic_error);
}

}  // namespace
}  // namespace vessaloft
