// Track and item chunk text. The input is the text, optionally followed by a
// NUL and a program of region steps and edits to run on it. Every region the
// steps reach must describe the text it claims to; then the text goes through
// the searches and edits the plug-ins make on real track and item chunks.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Gridlark.h"
#include "core/Guids.h"
#include "engine/ItemChunks.h"
#include "framework/Chunk.h"
#include "framework/FxSearch.h"
#include "tests/fuzz/FuzzSession.h"
#include "tests/fuzz/FuzzTargets.h"

namespace gridlark::fuzz {

namespace {

using vessaloft::Chunk;
using vessaloft::ChunkRegion;

// Feeds the steps and edits their operands byte by byte. Past the end next() gives 0, so an
// operation cut short still runs with zero operands. It holds only a view, so the input must
// outlive it.
class Program {
 public:
  explicit Program(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  uint8_t next() { return done() ? 0 : static_cast<uint8_t>(bytes_[at_++]); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

constexpr std::string_view kWords[] = {"<",    ">",       "\n",       "VST",   "SOURCE", "TAKE", "BYPASS ",
                                       "WAK 0", "GUID ", "FXCHAIN", "NAME ", "",       " ",    "<SOURCE SECTION"};

// Any byte picks a word by remainder: with 14 words, 25 gives index 11, the empty string.
std::string_view word(Program& program) { return kWords[program.next() % std::size(kWords)]; }

// An invalid region must have empty content; a valid one must lie inside the chunk's present text
// and match it there. isBlock and getTagName are called only to see that they cope, their results
// being ignored.
void expectTruthful(const ChunkRegion& region) {
  if (!region.isValid()) {
    if (!region.getContent().empty()) std::abort();
    return;
  }
  const std::string& text = *region.getChunk().getContent();
  // The end is compared first, so a region running past the text aborts before substr is
  // evaluated.
  if (region.getEndPos() > text.size() || region.getContent() != std::string_view(text).substr(region.getStartPos(), region.getLength()))
    std::abort();
  (void)region.isBlock();
  (void)region.getTagName();
}

// A search that finds nothing keeps the current region, so the rest of the program still has one
// to work on.
ChunkRegion orStay(const std::optional<ChunkRegion>& found, const ChunkRegion& region) {
  return found ? *found : region;
}

ChunkRegion step(uint8_t op, Program& program, const ChunkRegion& region) {
  // Read for every step, even those that ignore it. Op 40 is case 7: one byte goes to n unused,
  // and the next picks the word.
  const size_t n = program.next();
  switch (op % 33) {
    case 0: return region.getChunk().getWholeRegion();
    case 1: return region.subRegion(n, program.next());
    case 2: return region.moveStartBy(n);
    case 3: return region.moveStartBackBy(n);
    case 4: return region.moveStartTo(n);
    case 5: return region.dropLast(n);
    case 6: return region.extendEndBy(n);
    case 7: return region.moveStartToText(word(program));
    case 8: return region.moveStartToLineStartingWith(word(program));
    case 9: return region.moveStartToNextLine();
    case 10: return region.extendBackTo(word(program));
    case 11: return region.extendBackToLineStart();
    case 12: return region.extendBackToLineStartingWith(word(program));
    case 13: return region.extendBackToPreviousLineStart();
    case 14: return region.extendEndTo(word(program));
    case 15: return region.extendToLineEnd();
    case 16: return region.extendToLineStartingWith(word(program));
    case 17: return region.extendToNextLineEnd();
    case 18: return region.truncateBeforeLast(word(program));
    case 19: return region.dropLastLine();
    case 20: return region.truncateBeforeLastLineStartingWith(word(program));
    case 21: return region.regionBefore();
    case 22: return region.regionAfter();
    case 23: return region.emptyAtStart();
    case 24: return region.getFirstLine();
    case 25: return region.getLastLine();
    case 26: return orStay(region.findText(word(program)), region);
    case 27: return orStay(region.findLinePrefix(word(program)), region);
    case 28: return orStay(region.findLineStartingWith(word(program)), region);
    case 29: return orStay(region.getChildAt(n), region);
    case 30: return orStay(region.findFirstChildFrom(n), region);
    case 31: return orStay(region.findChildByTag(n, word(program)), region);
    default: return region;
  }
}

// Runs one edit on the chunk. The first word is taken whatever the case, so the operands of cases
// 4, 7 and 8 come after it. Only op bytes from 0x80 up arrive here; 0x80 itself is 128, which
// gives case 8.
void edit(uint8_t op, Program& program, Chunk& chunk, const ChunkRegion& region) {
  const std::string_view text = word(program);
  // Catching std::logic_error also takes in std::out_of_range; an exception outside that family
  // still ends the run as a finding.
  try {
    switch (op % 10) {
      case 0: chunk.insertBefore(region, text); break;
      case 1: chunk.insertAfter(region, text); break;
      case 2: chunk.insertLinesBefore(region, text); break;
      case 3: chunk.insertLinesAfter(region, text); break;
      case 4: chunk.wrapRegion(text, region, word(program)); break;
      case 5: chunk.replaceRegion(region, text); break;
      case 6: chunk.removeRegion(region); break;
      case 7: chunk.ensureLineBreaks(program.next(), program.next()); break;
      case 8: chunk.ensureLineBreakAt(program.next()); break;
      default: break;
    }
  } catch (const std::logic_error&) {
    // A region that no longer fits the text is refused, as documented.
  }
}

// Works on its own copy of the text, so its edits do not reach the later passes.
void runProgram(const std::string& text, Program program) {
  Chunk chunk(std::make_shared<std::string>(text));
  ChunkRegion region = chunk.getWholeRegion();
  while (!program.done()) {
    const uint8_t op = program.next();
    // The top bit chooses between an edit and a step. An edit leaves region as it was, possibly
    // describing text that has since moved, and the check below then requires it to be either
    // invalid or still true to the text. The bytes 26, 0, 3 make one step: findText with the word
    // "VST".
    if (op & 0x80)
      edit(op, program, chunk, region);
    else
      region = step(op, program, region);
    expectTruthful(region);
  }
}

// What the plug-ins do with a track's chunk.
void editAsTrackChunk(const std::string& text) {
  const Chunk chunk = makeChunk(text);
  for (bool inputChain : {false, true})
    (void)vessaloft::findFxInChain(chunk, nullptr, inputChain, vessaloft::FxQuery{"Gridlark", -1, -1});
  // Each search resumes at the end of the block just found, so no block is visited twice and the
  // loop ends with the last one.
  for (std::optional<ChunkRegion> block = chunk.getWholeRegion().findChildByTag(0, "VST"); block;
       block = chunk.getWholeRegion().findChildByTag(block->getEndPos(), "VST"))
    (void)vessaloft::vstFileNameOf(std::string(block->getFirstLine().getContent()));
  for (bool inputChain : {false, true}) {
    // Made anew from the text for each chain, so the second removal does not start from the result
    // of the first.
    Chunk edited = makeChunk(text);
    Gridlark::removeWorkerFromChainChunk(inputChain, edited);
  }
}

// What the clip engine does with an item's chunk: the active take's source
// wrapped into a section and unwrapped again, a line replaced, GUIDs renewed.
void editAsItemChunk(const std::string& text) {
  Chunk chunk = makeChunk(text);
  if (std::optional<ChunkRegion> source = activeTakeRegion(chunk).findChildByTag(0, "SOURCE")) {
    chunk.wrapRegion("<SOURCE SECTION\nLENGTH 1.00000000000000\nSTARTPOS 0.00000000000000\n", *source, ">\n");
    // The wrap has changed the text, so the section is looked up again and the old source region
    // is not reused.
    if (std::optional<ChunkRegion> section = activeTakeRegion(chunk).findChildByTag(0, "SOURCE")) {
      if (std::optional<ChunkRegion> line = section->findLineStartingWith("LENGTH "))
        chunk.replaceRegion(*line, "LENGTH 2.00000000000000");
      // Looked up once more, because replacing the LENGTH line changed the text again.
      section = activeTakeRegion(chunk).findChildByTag(0, "SOURCE");
      if (section) {
        // Starting at 1 moves past the section's own opening bracket, so the search is for the
        // source nested inside it.
        if (std::optional<ChunkRegion> inner = section->findChildByTag(1, "SOURCE")) {
          // An owned copy is needed, since the replacement rewrites the very text that inner
          // refers to.
          const std::string innerText(inner->getContent());
          chunk.replaceRegion(*section, innerText);
        }
      }
    }
  }
  setFirstLineValue(chunk, "MUTE", "1");
  // The GUID renewal changes its string in place, so it gets a copy; the second call works on the
  // result of the first.
  std::string renewed = text;
  regenerateChunkGuids(renewed, "GUID");
  regenerateChunkGuids(renewed, "POOLEDEVTS");
}

}  // namespace

void chunkText(Input input) {
  // Comes first because the chunk helpers call REAPER through a binding that the session sets up.
  session();
  const std::string_view all(reinterpret_cast<const char*>(input.data()), input.size());
  const size_t end = all.find('\0');
  // Without a NUL, end is npos and the whole input becomes the text.
  const std::string text(all.substr(0, end));
  // A NUL as the last byte leaves an empty program: substr at the very end is allowed, and the
  // loop in runProgram does not run.
  if (end != std::string_view::npos) runProgram(text, Program(all.substr(end + 1)));
  editAsTrackChunk(text);
  editAsItemChunk(text);
}

}  // namespace gridlark::fuzz
