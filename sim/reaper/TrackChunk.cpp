#include "sim/reaper/TrackChunk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "sim/reaper/ChunkLines.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/ItemChunk.h"
#include "sim/reaper/ModelLock.h"
#include "sim/reaper/StateText.h"
#include "sim/reaper/Track.h"

namespace sim {

namespace {

constexpr size_t kBase64LineWidth = 128;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.14g", value);
  return text;
}


// The words of a layout entry's first line (a block's opening line).
std::vector<std::string> firstLineWords(const std::string& entry) {
  return splitWords(entry.substr(0, entry.find('\n')));
}

// The words of the first line of a layout entry with that key; empty when
// none.
std::vector<std::string> openingWords(const std::vector<std::string>& layout, const std::string& key) {
  for (const std::string& entry : layout) {
    if (lineKey(entry) == key) return firstLineWords(entry);
  }
  return {};
}

// The plug-in's opening line: the model's words, with the original's where
// they say the same ("<VST" lines name a shell plug-in's unique ID with a
// suffix, "1196575311<...>").
std::string vstOpening(Fx& fx, const std::vector<std::string>& original) {
  const PluginInfo& info = fx.info();
  const std::string uniqueId = std::to_string(static_cast<uint32_t>(fx.plugin().uniqueId()));
  std::string line = "<VST " + quoteWord(info.displayName()) + " " + quoteWord(info.fileName) + " 0 \"\" ";
  constexpr size_t kUniqueIdField = 5;
  const bool suffixed = original.size() > kUniqueIdField && original[kUniqueIdField].rfind(uniqueId + "<", 0) == 0;
  line += (suffixed ? original[kUniqueIdField] : uniqueId) + " \"\"";
  return keepOriginalWords(line, original);
}

// A parameter's envelope: as the chunk gave it, else one point at the
// parameter's value.
std::string parameterEnvelope(Fx& fx, int param) {
  for (const std::string& entry : fx.chunkLayout) {
    if (lineKey(entry) != "<PARMENV") continue;
    const std::vector<std::string> words = firstLineWords(entry);
    if (words.size() > 1 && std::atoi(words[1].c_str()) == param) return entry;
  }
  return "<PARMENV " + std::to_string(param) + " 0 1 0.5\n" +
         "ACT 1 -1\nVIS 1 1 1\nLANEHEIGHT 0 0\nARM 0\nDEFSHAPE 0 -1 -1\n" + "PT 0 " +
         number(fx.plugin().getParameter(param)) + " 0\n>";
}

// The automated parameters, those the chunk had first in its order.
std::vector<int> envelopeOrder(const Fx& fx) {
  std::vector<int> order;
  for (const std::string& entry : fx.chunkLayout) {
    if (lineKey(entry) != "<PARMENV") continue;
    const std::vector<std::string> words = firstLineWords(entry);
    const int param = words.size() > 1 ? std::atoi(words[1].c_str()) : -1;
    if (fx.automatedParams.count(param) && std::find(order.begin(), order.end(), param) == order.end()) {
      order.push_back(param);
    }
  }
  for (int param : fx.automatedParams) {
    if (std::find(order.begin(), order.end(), param) == order.end()) order.push_back(param);
  }
  return order;
}

bool ownsFxKey(const std::string& key) {
  return key == "BYPASS" || key == "<VST" || key == "FXID" || key == "<PARMENV" || key == "WAK";
}

// An FX with a plug-in: what the model knows of it written from the model,
// in the places and with the further fields of the lines a chunk gave it;
// the chunk's other lines as they came.
void renderFx(std::string& out, Fx& fx, bool fullPluginState) {
  const std::vector<std::string>& layout = fx.chunkLayout;
  std::vector<std::string> model;
  model.push_back(keepOriginalWords(
      "BYPASS " + std::string(fx.enabled ? "0" : "1") + " " + (fx.offline ? "1" : "0") + " 0",
      layoutWords(layout, "BYPASS")));
  model.push_back(vstOpening(fx, openingWords(layout, "<VST")) + "\n" +
                  wrapLines(base64Encode(fx.saveState(fullPluginState)), kBase64LineWidth) + ">");
  if (layout.empty()) model.push_back("FLOATPOS 0 0 0 0");
  model.push_back("FXID " + guidText(fx.guid()));
  for (int param : envelopeOrder(fx)) model.push_back(parameterEnvelope(fx, param));
  model.push_back(keepOriginalWords("WAK 0 0", layoutWords(layout, "WAK")));
  out += orderLikeLayout(model, layout, ownsFxKey);
}

// The chain's block: its own lines as a chunk gave them (REAPER's defaults
// otherwise), then each FX. Written when it holds an FX or a chunk had it.
std::string renderChain(const char* tag, FxChain& chain, const std::vector<std::string>& chainLines,
                        bool fullPluginState) {
  if (chain.empty() && chainLines.empty()) return "";
  std::string out = std::string("<") + tag + "\n";
  for (const std::string& line : chainLines.empty() ? std::vector<std::string>{"SHOW 0", "LASTSEL 0", "DOCKED 0"}
                                                    : chainLines) {
    out += line + "\n";
  }
  for (auto& fx : chain) {
    if (fx->hasPlugin()) {
      renderFx(out, *fx, fullPluginState);
    } else {
      out += fx->keptBlock();
    }
  }
  return out + ">";
}

int folderState(int depth) { return depth > 0 ? 1 : depth < 0 ? 2 : 0; }

// The track's own lines, in REAPER's order: those of info values, those
// without ("PEAKCOL", "BEAT"), and "NAME", "ISBUS", "LANESOLO" and "TRACKID",
// which the model writes apart (their fields here only name them). An optional line
// (see LineForm) is written when set or when the chunk had it.
const std::vector<LineForm>& trackLines() {
  static const std::vector<LineForm> lines = {
      {"NAME", {}},
      {"PEAKCOL", {"16576"}},
      {"BEAT", {"-1"}},
      {"AUTOMODE", {"I_AUTOMODE"}},
      {"VOLPAN", {"D_VOL", "D_PAN", "-1", "-1", "1"}},
      {"MUTESOLO", {"B_MUTE", "I_SOLO", "0"}},
      {"IPHASE", {"B_PHASE"}},
      {"ISBUS", {}},
      {"LANESOLO", {}},
      {"FREEMODE", {"I_FREEMODE"}},
      {"SEL", {"I_SELECTED"}},
      {"REC", {"I_RECARM", "I_RECINPUT", "I_RECMON", "I_RECMODE", "0", "0", "0"}},
      {"AUTO_RECARM", {"B_AUTO_RECARM"}, {0.0}},
      {"NCHAN", {"I_NCHAN"}},
      {"FX", {"I_FXEN"}},
      {"TRACKID", {}},
      {"MAINSEND", {"B_MAINSEND", "0"}},
  };
  return lines;
}

bool isWrittenApart(const std::string& key) {
  return key == "NAME" || key == "ISBUS" || key == "LANESOLO" || key == "TRACKID";
}

const LineForm* trackLine(const std::string& key) {
  for (const LineForm& form : trackLines()) {
    if (form.key == key) return &form;
  }
  return nullptr;
}

bool ownsTrackKey(const std::string& key) {
  return trackLine(key) || key == "<FXCHAIN" || key == "<FXCHAIN_REC" || key == "<ITEM";
}

std::string lineWrittenApart(const Track& track, const std::string& key) {
  const std::vector<std::string> original = layoutWords(track.extraLines, key);
  if (key == "NAME") {
    return keepOriginalWords("NAME " + (track.name.empty() ? std::string("\"\"") : quoteWord(track.name)), original);
  }
  if (key == "ISBUS") {
    const int depth = track.info.getInt("I_FOLDERDEPTH");
    return keepOriginalWords("ISBUS " + std::to_string(folderState(depth)) + " " + std::to_string(depth), original);
  }
  if (key == "LANESOLO") return keepOriginalWords("LANESOLO " + std::to_string(track.lanePlays.mask()), original);
  return "TRACKID " + guidText(track.guid);
}

}  // namespace

std::string renderTrackChunk(Track& track, bool fullPluginState) {
  const TrackInfo& info = track.info;
  const std::vector<std::string>& layout = track.extraLines;
  const std::vector<std::string> opening = splitWords(track.chunkOpening);
  const std::optional<GUID> openingGuid = opening.size() > 1 ? parseGuid(opening[1]) : std::nullopt;
  const bool sameOpening = openingGuid && sameGuid(*openingGuid, track.guid);
  std::string out = "<" + (sameOpening ? track.chunkOpening : "TRACK " + guidText(track.guid)) + "\n";
  std::vector<std::string> lines;
  for (const LineForm& form : trackLines()) {
    const std::vector<std::string> original = layoutWords(layout, form.key);
    if (form.key == "LANESOLO" && track.lanePlays.mask() == 0 && original.empty()) continue;
    if (isWrittenApart(form.key)) {
      lines.push_back(lineWrittenApart(track, form.key));
    } else if (isOptionalLineSet(form, info) || !original.empty()) {
      lines.push_back(renderFormLine(info, form, original));
    }
  }
  for (std::string chain : {renderChain("FXCHAIN", track.fx, track.fxChainLines, fullPluginState),
                            renderChain("FXCHAIN_REC", track.inputFx, track.inputFxChainLines, fullPluginState)}) {
    if (!chain.empty()) lines.push_back(std::move(chain));
  }
  {
    // The items may move meanwhile on the audio thread, as a plug-in moves
    // them through the model's functions.
    std::lock_guard lock(modelLock());
    for (Item* item : track.itemsByPosition()) {
      std::string text = renderItemChunk(*item);
      text.pop_back();
      lines.push_back(std::move(text));
    }
  }
  return out + orderLikeLayout(lines, layout, ownsTrackKey) + ">\n";
}

namespace {

// Line-by-line reading of chunk text (trimmedLines).
class LineReader {
 public:
  explicit LineReader(const std::string& text) : lines_(trimmedLines(text)) {}

  bool atEnd() const { return next_ >= lines_.size(); }
  const std::string& take() { return lines_[next_++]; }

  // Collects the lines of a block whose opening line was just taken, up to
  // and including its closing line; false when the text ends first.
  bool takeBlock(const std::string& opening, std::vector<std::string>& block) {
    block.push_back(opening);
    int depth = 1;
    while (!atEnd()) {
      const std::string& line = take();
      block.push_back(line);
      if (line[0] == '<') ++depth;
      if (line[0] == '>' && --depth == 0) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

double numberAt(const std::vector<std::string>& words, size_t index) {
  return index < words.size() ? std::strtod(words[index].c_str(), nullptr) : 0.0;
}

std::string tagOf(const std::string& line) {
  const size_t end = line.find_first_of(" \t");
  return line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

// The FX and the chain's other lines. Every FX's lines, from "BYPASS" to
// "WAK", are kept as text besides what the model reads of them.
bool parseChain(LineReader& reader, std::vector<ParsedFx>& chain, ParsedChainLines& chainLines, std::string& error) {
  chainLines.present = true;
  std::optional<ParsedFx> current;
  auto keep = [&](const std::string& text) {
    if (current) {
      current->text += text + "\n";
      current->layout.push_back(text);
    } else {
      chainLines.lines.push_back(text);
    }
  };
  auto finish = [&] {
    if (current && !current->kind.empty()) chain.push_back(*current);
    current.reset();
  };
  while (!reader.atEnd()) {
    const std::string line = reader.take();
    if (line[0] == '>') {
      finish();
      return true;
    }
    const std::vector<std::string> words = splitWords(line);
    if (line[0] == '<') {
      const std::string tag = tagOf(line);
      std::vector<std::string> block;
      if (!reader.takeBlock(line, block)) break;
      std::string text;
      for (const std::string& blockLine : block) text += (text.empty() ? "" : "\n") + blockLine;
      if (tag != "PARMENV" && tag != "PROGRAMENV" && !(current && current->kind.empty())) finish();
      if (!current && tag != "PARMENV" && tag != "PROGRAMENV") current = ParsedFx{};
      keep(text);
      if (tag == "PARMENV") {
        if (current && words.size() > 1) current->automatedParams.insert(std::atoi(words[1].c_str()));
      } else if (tag != "PROGRAMENV") {
        current->kind = tag;
        current->displayName = words.size() > 1 ? words[1] : "";
        current->fileName = words.size() > 2 ? words[2] : "";
        if (tag == "VST") {
          for (size_t i = 1; i + 1 < block.size(); ++i) current->stateText += block[i];
        }
      }
      continue;
    }
    if (words[0] == "BYPASS") {
      finish();
      current = ParsedFx{};
      current->bypassed = numberAt(words, 1) != 0.0;
      current->offline = numberAt(words, 2) != 0.0;
    } else if (words[0] == "FXID" && current) {
      current->fxid = parseGuid(words.size() > 1 ? words[1] : "");
    }
    keep(line);
    if (words[0] == "WAK") finish();
  }
  error = "unterminated FX chain block";
  return false;
}

void readInfoLine(const std::vector<std::string>& words, ParsedTrack& track) {
  const std::string& key = words[0];
  if (key == "NAME") {
    track.name = words.size() > 1 ? words[1] : "";
  } else if (key == "TRACKID") {
    track.trackId = parseGuid(words.size() > 1 ? words[1] : "");
  } else if (key == "ISBUS") {
    track.infoValues.emplace_back("I_FOLDERDEPTH", numberAt(words, 2));
  } else if (key == "LANESOLO") {
    track.lanesPlaying = words.size() > 1 ? std::strtoull(words[1].c_str(), nullptr, 10) : 0;
  } else if (const LineForm* form = trackLine(key)) {
    readFormLine(words, *form, track.infoValues);
  }
}

void unsetOptionalTrackLines(ParsedTrack& track) {
  for (const LineForm& form : trackLines()) {
    for (size_t i = 0; i < form.unset.size(); ++i) track.infoValues.emplace_back(form.fields[i], form.unset[i]);
  }
}

}  // namespace

std::optional<ParsedTrack> parseTrackChunk(const std::string& text, std::string& error) {
  LineReader reader(text);
  if (reader.atEnd()) {
    error = "not a TRACK chunk";
    return std::nullopt;
  }
  const std::string opening = reader.take();
  if (tagOf(opening) != "TRACK") {
    error = "not a TRACK chunk";
    return std::nullopt;
  }
  ParsedTrack track;
  // A text without an optional line unsets its values.
  unsetOptionalTrackLines(track);
  track.opening = opening.substr(1);
  const std::vector<std::string> head = splitWords(track.opening);
  if (head.size() > 1) track.trackId = parseGuid(head[1]);
  while (!reader.atEnd()) {
    const std::string line = reader.take();
    if (line[0] == '>') return track;
    if (line[0] == '<') {
      const std::string tag = tagOf(line);
      if (tag == "FXCHAIN" || tag == "FXCHAIN_REC") {
        const bool input = tag == "FXCHAIN_REC";
        if (!parseChain(reader, input ? track.inputFx : track.fx, input ? track.inputChainLines : track.chainLines,
                        error)) {
          return std::nullopt;
        }
        track.extraLines.push_back("<" + tag);
        continue;
      }
      std::vector<std::string> block;
      if (!reader.takeBlock(line, block)) break;
      std::string blockText;
      for (const std::string& blockLine : block) blockText += blockLine + "\n";
      if (tag == "ITEM") {
        track.items.push_back(std::move(blockText));
        track.extraLines.push_back("<ITEM");
        continue;
      }
      blockText.pop_back();
      track.extraLines.push_back(std::move(blockText));
      continue;
    }
    readInfoLine(splitWords(line), track);
    track.extraLines.push_back(line);
  }
  error = "unterminated TRACK block";
  return std::nullopt;
}

}  // namespace sim
