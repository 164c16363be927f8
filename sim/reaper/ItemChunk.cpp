/*
 * Turns an item into chunk text and sets an item from such text, both through the same tables of
 * line forms. Rendering collects the lines the model knows and hands them, with the lines of the
 * last chunk, to orderLikeLayout, once for the item and once for each take. Applying runs in two
 * stages: the text is first read into plain Parsed structs, where reading can still fail, and only
 * then written into the item. Those structs also carry the lines as they came, which become the
 * layout of the next rendering.
 */
#include "sim/reaper/ItemChunk.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sim/reaper/ChunkLines.h"
#include "sim/reaper/ChunkTree.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/SourceBlocks.h"
#include "sim/reaper/StateText.h"

namespace sim {

namespace {

// Item lines, in REAPER's order. The free-mode line "YPOS" and the others
// after "SEL" appear only when set.
const std::vector<LineForm>& itemLines() {
  // One table serves rendering, reading and ownsItemKey, so a line added here works in both
  // directions. Its key must differ from the take keys: readItem tries this table first, even
  // after a take has begun. The entries with a third list are those left out of the text while
  // unset.
  static const std::vector<LineForm> lines = {
      {"POSITION", {"D_POSITION"}},
      {"SNAPOFFS", {"D_SNAPOFFSET"}},
      {"LENGTH", {"D_LENGTH"}},
      {"LOOP", {"B_LOOPSRC"}},
      {"ALLTAKES", {"B_ALLTAKESPLAY"}},
      {"FADEIN", {"C_FADEINSHAPE", "D_FADEINLEN", "D_FADEINLEN_AUTO", "D_FADEINDIR", "0", "0", "0"}},
      {"FADEOUT", {"C_FADEOUTSHAPE", "D_FADEOUTLEN", "D_FADEOUTLEN_AUTO", "D_FADEOUTDIR", "0", "0", "0"}},
      {"MUTE", {"B_MUTE", "0"}},
      {"SEL", {"B_UISEL"}},
      {"LOCK", {"C_LOCK"}, {0.0}},
      {"BEAT", {"C_BEATATTACHMODE"}, {-1.0}},
      {"GROUP", {"I_GROUPID"}, {0.0}},
      {"COLOR", {"I_CUSTOMCOLOR"}, {0.0}},
      {"YPOS", {"F_FREEMODE_Y", "F_FREEMODE_H"}, {0.0, 1.0}},
  };
  return lines;
}

// A take's lines after its "NAME" and volume line, up to its "GUID".
const std::vector<LineForm>& takeLines() {
  // "TAKECOLOR" uses the same info name as the item's "COLOR", but is read from and set in the
  // take's own values.
  static const std::vector<LineForm> lines = {
      {"SOFFS", {"D_STARTOFFS"}},
      {"PLAYRATE", {"D_PLAYRATE", "B_PPITCH", "D_PITCH", "I_PITCHMODE", "0", "0.0025"}},
      {"CHANMODE", {"I_CHANMODE"}},
      {"TAKECOLOR", {"I_CUSTOMCOLOR"}, {0.0}},
  };
  return lines;
}

// The first take's volume line also carries the item's volume first.
const LineForm kFirstTakeVolPan{"VOLPAN", {"", "D_PAN", "D_VOL", "D_PANLAW"}};
// The same fields as above without the leading item volume, so the pan is word 1 here and word 2
// in "VOLPAN".
const LineForm kTakeVolPan{"TAKEVOLPAN", {"D_PAN", "D_VOL", "D_PANLAW"}};

// Pairs of block tag and envelope name, searched in both directions. An envelope whose name is
// missing here is neither written nor replaced by a chunk.
const std::vector<std::pair<std::string, std::string>>& envelopeTags() {
  static const std::vector<std::pair<std::string, std::string>> tags = {
      {"VOLENV", "Volume"}, {"PANENV", "Pan"}, {"MUTEENV", "Mute"}, {"PITCHENV", "Pitch"}};
  return tags;
}

// Written for an envelope that holds no lines besides its points, such as one that was not read
// from a chunk.
const std::vector<std::string>& defaultEnvelopeLines() {
  static const std::vector<std::string> lines = {"ACT 1 -1", "VIS 1 1 1", "LANEHEIGHT 0 0", "ARM 0",
                                                 "DEFSHAPE 0 -1 -1"};
  return lines;
}

// The block tag of a take envelope REAPER writes; none for other names, which
// only tests give a take and which stay outside the text.
std::optional<std::string> envelopeTag(const std::string& name) {
  for (const auto& [tag, known] : envelopeTags()) {
    if (known == name) return tag;
  }
  return std::nullopt;
}

// The envelope name a block stands for; none for other blocks.
std::optional<std::string> envelopeName(const ChunkNode& block) {
  // The tree gives a block's tag without its "<", so it compares directly with the table, unlike
  // the keys isEnvelopeKey gets.
  const std::vector<std::string> words = block.words();
  if (words.empty()) return std::nullopt;
  for (const auto& [tag, name] : envelopeTags()) {
    if (words[0] == tag) return name;
  }
  return std::nullopt;
}

// The short form ends at the shape. The long form puts the selection at word 5 and the tension at
// word 7, where readEnvelope looks for them.
std::string renderPoint(const EnvelopePoint& point) {
  std::string out = "PT " + chunkNumber(point.time) + " " + chunkNumber(point.value) + " " +
                    std::to_string(point.shape);
  if (point.selected || point.tension != 0.0) {
    out += " 0 " + std::string(point.selected ? "1" : "0") + " 0 " + chunkNumber(point.tension);
  }
  return out + "\n";
}

// Gives the whole block as one entry with inner newlines but none at the end, so that it is
// ordered among the take's lines as a unit. Points are written in their stored order, sorted or
// not.
std::string renderEnvelope(const Envelope& envelope, const std::string& tag) {
  std::string out = "<" + tag + "\n";
  for (const std::string& line : envelope.extraLines.empty() ? defaultEnvelopeLines() : envelope.extraLines) {
    out += line + "\n";
  }
  for (const EnvelopePoint& point : envelope.points) out += renderPoint(point);
  return out + ">";
}

std::string withoutLastNewline(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// "TAKE", with "SEL" when active; the line's other words ("NULL") as they were.
std::string takeLine(const std::vector<std::string>& original, bool active) {
  // Word 0 is the old "TAKE" and an old "SEL" is dropped, since the active take may have changed:
  // "TAKE SEL NULL" becomes "TAKE NULL" for an inactive take and "TAKE NULL SEL" for the active
  // one. Without an original line the loop adds nothing.
  std::string line = "TAKE";
  for (size_t i = 1; i < original.size(); ++i) {
    if (original[i] != "SEL") line += " " + quoteWord(original[i]);
  }
  return active ? line + " SEL" : line;
}

bool isEnvelopeKey(const std::string& key) {
  for (const auto& [tag, name] : envelopeTags()) {
    if (key == "<" + tag) return true;
  }
  return false;
}

// Tells orderLikeLayout which lines of the layout stand for model values. "IGUID" and "IID" are
// named apart because they come from fields of the item and not from its info values.
bool ownsItemKey(const std::string& key) {
  if (key == "IGUID" || key == "IID") return true;
  for (const LineForm& form : itemLines()) {
    if (key == form.key) return true;
  }
  return false;
}

// Used in rendering as ownsItemKey is, and in readItem to tell that a line belongs to a take. Both
// volume keys count for any take, whichever one its place calls for.
bool ownsTakeKey(const std::string& key) {
  if (key == "TAKE" || key == "NAME" || key == "GUID" || key == "<SOURCE" || key == kFirstTakeVolPan.key ||
      key == kTakeVolPan.key || isEnvelopeKey(key)) {
    return true;
  }
  for (const LineForm& form : takeLines()) {
    if (key == form.key) return true;
  }
  return false;
}

// A take's lines from the model, in REAPER's order. The first take's volume
// line starts with the item's volume. A take that a chunk gave without lines
// ("TAKE NULL") is written so while it has no source.
std::vector<std::string> takeModelLines(Take& take, const Item& item, size_t index) {
  const std::vector<std::string>& layout = take.extraLines;
  std::vector<std::string> lines;
  // The first take has no "TAKE" line, as its lines follow the item's directly. When it is also an
  // empty one it yields no lines at all, and the next "TAKE" makes readItem create it again.
  if (index > 0) lines.push_back(takeLine(layoutWords(layout, "TAKE"), static_cast<int>(index) == item.activeTakeIndex()));
  if (take.keptEmpty && !take.source()) return lines;
  lines.push_back("NAME " + (take.name.empty() ? std::string("\"\"") : quoteWord(take.name)));
  if (index == 0) {
    std::string volume = "VOLPAN " + chunkNumber(item.info.get("D_VOL"));
    // The item's volume is already written, so the take's part is rendered from the remaining
    // fields and its key cut off, leaving " pan volume panlaw" to append. The chunk's own words
    // are merged afterwards over the whole line, because in the part alone they would be off by
    // one.
    const LineForm rest{kFirstTakeVolPan.key, {kFirstTakeVolPan.fields.begin() + 1, kFirstTakeVolPan.fields.end()}};
    volume += renderFormLine(take.info, rest, {}).substr(rest.key.size());
    lines.push_back(keepOriginalWords(volume, layoutWords(layout, kFirstTakeVolPan.key)));
  } else {
    lines.push_back(renderFormLine(take.info, kTakeVolPan, layoutWords(layout, kTakeVolPan.key)));
  }
  for (const LineForm& form : takeLines()) {
    const std::vector<std::string> original = layoutWords(layout, form.key);
    // A line the chunk had is written even when its value is unset, so a "TAKECOLOR 0" that was
    // read does not vanish from the text.
    if (isOptionalLineSet(form, take.info) || !original.empty()) lines.push_back(renderFormLine(take.info, form, original));
  }
  lines.push_back("GUID " + guidText(take.guid));
  lines.push_back(withoutLastNewline(renderSourceBlock(describeSource(take.source(), take))));
  for (const auto& envelope : take.envelopes) {
    if (const std::optional<std::string> tag = envelopeTag(envelope->name)) lines.push_back(renderEnvelope(*envelope, *tag));
  }
  return lines;
}

// ------------------------------------------------------------ reading

struct ParsedEnvelope {
  // The model's name ("Volume"), not the block's tag, so that applyEnvelopes can compare it with
  // the take's envelopes.
  std::string name;
  std::vector<EnvelopePoint> points;
  std::vector<std::string> extraLines;
};

struct ParsedTake {
  std::string name;
  // Applied in the order they were read, so the last of two values for one name wins.
  Values values;
  // Stays unset when the line is missing, has no word or cannot be parsed; an existing take then
  // keeps its GUID and a new one gets a fresh one.
  std::optional<GUID> guid;
  SourceDescription source;
  bool hasSource = false;
  std::vector<ParsedEnvelope> envelopes;
  // The take's lines as they came, "TAKE" first for a later take.
  std::vector<std::string> extraLines;
  // Lines besides "TAKE": none for an empty take.
  bool hasLines = false;
};

struct ParsedItem {
  Values values;
  std::optional<GUID> guid;
  std::optional<long long> iid;
  std::vector<std::string> extraLines;
  std::vector<ParsedTake> takes;
  int activeTake = 0;
};

// Drops the newline that ends a rendered node, as layout entries are kept without one. A block
// becomes a single entry with all its inner lines.
std::string verbatim(const ChunkNode& node) {
  std::string text = renderChunkNode(node);
  text.pop_back();
  return text;
}

ParsedEnvelope readEnvelope(const ChunkNode& block, const std::string& name) {
  ParsedEnvelope envelope{name, {}, {}};
  for (const ChunkNode& child : block.children) {
    const std::vector<std::string> words = child.words();
    if (!child.block && !words.empty() && words[0] == "PT") {
      EnvelopePoint point;
      // Missing words fall back to zero, so a short "PT time value shape" line reads as an
      // unselected point without tension.
      point.time = chunkWordValue(words, 1, 0.0);
      point.value = chunkWordValue(words, 2, 0.0);
      point.shape = static_cast<int>(chunkWordValue(words, 3, 0.0));
      point.selected = chunkWordValue(words, 5, 0.0) != 0.0;
      point.tension = chunkWordValue(words, 7, 0.0);
      envelope.points.push_back(point);
    } else {
      envelope.extraLines.push_back(verbatim(child));
    }
  }
  return envelope;
}

// Every line goes into the layout of the item or of the take it belongs to,
// as it was; the lines the model knows also give their values.
std::optional<ParsedItem> readItem(const ChunkNode& itemBlock, std::string& error) {
  ParsedItem item;
  ParsedTake* take = nullptr;
  auto startTake = [&] {
    item.takes.emplace_back();
    // Adding a take can move the others in memory, so the pointer is taken anew each time and only
    // ever refers to the last take.
    take = &item.takes.back();
  };
  for (const ChunkNode& child : itemBlock.children) {
    const std::vector<std::string> words = child.words();
    const std::string key = words.empty() ? std::string() : words[0];
    if (key == "TAKE") {
      // No lines before the first "TAKE": the first take is an empty one.
      if (!take) startTake();
      startTake();
      if (std::find(words.begin() + 1, words.end(), "SEL") != words.end()) {
        // With lines of a first take before it, a "TAKE SEL" makes the second entry, so the index
        // becomes 1. The last "SEL" wins, and without one the first take is active.
        item.activeTake = static_cast<int>(item.takes.size()) - 1;
      }
    } else if (child.block) {
      const std::optional<std::string> envelope = envelopeName(child);
      if (key == "SOURCE" && !(take && take->hasSource)) {
        if (!take) startTake();
        if (!describeSourceBlock(child, take->source, error)) return std::nullopt;
        take->hasSource = true;
      } else if (envelope) {
        if (!take) startTake();
        take->envelopes.push_back(readEnvelope(child, *envelope));
      }
    } else if (key == "IGUID") {
      item.guid = words.size() > 1 ? parseGuid(words[1]) : std::nullopt;
    } else if (key == "IID") {
      if (words.size() > 1) item.iid = static_cast<long long>(chunkWordValue(words, 1, 0.0));
    } else if (readFormLines(words, itemLines(), item.values)) {
    } else if (ownsTakeKey(key)) {
      // A take line before any "TAKE" opens the first take. Lines the model does not know open
      // none and stay with the item until then.
      if (!take) startTake();
      if (key == "NAME") {
        take->name = words.size() > 1 ? words[1] : "";
      } else if (key == "GUID") {
        take->guid = words.size() > 1 ? parseGuid(words[1]) : std::nullopt;
      } else if (key == kFirstTakeVolPan.key) {
        // Word 1 is the item's volume and goes to the item; the form's empty first field keeps it
        // out of the take's values.
        if (words.size() > 1) item.values.emplace_back("D_VOL", chunkWordValue(words, 1, 1.0));
        readFormLine(words, kFirstTakeVolPan, take->values);
      } else if (key == kTakeVolPan.key) {
        readFormLine(words, kTakeVolPan, take->values);
      } else {
        readFormLines(words, takeLines(), take->values);
      }
    }
    if (take && key != "TAKE") take->hasLines = true;
    (take ? take->extraLines : item.extraLines).push_back(verbatim(child));
  }
  return item;
}

// ----------------------------------------------------------- applying

// Envelopes that no chunk holds (names REAPER has no tag for) stay as they are.
void applyEnvelopes(Take& take, std::vector<ParsedEnvelope>& parsed) {
  // Moving envelopes out leaves null entries behind, hence the test for null in the search below.
  // An envelope found by name stays the same object, so its handle holds; those left over are
  // destroyed when the list is replaced.
  std::vector<std::unique_ptr<Envelope>> kept;
  for (auto& existing : take.envelopes) {
    if (!envelopeTag(existing->name)) kept.push_back(std::move(existing));
  }
  for (ParsedEnvelope& wanted : parsed) {
    std::unique_ptr<Envelope> envelope;
    for (auto& existing : take.envelopes) {
      if (existing && existing->name == wanted.name) {
        envelope = std::move(existing);
        break;
      }
    }
    if (!envelope) envelope = std::make_unique<Envelope>(wanted.name);
    envelope->points = std::move(wanted.points);
    envelope->extraLines = std::move(wanted.extraLines);
    kept.push_back(std::move(envelope));
  }
  take.envelopes = std::move(kept);
}

void applySource(Take& take, const SourceDescription& wanted, const TimeMap& timeMap) {
  // Sources are compared by their rendered text. When it is equal the object stays, and pointers
  // to it remain valid.
  const std::string current = renderSourceBlock(describeSource(take.source(), take));
  if (current == renderSourceBlock(wanted)) return;
  // The take owns its source whoever made it, as when the take goes: the
  // source the chunk replaces is deleted, a plug-in's as much as REAPER's.
  PCM_source* old = take.source();
  take.replaceSource(buildSource(wanted, timeMap));
  deleteReaperObject(old);
}

}  // namespace

std::string renderItemChunk(Item& item) {
  const std::vector<std::string>& layout = item.extraLines;
  std::vector<std::string> lines;
  for (const LineForm& form : itemLines()) {
    const std::vector<std::string> original = layoutWords(layout, form.key);
    if (isOptionalLineSet(form, item.info) || !original.empty()) lines.push_back(renderFormLine(item.info, form, original));
  }
  lines.push_back("IGUID " + guidText(item.guid));
  lines.push_back("IID " + std::to_string(item.iid));
  std::string out = "<ITEM\n" + orderLikeLayout(lines, layout, ownsItemKey);
  for (size_t i = 0; i < item.takes.size(); ++i) {
    Take& take = *item.takes[i];
    out += orderLikeLayout(takeModelLines(take, item, i), take.extraLines, ownsTakeKey);
  }
  return out + ">\n";
}

bool applyItemChunk(Item& item, Project& project, const std::function<GUID()>& newGuid, const std::string& text,
                    std::string& error) {
  std::optional<std::vector<ChunkNode>> nodes = parseChunkTree(text, error);
  if (!nodes) return false;
  const ChunkNode* itemBlock = nullptr;
  for (const ChunkNode& node : *nodes) {
    if (node.block && node.key() == "ITEM") {
      itemBlock = &node;
      break;
    }
  }
  if (!itemBlock) {
    error = "no ITEM block";
    return false;
  }
  std::optional<ParsedItem> parsed = readItem(*itemBlock, error);
  if (!parsed) return false;

  // A missing optional line means its value is unset, so these are cleared before the chunk's
  // values go in: an item in group 3 leaves it when the text has no "GROUP".
  unsetOptionalLines(item.info, itemLines());
  for (const auto& [name, value] : parsed->values) item.info.set(name, value);
  if (parsed->guid) item.guid = *parsed->guid;
  if (parsed->iid) item.iid = *parsed->iid;
  item.extraLines = parsed->extraLines;
  for (size_t i = 0; i < parsed->takes.size(); ++i) {
    ParsedTake& wanted = parsed->takes[i];
    if (i >= item.takes.size()) {
      // Starts without a source; applySource below gives it one.
      item.takes.push_back(std::make_unique<Take>(&item, wanted.guid ? *wanted.guid : newGuid(), nullptr));
    }
    Take& take = *item.takes[i];
    if (wanted.guid) take.guid = *wanted.guid;
    take.name = wanted.name;
    unsetOptionalLines(take.info, takeLines());
    for (const auto& [name, value] : wanted.values) take.info.set(name, value);
    take.extraLines = wanted.extraLines;
    take.keptEmpty = !wanted.hasLines;
    if (!wanted.hasSource) wanted.source.type = "EMPTY";
    // Comes after the take's values are set, because the description of the current source is made
    // from the take as well.
    applySource(take, wanted.source, project.timeMap);
    applyEnvelopes(take, wanted.envelopes);
  }
  // Can only shrink the list here, as the loop has added what was missing. The active take is set
  // afterwards, against the final list.
  item.takes.resize(parsed->takes.size());
  item.info.set("I_CURTAKE", 0);
  item.setActiveTake(parsed->activeTake);
  return true;
}

}  // namespace sim
