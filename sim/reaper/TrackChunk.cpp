#include "sim/reaper/TrackChunk.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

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

std::string integer(double value) { return std::to_string(static_cast<long long>(value)); }

void renderFx(std::string& out, Fx& fx, bool fullPluginState) {
  const PluginInfo& info = fx.info();
  out += "BYPASS " + std::string(fx.enabled ? "0" : "1") + " " + (fx.offline ? "1" : "0") + " 0\n";
  out += "<VST " + quoteWord(info.displayName()) + " " + quoteWord(info.fileName) + " 0 \"\" " +
         std::to_string(static_cast<uint32_t>(fx.plugin().uniqueId())) + " \"\"\n";
  out += wrapLines(base64Encode(fx.saveState(fullPluginState)), kBase64LineWidth);
  out += ">\n";
  out += "FLOATPOS 0 0 0 0\n";
  out += "FXID " + guidText(fx.guid()) + "\n";
  for (int param : fx.automatedParams) {
    const double value = fx.plugin().getParameter(param);
    out += "<PARMENV " + std::to_string(param) + " 0 1 0.5\n";
    out += "ACT 1 -1\nVIS 1 1 1\nLANEHEIGHT 0 0\nARM 0\nDEFSHAPE 0 -1 -1\n";
    out += "PT 0 " + number(value) + " 0\n";
    out += ">\n";
  }
  out += "WAK 0 0\n";
}

void renderChain(std::string& out, const char* tag, FxChain& chain, bool fullPluginState) {
  if (chain.empty()) return;
  out += std::string("<") + tag + "\nSHOW 0\nLASTSEL 0\nDOCKED 0\n";
  for (auto& fx : chain) renderFx(out, *fx, fullPluginState);
  out += ">\n";
}

int folderState(int depth) { return depth > 0 ? 1 : depth < 0 ? 2 : 0; }

}  // namespace

std::string renderTrackChunk(Track& track, bool fullPluginState) {
  const TrackInfo& info = track.info;
  std::string out = "<TRACK " + guidText(track.guid) + "\n";
  out += "NAME " + (track.name.empty() ? std::string("\"\"") : quoteWord(track.name)) + "\n";
  out += "PEAKCOL 16576\nBEAT -1\n";
  out += "AUTOMODE " + integer(info.get("I_AUTOMODE")) + "\n";
  out += "VOLPAN " + number(info.get("D_VOL")) + " " + number(info.get("D_PAN")) + " -1 -1 1\n";
  out += "MUTESOLO " + integer(info.get("B_MUTE")) + " " + integer(info.get("I_SOLO")) + " 0\n";
  out += "IPHASE " + integer(info.get("B_PHASE")) + "\n";
  const int depth = info.getInt("I_FOLDERDEPTH");
  out += "ISBUS " + std::to_string(folderState(depth)) + " " + std::to_string(depth) + "\n";
  out += "FREEMODE " + integer(info.get("I_FREEMODE")) + "\n";
  out += "SEL " + integer(info.get("I_SELECTED")) + "\n";
  out += "REC " + integer(info.get("I_RECARM")) + " " + integer(info.get("I_RECINPUT")) + " " +
         integer(info.get("I_RECMON")) + " " + integer(info.get("I_RECMODE")) + " 0 0 0\n";
  if (info.get("B_AUTO_RECARM") != 0.0) out += "AUTO_RECARM 1\n";
  out += "NCHAN " + integer(info.get("I_NCHAN")) + "\n";
  out += "FX " + integer(info.get("I_FXEN")) + "\n";
  out += "TRACKID " + guidText(track.guid) + "\n";
  out += "MAINSEND " + integer(info.get("B_MAINSEND")) + " 0\n";
  for (const std::string& line : track.extraLines) out += line + "\n";
  renderChain(out, "FXCHAIN", track.fx, fullPluginState);
  renderChain(out, "FXCHAIN_REC", track.inputFx, fullPluginState);
  {
    // The items may move meanwhile on the audio thread, as a plug-in moves
    // them through the model's functions.
    std::lock_guard lock(modelLock());
    for (Item* item : track.itemsByPosition()) out += renderItemChunk(*item);
  }
  out += ">\n";
  return out;
}

namespace {

// Line-by-line reading of chunk text, with leading blanks and carriage
// returns removed (project files indent their lines; state chunks do not).
class LineReader {
 public:
  explicit LineReader(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t first = line.find_first_not_of(" \t");
      line = first == std::string::npos ? std::string() : line.substr(first);
      if (!line.empty()) lines_.push_back(std::move(line));
      pos = end + 1;
    }
  }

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

bool parseChain(LineReader& reader, std::vector<ParsedFx>& chain, std::string& error) {
  std::optional<ParsedFx> current;
  bool currentHasPlugin = false;
  auto finish = [&] {
    if (current && currentHasPlugin) chain.push_back(*current);
    current.reset();
    currentHasPlugin = false;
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
      if (tag == "VST") {
        if (currentHasPlugin) finish();
        if (!current) current = ParsedFx{};
        current->displayName = words.size() > 1 ? words[1] : "";
        current->fileName = words.size() > 2 ? words[2] : "";
        for (size_t i = 1; i + 1 < block.size(); ++i) current->stateText += block[i];
        currentHasPlugin = true;
      } else if (tag == "PARMENV") {
        if (current && words.size() > 1) current->automatedParams.insert(std::atoi(words[1].c_str()));
      } else if (tag == "JS" || tag == "VST3" || tag == "AU" || tag == "DX" || tag == "CLAP" || tag == "LV2") {
        error = "FX type " + tag + " is not modelled";
        return false;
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
    } else if (words[0] == "WAK") {
      finish();
    }
  }
  error = "unterminated FX chain block";
  return false;
}

void readInfoLine(const std::vector<std::string>& words, ParsedTrack& track, bool& known) {
  known = true;
  auto value = [&](const char* name, size_t index) { track.infoValues.emplace_back(name, numberAt(words, index)); };
  const std::string& key = words[0];
  if (key == "NAME") {
    track.name = words.size() > 1 ? words[1] : "";
  } else if (key == "TRACKID") {
    track.trackId = parseGuid(words.size() > 1 ? words[1] : "");
  } else if (key == "AUTOMODE") {
    value("I_AUTOMODE", 1);
  } else if (key == "VOLPAN") {
    value("D_VOL", 1);
    value("D_PAN", 2);
  } else if (key == "MUTESOLO") {
    value("B_MUTE", 1);
    value("I_SOLO", 2);
  } else if (key == "IPHASE") {
    value("B_PHASE", 1);
  } else if (key == "ISBUS") {
    value("I_FOLDERDEPTH", 2);
  } else if (key == "FREEMODE") {
    value("I_FREEMODE", 1);
  } else if (key == "SEL") {
    value("I_SELECTED", 1);
  } else if (key == "REC") {
    value("I_RECARM", 1);
    value("I_RECINPUT", 2);
    value("I_RECMON", 3);
    value("I_RECMODE", 4);
  } else if (key == "AUTO_RECARM") {
    value("B_AUTO_RECARM", 1);
  } else if (key == "NCHAN") {
    value("I_NCHAN", 1);
  } else if (key == "FX") {
    value("I_FXEN", 1);
  } else if (key == "MAINSEND") {
    value("B_MAINSEND", 1);
  } else {
    known = key == "PEAKCOL" || key == "BEAT";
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
  // Written only when set: a chunk without the line unsets it.
  track.infoValues.emplace_back("B_AUTO_RECARM", 0.0);
  const std::vector<std::string> head = splitWords(opening.substr(1));
  if (head.size() > 1) track.trackId = parseGuid(head[1]);
  while (!reader.atEnd()) {
    const std::string line = reader.take();
    if (line[0] == '>') return track;
    if (line[0] == '<') {
      const std::string tag = tagOf(line);
      if (tag == "FXCHAIN" || tag == "FXCHAIN_REC") {
        if (!parseChain(reader, tag == "FXCHAIN" ? track.fx : track.inputFx, error)) return std::nullopt;
        continue;
      }
      std::vector<std::string> block;
      if (!reader.takeBlock(line, block)) break;
      if (tag == "ITEM") {
        std::string item;
        for (const std::string& itemLine : block) item += itemLine + "\n";
        track.items.push_back(std::move(item));
        continue;
      }
      track.extraLines.insert(track.extraLines.end(), block.begin(), block.end());
      continue;
    }
    bool known = false;
    readInfoLine(splitWords(line), track, known);
    if (!known) track.extraLines.push_back(line);
  }
  error = "unterminated TRACK block";
  return std::nullopt;
}

}  // namespace sim
