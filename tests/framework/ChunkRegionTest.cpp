/*
 * Checks regions of chunk text: windows given by a start and a length, which are searched, moved
 * and widened without changing the text. Blocks, tags and lines are looked up first, then comes a
 * chain of steps that takes a whole FX entry out, then the offset arithmetic itself. Region
 * positions are absolute in the text, while search offsets count from the region's start. A step
 * that finds nothing or goes past an end yields an invalid region, which later steps pass on.
 */
#include "framework/ChunkRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vessaloft {
namespace {

Chunk chunkOf(const std::string& text) { return Chunk(std::make_shared<std::string>(text)); }

std::string contentOf(const std::optional<ChunkRegion>& region) {
  return region ? std::string(region->getContent()) : std::string("<none>");
}

// Two FX entries of different shape: the second holds a nested block, which a walk over the
// chain's children must pass over as part of JS.
const std::string trackChunk =
    "<TRACK\n"
    "NAME Drums\n"
    "MUTE 0\n"
    "<FXCHAIN\n"
    "SHOW 0\n"
    "BYPASS 0 0 0\n"
    "<VST \"VSTi: Other\" other.so 0\n"
    "abc\n"
    ">\n"
    "FLOATPOS 0 0 0 0\n"
    "WAK 0 0\n"
    "BYPASS 0 0 0\n"
    "<JS foo\n"
    "<NESTED x\n"
    ">\n"
    ">\n"
    "WAK 0 0\n"
    ">\n"
    ">\n";

TEST(ChunkRegionBlocks, aBlockIsFoundByTagAndRunsToItsMatchingCloser) {
  const Chunk chunk = chunkOf("<A\n<B x\n>\n>");
  const ChunkRegion whole = chunk.getWholeRegion();
  EXPECT_EQ(contentOf(whole.findChildByTag(0, "B")), "<B x\n>");
  // Offset 0 holds the opening "<" of A, so the child there is the whole block, up to the second
  // closer.
  EXPECT_EQ(contentOf(whole.getChildAt(0)), "<A\n<B x\n>\n>");
}

TEST(ChunkRegionBlocks, tagsMatchWholeWordsOnlyAfterALineBreak) {
  const ChunkRegion whole = chunkOf("<TRACK\n<VST a\n>\n>").getWholeRegion();
  EXPECT_FALSE(whole.findChildByTag(0, "VS"));
  // TRACK opens the text with no line break before it, so the tag search passes it by. The "<" of
  // VST is at 7, and a search from 8 is already past it.
  EXPECT_FALSE(whole.findChildByTag(0, "TRACK"));
  EXPECT_EQ(contentOf(whole.findChildByTag(0, "VST")), "<VST a\n>");
  EXPECT_FALSE(whole.findChildByTag(8, "VST"));
}

TEST(ChunkRegionBlocks, unclosedOrMissingBlocksAreNone) {
  const ChunkRegion whole = chunkOf("<A\n<B\n>\n").getWholeRegion();
  EXPECT_FALSE(whole.getChildAt(0));
  EXPECT_FALSE(whole.getChildAt(1));
  EXPECT_FALSE(whole.getChildAt(static_cast<std::size_t>(-1)));
  EXPECT_FALSE(whole.findFirstChildFrom(100));
}

TEST(ChunkRegionBlocks, childrenOfAChainAreWalkedInOrderWithAbsoluteOffsets) {
  const Chunk chunk = chunkOf(trackChunk);
  const auto chain = chunk.getWholeRegion().findChildByTag(0, "FXCHAIN");
  ASSERT_TRUE(chain);
  EXPECT_TRUE(chain->startsWith("<FXCHAIN\n") && chain->endsWith("WAK 0 0\n>"));

  std::vector<std::string> tags;
  auto child = chain->findFirstChildFrom(1);
  while (child) {
    tags.push_back(child->getTagName().value_or("?"));
    // Child positions are absolute but the search wants an offset in the chain, hence the
    // subtraction. Going on from the child's end steps over NESTED inside JS.
    child = chain->findFirstChildFrom(child->getEndPos() - chain->getStartPos());
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"VST", "JS"}));

  const auto js = chain->findChildByTag(0, "JS");
  ASSERT_TRUE(js);
  EXPECT_EQ(js->getContent(), "<JS foo\n<NESTED x\n>\n>");
  EXPECT_EQ(std::string(*chunk.getContent()).substr(js->getStartPos(), 7), "<JS foo");
}

TEST(ChunkRegionQueries, tagNames) {
  struct Case {
    std::string content;
    std::optional<std::string> tag;
  };
  const Case cases[] = {
      {"<SOURCE WAVE\n>", "SOURCE"},
      {"<VST\n>", "VST"},
      {"<SOURCE", std::nullopt},
      {"NAME x\n", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chunkOf(c.content).getWholeRegion().getTagName(), c.tag) << c.content;
  }
}

TEST(ChunkRegionQueries, linePrefixesCountTheRegionStartAsALineStart) {
  const Chunk chunk = chunkOf(trackChunk);
  const ChunkRegion whole = chunk.getWholeRegion();
  const auto mute = whole.findText("MUTE 0");
  ASSERT_TRUE(mute);
  const ChunkRegion fromMute = mute->extendToNextLineEnd();
  EXPECT_EQ(fromMute.getContent(), "MUTE 0\n<FXCHAIN");

  // The region starts at MUTE with no line break inside it before that word, so a hit there shows
  // that the region start counts as a line start.
  const auto atStart = fromMute.findLinePrefix("MUTE");
  ASSERT_TRUE(atStart);
  EXPECT_EQ(atStart->getStartPos(), fromMute.getStartPos());
  EXPECT_EQ(atStart->getLength(), 4u);

  EXPECT_EQ(contentOf(whole.findLineStartingWith("NAME")), "NAME Drums");
  EXPECT_FALSE(whole.findLinePrefix("Drums"));
  EXPECT_FALSE(chunkOf("MU").getWholeRegion().findLinePrefix("MUTE"));
  // The text's last line has no line break to stop at.
  EXPECT_EQ(contentOf(chunkOf("A\nSEL 1").getWholeRegion().findLineStartingWith("SEL")), "SEL 1");
}

TEST(ChunkRegionQueries, anFxEntryIsRemovedWholeFromItsBypassLineToItsWakLine) {
  const Chunk chunk = chunkOf(trackChunk);
  const auto vst = chunk.getWholeRegion().findChildByTag(0, "VST");
  ASSERT_TRUE(vst);
  // Back to the BYPASS line, on to the WAK line and then to that line's end.
  // extendToLineStartingWith stops before the line it finds, so the last step is what takes WAK
  // in.
  const ChunkRegion entry =
      vst->extendBackToLineStartingWith("BYPASS ").extendToLineStartingWith("WAK 0").extendToLineEnd();
  EXPECT_EQ(entry.getContent(), "BYPASS 0 0 0\n<VST \"VSTi: Other\" other.so 0\nabc\n>\nFLOATPOS 0 0 0 0\nWAK 0 0");
  Chunk editable = chunk;
  // The copied Chunk shares its text, so the removal shows through chunk as well. The entry ends
  // before its line break, which leaves an empty line between SHOW 0 and the next BYPASS.
  editable.removeRegion(entry);
  EXPECT_EQ(chunk.getContent()->find("other.so"), std::string::npos);
  EXPECT_NE(chunk.getContent()->find("SHOW 0\n\nBYPASS 0 0 0\n<JS foo"), std::string::npos) << *chunk.getContent();
}

TEST(ChunkRegionQueries, extendingBackReachesTheLineStart) {
  const Chunk chunk = chunkOf("NAME Drums\nMUTE 0\n");
  // Going back one more line needs a line break before NAME, so this text has a line in front of
  // it.
  const Chunk threeLines = chunkOf("<ITEM\nNAME Drums\nMUTE 0\n");
  const auto zero = chunk.getWholeRegion().findText("0");
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->extendBackToLineStart().getContent(), "MUTE 0");
  EXPECT_EQ(threeLines.getWholeRegion().findText("0")->extendBackToPreviousLineStart().getContent(),
            "NAME Drums\nMUTE 0");
  // In the first line there is no line break to go back to.
  const auto drums = chunk.getWholeRegion().findText("Drums");
  EXPECT_FALSE(drums->extendBackToLineStart().isValid());
  EXPECT_EQ(drums->extendBackToLineStart().getStartPos(), drums->getStartPos());
}

// Fixture text "ab\ncd\nef\n" with the region "cd\ne" (start 3, length 4).
TEST(ChunkRegionDerived, regionsDerivedFromARegionInTheMiddle) {
  const Chunk chunk = chunkOf("ab\ncd\nef\n");
  const ChunkRegion mid(chunk, 3, 4);
  struct Case {
    const char* name;
    std::function<ChunkRegion(const ChunkRegion&)> derive;
    std::size_t start;
    std::size_t length;
  };
  // In the text c is at 3, e at 6 and the end at 9; mid covers 3 to 6. A search without a hit
  // gives start 3 and length 0. extendBackTo looks before the region: "b" moves the start to 1,
  // but "e" inside mid is not found. extendEndTo("\n") looks past the end and stops before the
  // break at 8, so the length is 5. moveStartToLineStartingWith("c") is absent although mid begins
  // with c, because it needs a line break inside the region.
  const Case cases[] = {
      {"regionBefore", [](auto& r) { return r.regionBefore(); }, 0, 3},
      {"regionAfter", [](auto& r) { return r.regionAfter(); }, 7, 2},
      {"emptyAtStart", [](auto& r) { return r.emptyAtStart(); }, 3, 0},
      {"subRegion", [](auto& r) { return r.subRegion(1, 2); }, 4, 2},
      {"moveStartBy", [](auto& r) { return r.moveStartBy(2); }, 5, 2},
      {"moveStartBackBy", [](auto& r) { return r.moveStartBackBy(3); }, 0, 7},
      {"moveStartTo", [](auto& r) { return r.moveStartTo(1); }, 1, 6},
      {"dropLast", [](auto& r) { return r.dropLast(1); }, 3, 3},
      {"extendEndBy", [](auto& r) { return r.extendEndBy(2); }, 3, 6},
      {"moveStartToText", [](auto& r) { return r.moveStartToText("e"); }, 6, 1},
      {"moveStartToText absent", [](auto& r) { return r.moveStartToText("x"); }, 3, 0},
      {"moveStartToLineStartingWith", [](auto& r) { return r.moveStartToLineStartingWith("e"); }, 6, 1},
      {"moveStartToLineStartingWith absent", [](auto& r) { return r.moveStartToLineStartingWith("c"); }, 3, 0},
      {"moveStartToNextLine", [](auto& r) { return r.moveStartToNextLine(); }, 6, 1},
      {"extendBackTo", [](auto& r) { return r.extendBackTo("b"); }, 1, 6},
      {"extendBackTo absent", [](auto& r) { return r.extendBackTo("e"); }, 3, 0},
      {"extendBackToLineStartingWith", [](auto& r) { return r.extendBackToLineStartingWith(""); }, 3, 4},
      {"extendBackToPreviousLineStart", [](auto& r) { return r.moveStartBy(3).extendBackToPreviousLineStart(); }, 3, 4},
      {"extendEndTo", [](auto& r) { return r.extendEndTo("\n"); }, 3, 5},
      {"extendEndTo absent", [](auto& r) { return r.extendEndTo("c"); }, 3, 0},
      {"extendToLineEnd", [](auto& r) { return r.extendToLineEnd(); }, 3, 5},
      {"extendToNextLineEnd", [](auto& r) { return r.subRegion(0, 1).extendToNextLineEnd(); }, 3, 5},
      {"extendToLineStartingWith", [](auto& r) { return r.subRegion(0, 1).extendToLineStartingWith("e"); }, 3, 3},
      {"truncateBeforeLast", [](auto& r) { return r.truncateBeforeLast("\n"); }, 3, 2},
      {"truncateBeforeLast absent", [](auto& r) { return r.truncateBeforeLast("x"); }, 3, 0},
      {"dropLastLine", [](auto& r) { return r.dropLastLine(); }, 3, 2},
      {"truncateBeforeLastLineStartingWith", [](auto& r) { return r.truncateBeforeLastLineStartingWith("e"); }, 3, 3},
      {"getFirstLine", [](auto& r) { return r.getFirstLine(); }, 3, 2},
      {"getLastLine", [](auto& r) { return r.getLastLine(); }, 6, 1},
      {"getFirstLine of a single line", [](auto& r) { return r.subRegion(0, 2).getFirstLine(); }, 3, 2},
  };
  for (const Case& c : cases) {
    const ChunkRegion derived = c.derive(mid);
    EXPECT_EQ(derived.getStartPos(), c.start) << c.name;
    EXPECT_EQ(derived.getLength(), c.length) << c.name;
  }
}

TEST(ChunkRegionDerived, steppingPastAnEndGivesAnInvalidRegionInsteadOfWrappingAround) {
  const Chunk chunk = chunkOf("ab\ncd\nef\n");
  const ChunkRegion mid(chunk, 3, 4);
  // mid starts at 3 and is four long, so plain unsigned arithmetic would wrap in several of these:
  // moveStartBy(5) to a length of -1, moveStartBackBy(4) to a start of -1, extendEndBy(SIZE_MAX)
  // to a length of 3 that looks valid.
  const ChunkRegion results[] = {
      mid.moveStartBy(5),
      mid.dropLast(5),
      mid.moveStartBackBy(4),
      mid.moveStartTo(8),
      mid.subRegion(SIZE_MAX, 1),
      mid.extendEndBy(SIZE_MAX),
      ChunkRegion(chunk, SIZE_MAX, 2),
  };
  for (const ChunkRegion& result : results) {
    EXPECT_FALSE(result.isValid()) << result.getStartPos() << "+" << result.getLength();
    EXPECT_TRUE(result.getContent().empty());
    EXPECT_GE(result.getEndPos(), result.getStartPos());
  }
  EXPECT_EQ(mid.moveStartBy(5).getLength(), 0u);
  EXPECT_EQ(mid.dropLast(5).getLength(), 0u);
}

TEST(ChunkRegionDerived, invalidRegionsAnswerNothingAndStayInvalidThroughAChain) {
  const Chunk chunk = chunkOf("<A x\nMUTE 0\n>\n");
  // Length 0 is invalid even inside the text; the other region runs to 30 in a text of 14.
  const ChunkRegion empty(chunk, 2, 0);
  const ChunkRegion outside(chunk, 10, 20);
  for (const ChunkRegion& invalid : {empty, outside}) {
    // An empty needle is found in any string, so these show that validity is asked first.
    EXPECT_FALSE(invalid.contains(""));
    EXPECT_FALSE(invalid.startsWith(""));
    EXPECT_FALSE(invalid.isBlock());
    EXPECT_FALSE(invalid.getTagName());
    EXPECT_FALSE(invalid.findText("A"));
    EXPECT_FALSE(invalid.findLinePrefix("MUTE"));
    EXPECT_FALSE(invalid.getChildAt(0));
    // Each step on an invalid region hands back the same start and length, so a chain can be
    // checked once at its end.
    const ChunkRegion chained = invalid.regionAfter().moveStartBy(1).extendToLineEnd().getFirstLine();
    EXPECT_EQ(chained.getStartPos(), invalid.getStartPos());
    EXPECT_EQ(chained.getLength(), invalid.getLength());
  }
}

}  // namespace
}  // namespace vessaloft
