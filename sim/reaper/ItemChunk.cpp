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

// Item lines: the key and the info values of its words, in order.
const std::vector<std::pair<std::string, std::vector<std::string>>>& itemLines() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> lines = {
      {"POSITION", {"D_POSITION"}},
      {"SNAPOFFS", {"D_SNAPOFFSET"}},
      {"LENGTH", {"D_LENGTH"}},
      {"LOOP", {"B_LOOPSRC"}},
      {"ALLTAKES", {"B_ALLTAKESPLAY"}},
      {"FADEIN", {"C_FADEINSHAPE", "D_FADEINLEN", "D_FADEINLEN_AUTO", "D_FADEINDIR"}},
      {"FADEOUT", {"C_FADEOUTSHAPE", "D_FADEOUTLEN", "D_FADEOUTLEN_AUTO", "D_FADEOUTDIR"}},
      {"MUTE", {"B_MUTE"}},
      {"SEL", {"B_UISEL"}},
      {"LOCK", {"C_LOCK"}},
      {"BEAT", {"C_BEATATTACHMODE"}},
      {"GROUP", {"I_GROUPID"}},
      {"COLOR", {"I_CUSTOMCOLOR"}},
      {"YPOS", {"F_FREEMODE_Y", "F_FREEMODE_H"}},
  };
  return lines;
}

const std::vector<std::pair<std::string, std::vector<std::string>>>& takeLines() {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> lines = {
      {"VOLPAN", {"D_VOL", "D_PAN", "", "D_PANLAW"}},
      {"SOFFS", {"D_STARTOFFS"}},
      {"PLAYRATE", {"D_PLAYRATE", "B_PPITCH", "D_PITCH", "I_PITCHMODE"}},
      {"CHANMODE", {"I_CHANMODE"}},
      {"TAKECOLOR", {"I_CUSTOMCOLOR"}},
  };
  return lines;
}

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

// Other envelope names are written under a tag of the simulator's own.
constexpr const char* kNamedEnvelopeTag = "SIM_TAKEENV";

std::string envelopeHead(const std::string& name) {
  for (const auto& [tag, known] : envelopeTags()) {
    if (known == name) return tag;
  }
  return std::string(kNamedEnvelopeTag) + " " + quoteWord(name);
}

// The envelope name a block stands for; none for other blocks.
std::optional<std::string> envelopeName(const ChunkNode& block) {
  const std::vector<std::string> words = block.words();
  if (words.empty()) return std::nullopt;
  for (const auto& [tag, name] : envelopeTags()) {
    if (words[0] == tag) return name;
  }
  if (words[0] == kNamedEnvelopeTag && words.size() > 1) return words[1];
  return std::nullopt;
}

bool isIntegral(const std::string& name) { return !name.empty() && name[0] != 'D' && name[0] != 'F'; }

std::string valueText(const InfoValues& info, const std::string& name) {
  if (name.empty()) return "1";
  const double value = info.get(name);
  return isIntegral(name) ? chunkInteger(value) : chunkNumber(value);
}

void renderValueLines(std::string& out, const InfoValues& info,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& lines) {
  for (const auto& [key, names] : lines) {
    out += key;
    for (const std::string& name : names) out += " " + valueText(info, name);
    if (key == "MUTE") out += " 0";
    out += "\n";
  }
}

// The values a known line sets; false for a key that is not among them.
bool readValueLine(const std::vector<std::string>& words,
                   const std::vector<std::pair<std::string, std::vector<std::string>>>& lines, Values& out) {
  for (const auto& [key, names] : lines) {
    if (words[0] != key) continue;
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty() || i + 1 >= words.size()) continue;
      out.emplace_back(names[i], chunkWordValue(words, i + 1, 0.0));
    }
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
  out += "<" + envelopeHead(envelope.name) + "\n";
  for (const std::string& line : envelope.extraLines.empty() ? defaultEnvelopeLines() : envelope.extraLines) {
    out += line + "\n";
  }
  for (const EnvelopePoint& point : envelope.points) out += renderPoint(point);
  out += ">\n";
}

void renderTake(std::string& out, Take& take) {
  out += "NAME " + (take.name.empty() ? std::string("\"\"") : quoteWord(take.name)) + "\n";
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

const std::vector<std::string>& takeKeys() {
  static const std::vector<std::string> keys = {"NAME", "SOFFS", "PLAYRATE", "CHANMODE", "TAKECOLOR", "GUID"};
  return keys;
}

bool isTakeKey(const std::string& key) {
  for (const std::string& known : takeKeys()) {
    if (key == known) return true;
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
    } else if (key == "VOLPAN" && !take) {
      if (words.size() > 1) item.values.emplace_back("D_VOL", chunkWordValue(words, 1, 1.0));
    } else if (readValueLine(words, itemLines(), item.values)) {
    } else if (isTakeKey(key) || key == "VOLPAN") {
      if (!take) startTake();
      if (key == "NAME") {
        take->name = words.size() > 1 ? words[1] : "";
      } else if (key == "GUID") {
        take->guid = words.size() > 1 ? parseGuid(words[1]) : std::nullopt;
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

void applyEnvelopes(Take& take, std::vector<ParsedEnvelope>& parsed) {
  std::vector<std::unique_ptr<Envelope>> kept;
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
  delete old;
}

}  // namespace

std::string renderItemChunk(Item& item) {
  std::string out = "<ITEM\n";
  renderValueLines(out, item.info, itemLines());
  out += "VOLPAN " + chunkNumber(item.info.get("D_VOL")) + " 0 1 -1\n";
  out += "IGUID " + guidText(item.guid) + "\n";
  for (const std::string& line : item.extraLines) out += line + "\n";
  const int active = item.activeTakeIndex();
  for (size_t i = 0; i < item.takes.size(); ++i) {
    if (i > 0) out += static_cast<int>(i) == active ? "TAKE SEL\n" : "TAKE\n";
    renderTake(out, *item.takes[i]);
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

  for (const auto& [name, value] : parsed->values) item.info.set(name, value);
  if (parsed->guid) item.guid = *parsed->guid;
  item.extraLines = parsed->extraLines;
  for (size_t i = 0; i < parsed->takes.size(); ++i) {
    ParsedTake& wanted = parsed->takes[i];
    if (i >= item.takes.size()) {
      item.takes.push_back(std::make_unique<Take>(&item, wanted.guid ? *wanted.guid : newGuid(), nullptr));
    }
    Take& take = *item.takes[i];
    if (wanted.guid) take.guid = *wanted.guid;
    take.name = wanted.name;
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
