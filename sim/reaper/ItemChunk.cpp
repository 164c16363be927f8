#include "sim/reaper/ItemChunk.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sim/reaper/ChunkTree.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/MediaSource.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/SourceBlocks.h"
#include "sim/reaper/StateText.h"

namespace sim {

namespace {

using Values = std::vector<std::pair<std::string, double>>;

// A chunk line as REAPER writes it: its key, then one word per field. A field
// is an info value's name, or a word REAPER writes there that this model
// does not interpret ("0" and the like). An optional line has the values of
// its fields while it is not set (`unset`, one per field): it is written only
// when a value differs, and a text without it unsets them.
struct LineForm {
  std::string key;
  std::vector<std::string> fields;
  std::vector<double> unset = {};
};

bool isInfoName(const std::string& field) { return field.size() > 2 && field[1] == '_'; }

bool isWritten(const LineForm& form, const InfoValues& info) {
  for (size_t i = 0; i < form.unset.size(); ++i) {
    if (info.get(form.fields[i]) != form.unset[i]) return true;
  }
  return form.unset.empty();
}

void unsetOptionalLines(InfoValues& info, const std::vector<LineForm>& lines) {
  for (const LineForm& form : lines) {
    for (size_t i = 0; i < form.unset.size(); ++i) info.set(form.fields[i], form.unset[i]);
  }
}

// Item lines, in REAPER's order. The free-mode line "YPOS" and the others
// after "SEL" appear only when set.
const std::vector<LineForm>& itemLines() {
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
const LineForm kTakeVolPan{"TAKEVOLPAN", {"D_PAN", "D_VOL", "D_PANLAW"}};

const std::vector<std::pair<std::string, std::string>>& envelopeTags() {
  static const std::vector<std::pair<std::string, std::string>> tags = {
      {"VOLENV", "Volume"}, {"PANENV", "Pan"}, {"MUTEENV", "Mute"}, {"PITCHENV", "Pitch"}};
  return tags;
}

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
  const std::vector<std::string> words = block.words();
  if (words.empty()) return std::nullopt;
  for (const auto& [tag, name] : envelopeTags()) {
    if (words[0] == tag) return name;
  }
  return std::nullopt;
}

bool isIntegral(const std::string& name) { return name[0] != 'D' && name[0] != 'F'; }

std::string valueText(const InfoValues& info, const std::string& field) {
  if (!isInfoName(field)) return field;
  const double value = info.get(field);
  return isIntegral(field) ? chunkInteger(value) : chunkNumber(value);
}

void renderLine(std::string& out, const InfoValues& info, const LineForm& form) {
  out += form.key;
  for (const std::string& field : form.fields) out += " " + valueText(info, field);
  out += "\n";
}

void renderValueLines(std::string& out, const InfoValues& info, const std::vector<LineForm>& lines) {
  for (const LineForm& form : lines) {
    if (isWritten(form, info)) renderLine(out, info, form);
  }
}

// The values of a line of that form; words beyond the known fields, and
// fields that are missing, are left alone.
void readLine(const std::vector<std::string>& words, const LineForm& form, Values& out) {
  for (size_t i = 0; i < form.fields.size() && i + 1 < words.size(); ++i) {
    if (isInfoName(form.fields[i])) out.emplace_back(form.fields[i], chunkWordValue(words, i + 1, 0.0));
  }
}

// The values a known line sets; false for a key that is not among them.
bool readValueLine(const std::vector<std::string>& words, const std::vector<LineForm>& lines, Values& out) {
  for (const LineForm& form : lines) {
    if (words[0] != form.key) continue;
    readLine(words, form, out);
    return true;
  }
  return false;
}

std::string renderPoint(const EnvelopePoint& point) {
  std::string out = "PT " + chunkNumber(point.time) + " " + chunkNumber(point.value) + " " +
                    std::to_string(point.shape);
  if (point.selected || point.tension != 0.0) {
    out += " 0 " + std::string(point.selected ? "1" : "0") + " 0 " + chunkNumber(point.tension);
  }
  return out + "\n";
}

void renderEnvelope(std::string& out, const Envelope& envelope) {
  const std::optional<std::string> tag = envelopeTag(envelope.name);
  if (!tag) return;
  out += "<" + *tag + "\n";
  for (const std::string& line : envelope.extraLines.empty() ? defaultEnvelopeLines() : envelope.extraLines) {
    out += line + "\n";
  }
  for (const EnvelopePoint& point : envelope.points) out += renderPoint(point);
  out += ">\n";
}

// The first take's volume line starts with the item's volume.
void renderTake(std::string& out, Take& take, const Item& item, bool first) {
  out += "NAME " + (take.name.empty() ? std::string("\"\"") : quoteWord(take.name)) + "\n";
  if (first) {
    out += "VOLPAN " + chunkNumber(item.info.get("D_VOL"));
    for (size_t i = 1; i < kFirstTakeVolPan.fields.size(); ++i) out += " " + valueText(take.info, kFirstTakeVolPan.fields[i]);
    out += "\n";
  } else {
    renderLine(out, take.info, kTakeVolPan);
  }
  renderValueLines(out, take.info, takeLines());
  out += "GUID " + guidText(take.guid) + "\n";
  out += renderSourceBlock(describeSource(take.source(), take));
  for (const auto& envelope : take.envelopes) renderEnvelope(out, *envelope);
  for (const std::string& line : take.extraLines) out += line + "\n";
}

// ------------------------------------------------------------ reading

struct ParsedEnvelope {
  std::string name;
  std::vector<EnvelopePoint> points;
  std::vector<std::string> extraLines;
};

struct ParsedTake {
  std::string name;
  Values values;
  std::optional<GUID> guid;
  SourceDescription source;
  bool hasSource = false;
  std::vector<ParsedEnvelope> envelopes;
  std::vector<std::string> extraLines;
};

struct ParsedItem {
  Values values;
  std::optional<GUID> guid;
  std::optional<long long> iid;
  std::vector<std::string> extraLines;
  std::vector<ParsedTake> takes;
  int activeTake = 0;
};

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

bool isTakeKey(const std::string& key) {
  if (key == "NAME" || key == "GUID" || key == kFirstTakeVolPan.key || key == kTakeVolPan.key) return true;
  for (const LineForm& form : takeLines()) {
    if (key == form.key) return true;
  }
  return false;
}

std::optional<ParsedItem> readItem(const ChunkNode& itemBlock, std::string& error) {
  ParsedItem item;
  ParsedTake* take = nullptr;
  auto startTake = [&] {
    item.takes.emplace_back();
    take = &item.takes.back();
  };
  for (const ChunkNode& child : itemBlock.children) {
    const std::vector<std::string> words = child.words();
    const std::string key = words.empty() ? std::string() : words[0];
    if (child.block) {
      const std::optional<std::string> envelope = envelopeName(child);
      if (key == "SOURCE" && !(take && take->hasSource)) {
        if (!take) startTake();
        if (!describeSourceBlock(child, take->source, error)) return std::nullopt;
        take->hasSource = true;
      } else if (envelope) {
        if (!take) startTake();
        take->envelopes.push_back(readEnvelope(child, *envelope));
      } else {
        (take ? take->extraLines : item.extraLines).push_back(verbatim(child));
      }
      continue;
    }
    if (key == "TAKE") {
      startTake();
      if (words.size() > 1 && words[1] == "SEL") item.activeTake = static_cast<int>(item.takes.size()) - 1;
    } else if (key == "IGUID") {
      item.guid = words.size() > 1 ? parseGuid(words[1]) : std::nullopt;
    } else if (key == "IID") {
      if (words.size() > 1) item.iid = static_cast<long long>(chunkWordValue(words, 1, 0.0));
    } else if (readValueLine(words, itemLines(), item.values)) {
    } else if (isTakeKey(key)) {
      if (!take) startTake();
      if (key == "NAME") {
        take->name = words.size() > 1 ? words[1] : "";
      } else if (key == "GUID") {
        take->guid = words.size() > 1 ? parseGuid(words[1]) : std::nullopt;
      } else if (key == kFirstTakeVolPan.key) {
        if (words.size() > 1) item.values.emplace_back("D_VOL", chunkWordValue(words, 1, 1.0));
        readLine(words, kFirstTakeVolPan, take->values);
      } else if (key == kTakeVolPan.key) {
        readLine(words, kTakeVolPan, take->values);
      } else {
        readValueLine(words, takeLines(), take->values);
      }
    } else {
      (take ? take->extraLines : item.extraLines).push_back(child.line);
    }
  }
  return item;
}

// ----------------------------------------------------------- applying

// Envelopes that no chunk holds (names REAPER has no tag for) stay as they are.
void applyEnvelopes(Take& take, std::vector<ParsedEnvelope>& parsed) {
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
  std::string out = "<ITEM\n";
  renderValueLines(out, item.info, itemLines());
  out += "IGUID " + guidText(item.guid) + "\n";
  out += "IID " + std::to_string(item.iid) + "\n";
  for (const std::string& line : item.extraLines) out += line + "\n";
  const int active = item.activeTakeIndex();
  for (size_t i = 0; i < item.takes.size(); ++i) {
    if (i > 0) out += static_cast<int>(i) == active ? "TAKE SEL\n" : "TAKE\n";
    renderTake(out, *item.takes[i], item, i == 0);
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

  unsetOptionalLines(item.info, itemLines());
  for (const auto& [name, value] : parsed->values) item.info.set(name, value);
  if (parsed->guid) item.guid = *parsed->guid;
  if (parsed->iid) item.iid = *parsed->iid;
  item.extraLines = parsed->extraLines;
  for (size_t i = 0; i < parsed->takes.size(); ++i) {
    ParsedTake& wanted = parsed->takes[i];
    if (i >= item.takes.size()) {
      item.takes.push_back(std::make_unique<Take>(&item, wanted.guid ? *wanted.guid : newGuid(), nullptr));
    }
    Take& take = *item.takes[i];
    if (wanted.guid) take.guid = *wanted.guid;
    take.name = wanted.name;
    unsetOptionalLines(take.info, takeLines());
    for (const auto& [name, value] : wanted.values) take.info.set(name, value);
    take.extraLines = wanted.extraLines;
    if (!wanted.hasSource) wanted.source.type = "EMPTY";
    applySource(take, wanted.source, project.timeMap);
    applyEnvelopes(take, wanted.envelopes);
  }
  item.takes.resize(parsed->takes.size());
  item.info.set("I_CURTAKE", 0);
  item.setActiveTake(parsed->activeTake);
  return true;
}

}  // namespace sim
