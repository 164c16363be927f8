#include "sim/reaper/SourceBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "sim/driver/SystemCalls.h"
#include "sim/reaper/ChunkSources.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/Project.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/StateLines.h"
#include "sim/reaper/StateText.h"
#include "sim/reaper/Track.h"
#include "sim/reaper/TimeMap.h"
#include "sim/reaper/WaveFile.h"

namespace sim {

namespace {

// REAPER ends a MIDI source's events with this one (all notes off) at the
// source's end: it gives the source its length.
constexpr unsigned char kEndOfSource[3] = {0xb0, 0x7b, 0x00};
constexpr int kDefaultTicksPerQuarter = 960;

std::string typeOf(PCM_source* source) {
  const char* type = source->GetType();
  return type && *type ? type : "UNKNOWN";
}

// A MIDI source made without chunk lines still pools its events under a GUID
// of its own; it follows from the take's, so that it stays the same from one
// read to the next.
std::string derivedPoolGuid(const Take& take) {
  GUID guid = take.guid;
  guid.Data4[7] ^= 0x5a;
  guid.Data1 ^= 0x504f4f4cu;
  return guidText(guid);
}

std::vector<std::string> defaultMidiLines(const Take& take) {
  return {"HASDATA 1 960 QN", "POOLEDEVTS " + derivedPoolGuid(take)};
}

// An event line or block: its second word is its ticks since the one before.
// "X" lines and "<X" blocks hold text and sysex events.
bool isTimedLine(const std::vector<std::string>& words) {
  if (words.empty()) return false;
  const std::string& key = words[0];
  return key == "E" || key == "e" || key == "X" || key == "x" || key == "<X" || key == "<x";
}

// The end of the last event, in quarter notes. Event lines are read without
// splitting them into words: a long take has a million of them.
double midiEventsQuarterNotes(const std::vector<std::string>& lines) {
  double ticksPerQuarter = kDefaultTicksPerQuarter;
  double ticks = 0.0;
  for (const std::string& line : lines) {
    const size_t keyStart = line.find_first_not_of(" \t");
    if (keyStart == std::string::npos) continue;
    const size_t keyEnd = std::min(line.find_first_of(" \t", keyStart), line.size());
    const std::string_view key = std::string_view(line).substr(keyStart, keyEnd - keyStart);
    if (key == "HASDATA") {
      const double ppq = chunkWordValue(splitWords(line), 2, kDefaultTicksPerQuarter);
      if (ppq > 0.0) ticksPerQuarter = ppq;
    } else if (key == "E" || key == "e" || key == "X" || key == "x" || key == "<X" || key == "<x") {
      const char* number = line.c_str() + keyEnd;
      char* end = nullptr;
      const double value = std::strtod(number, &end);
      if (end != number) ticks += value;
    }
  }
  return ticks / ticksPerQuarter;
}

bool isEventLine(const std::vector<std::string>& words) {
  return !words.empty() && (words[0] == "E" || words[0] == "e");
}

double ticksPerQuarterOf(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::vector<std::string> words = splitWords(line);
    if (words.empty() || words[0] != "HASDATA") continue;
    const double ppq = chunkWordValue(words, 2, kDefaultTicksPerQuarter);
    return ppq > 0.0 ? ppq : kDefaultTicksPerQuarter;
  }
  return kDefaultTicksPerQuarter;
}

// A source asked for its state outside a take's chunk goes by the current
// project's tempo.
const TimeMap* timeMapOf(const Take* take) {
  if (!take) {
    Reaper* reaper = Reaper::active();
    Project* project = reaper ? reaper->project(nullptr) : nullptr;
    return project ? &project->timeMap : nullptr;
  }
  const Track* track = take->item ? take->item->track : nullptr;
  return track && track->project ? &track->project->timeMap : nullptr;
}

// The lines of its block that a plug-in's source writes, as REAPER asks for
// them.
std::vector<std::string> savedSourceLines(PCM_source* source) {
  StateLines context;
  source->SaveState(&context);
  return context.lines();
}

// A MIDI source's events as REAPER writes them into the chunk: "E" lines of
// ticks since the previous event and three bytes in hexadecimal.
void appendEventLines(const std::vector<RecordedMidiEvent>& events, const TimeMap& timeMap,
                      std::vector<std::string>& lines) {
  const double ticksPerQuarter = ticksPerQuarterOf(lines);
  long long previous = 0;
  for (const RecordedMidiEvent& event : events) {
    const auto ticks = static_cast<long long>(std::llround(timeMap.timeToQN(event.time) * ticksPerQuarter));
    char line[64];
    std::snprintf(line, sizeof line, "E %lld %02x %02x %02x", std::max(0LL, ticks - previous), event.bytes[0],
                  event.bytes[1], event.bytes[2]);
    lines.emplace_back(line);
    previous = std::max(previous, ticks);
  }
}

// The end of the source after its events, as an event line.
void appendEndOfSource(double length, const TimeMap& timeMap, std::vector<std::string>& lines) {
  const double ticksPerQuarter = ticksPerQuarterOf(lines);
  const auto eventTicks = static_cast<long long>(std::llround(midiEventsQuarterNotes(lines) * ticksPerQuarter));
  const auto endTicks = static_cast<long long>(std::llround(timeMap.timeToQN(length) * ticksPerQuarter));
  char line[64];
  std::snprintf(line, sizeof line, "E %lld %02x %02x %02x", std::max(0LL, endTicks - eventTicks), kEndOfSource[0],
                kEndOfSource[1], kEndOfSource[2]);
  lines.emplace_back(line);
}

// The "E" lines become the source's events, but for the last one when it
// marks the source's end; the other lines are kept.
void takeEventLines(MediaSource& source, const std::vector<std::string>& lines, const TimeMap& timeMap) {
  const double ticksPerQuarter = ticksPerQuarterOf(lines);
  std::vector<RecordedMidiEvent> events;
  double ticks = 0.0;
  for (const std::string& line : lines) {
    const std::vector<std::string> words = splitWords(line);
    if (isTimedLine(words)) ticks += chunkWordValue(words, 1, 0.0);
    if (!isEventLine(words) || words.size() < 5) continue;
    RecordedMidiEvent event{timeMap.qnToTime(ticks / ticksPerQuarter), {}};
    for (size_t i = 0; i < 3; ++i) event.bytes[i] = static_cast<unsigned char>(std::strtoul(words[2 + i].c_str(), nullptr, 16));
    events.push_back(event);
  }
  if (!events.empty() && std::equal(kEndOfSource, kEndOfSource + 3, events.back().bytes)) events.pop_back();
  for (const RecordedMidiEvent& event : events) source.addMidiEvent(event);
}

std::vector<std::string> withoutEventLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (!isEventLine(splitWords(line))) kept.push_back(line);
  }
  return kept;
}

}  // namespace

namespace {

SourceDescription describeAnySource(PCM_source* source, const Take* take) {
  SourceDescription out;
  if (!source) {
    out.type = "EMPTY";
    return out;
  }
  out.type = typeOf(source);
  if (!isSimulatorSource(source)) {
    out.savedBySource = true;
    out.linesAsRead = savedSourceLines(source);
    out.length = source->GetLength();
    return out;
  }
  if (const std::vector<std::string>* kept = keptChunkLines(source)) out.lines = *kept;
  if (out.isSection()) {
    out.length = source->GetLength();
    PCM_source* parent = nullptr;
    if (const SectionSource* section = simulatorSectionSource(source)) {
      out.startOffset = section->startOffset();
      out.overlap = section->overlap();
      parent = section->parent();
    }
    out.parent = std::make_unique<SourceDescription>(describeAnySource(parent, take));
    return out;
  }
  out.length = source->GetLength();
  ChunkFileSource* fromChunk = chunkFileSource(source);
  if (const std::vector<std::string>* asRead = fromChunk ? fromChunk->linesAsReadWhileUnchanged() : nullptr) {
    out.linesAsRead = *asRead;
  }
  if (out.isMidi()) {
    if (!out.linesAsRead.empty()) return out;
    if (out.lines.empty()) out.lines = take ? defaultMidiLines(*take) : std::vector<std::string>{"HASDATA 1 960 QN"};
    const MediaSource* data = simulatorMediaSource(source);
    const TimeMap* timeMap = timeMapOf(take);
    if (data && timeMap) appendEventLines(data->midiEvents(), *timeMap, out.lines);
    if (timeMap) appendEndOfSource(out.length, *timeMap, out.lines);
  } else {
    const char* file = source->GetFileName();
    out.fileName = fromChunk ? fromChunk->writtenFileName() : file ? file : "";
    // Sources a test made without a file are "" alike: the last one written
    // gives the length that a copy of its chunk reads.
    if (Reaper* reaper = Reaper::active(); reaper && !fromChunk) reaper->standInFiles().remember(out.fileName, out.length);
  }
  return out;
}

}  // namespace

SourceDescription describeSource(PCM_source* source, const Take& take) { return describeAnySource(source, &take); }

// What REAPER's source writes of its block: every line between the first and
// the end.
void SourceBase::SaveState(ProjectStateContext* context) {
  if (!context) return;
  const std::string block = renderSourceBlock(describeAnySource(this, nullptr));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < block.size()) {
    const size_t end = block.find('\n', start);
    lines.push_back(block.substr(start, end - start));
    start = end == std::string::npos ? block.size() : end + 1;
  }
  for (size_t i = 1; i + 1 < lines.size(); ++i) context->AddLine("%s", lines[i].c_str());
}

bool describeSourceBlock(const ChunkNode& block, SourceDescription& out, std::string& error) {
  const std::vector<std::string> head = block.words();
  if (head.size() < 2 || head[0] != "SOURCE") {
    error = "a source block without type";
    return false;
  }
  out.type = head[1];
  out.lengthKnown = false;
  for (const ChunkNode& child : block.children) {
    const std::vector<std::string> words = child.words();
    const std::string key = words.empty() ? std::string() : words[0];
    if (out.isSection() && !child.block && (key == "LENGTH" || key == "STARTPOS" || key == "OVERLAP")) {
      const double value = chunkWordValue(words, 1, 0.0);
      if (key == "LENGTH") {
        out.length = value;
        out.lengthKnown = true;
      } else if (key == "STARTPOS") {
        out.startOffset = value;
      } else {
        out.overlap = value;
      }
    } else if (out.isSection() && child.block && key == "SOURCE" && !out.parent) {
      out.parent = std::make_unique<SourceDescription>();
      if (!describeSourceBlock(child, *out.parent, error)) return false;
    } else if (!out.isSection() && !out.isMidi() && !child.block && key == "FILE") {
      out.fileName = words.size() > 1 ? words[1] : "";
      if (words.size() > 2) out.fileLineRest.assign(words.begin() + 2, words.end());
    } else {
      std::string text = renderChunkNode(child);
      text.pop_back();
      out.lines.push_back(std::move(text));
    }
  }
  if (out.isSection() && !out.parent) {
    error = "a section source without the source it plays";
    return false;
  }
  if (!out.isSection()) {
    for (const ChunkNode& child : block.children) {
      std::string text = renderChunkNode(child);
      text.pop_back();
      out.linesAsRead.push_back(std::move(text));
    }
  }
  return true;
}

std::string renderSourceBlock(const SourceDescription& source) {
  std::string out = "<SOURCE " + source.type + "\n";
  if (source.savedBySource) {
    for (const std::string& line : source.linesAsRead) out += line + "\n";
    return out + ">\n";
  }
  if (source.isSection()) {
    out += "LENGTH " + chunkNumber(source.length) + "\n";
    out += "STARTPOS " + chunkNumber(source.startOffset) + "\n";
    out += "OVERLAP " + chunkNumber(source.overlap) + "\n";
    for (const std::string& line : source.lines) out += line + "\n";
    if (source.parent) out += renderSourceBlock(*source.parent);
    return out + ">\n";
  }
  if (source.isEmpty()) return out + ">\n";
  if (!source.linesAsRead.empty()) {
    for (const std::string& line : source.linesAsRead) out += line + "\n";
    return out + ">\n";
  }
  if (!source.isMidi()) {
    out += "FILE " + (source.fileName.empty() ? "\"\"" : quoteWord(source.fileName));
    for (const std::string& word : source.fileLineRest) out += " " + quoteWord(word);
    out += "\n";
  }
  for (const std::string& line : source.lines) out += line + "\n";
  return out + ">\n";
}

namespace {

// REAPER looks for a media file named relatively in the project's
// folder.
std::string mediaPath(const std::string& fileName) {
  Reaper* reaper = Reaper::active();
  std::string separated = fileName;
  std::replace(separated.begin(), separated.end(), '\\', '/');
  const std::filesystem::path written = os::pathFromUtf8(separated);
  if (!reaper || fileName.empty() || written.is_absolute()) return fileName;
  const std::filesystem::path inProject = os::pathFromUtf8(reaper->folders().projectFolder()) / written;
  std::error_code ignored;
  return std::filesystem::is_regular_file(inProject, ignored) ? os::utf8FromPath(inProject) : fileName;
}

std::optional<double> standInLength(const std::string& fileName) {
  Reaper* reaper = Reaper::active();
  return reaper ? reaper->standInFiles().length(fileName) : std::nullopt;
}

// REAPER opens a project whose media it cannot find or read, with those
// sources offline; the simulator reads WAV files only, and says so.
void reportOffline(const std::string& written, const std::string& path) {
  Reaper* reaper = Reaper::active();
  if (!reaper) return;
  std::error_code ignored;
  const bool exists = std::filesystem::is_regular_file(os::pathFromUtf8(path), ignored);
  reaper->appendConsole("Media offline: \"" + written + "\" " +
                        (exists ? "is not a WAV file, the only audio the simulator reads" : "is not found") + "\n");
}

// The file source types REAPER reads itself; the simulator plays WAV files
// only, and takes the others offline (reportOffline).
bool isFileSourceTypeReaperReads(const std::string& type) {
  static const char* const kTypes[] = {"WAVE", "MP3", "FLAC", "VORBIS", "OPUS", "WAVPACK"};
  return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* known) { return type == known; });
}

void reportUnknownSourceType(const std::string& type) {
  if (Reaper* reaper = Reaper::active()) reaper->appendConsole("Media offline: no source type \"" + type + "\"\n");
}

}  // namespace

PCM_source* buildSource(const SourceDescription& source, const TimeMap& timeMap) {
  if (source.isEmpty()) return nullptr;
  if (source.isSection()) {
    PCM_source* parent = source.parent ? buildSource(*source.parent, timeMap) : nullptr;
    return new ChunkSectionSource(parent, source.startOffset, source.length, source.overlap, source.lines);
  }
  if (source.isMidi()) {
    const double length =
        source.lengthKnown ? source.length : timeMap.qnToTime(midiEventsQuarterNotes(source.lines));
    auto* midi = new ChunkFileSource(source.type, length, source.fileName, 0, 48000.0, withoutEventLines(source.lines));
    takeEventLines(*midi, source.lines, timeMap);
    midi->keepAsRead(source.linesAsRead, source.fileName);
    return midi;
  }
  if (!isFileSourceTypeReaperReads(source.type)) {
    // REAPER keeps a block of a type no reader of its own knows (a plug-in's
    // source, say) as it came, and plays nothing from it.
    auto* unknown = new ChunkFileSource(source.type, source.lengthKnown ? source.length : 0.0, source.fileName, 0,
                                        48000.0, source.lines);
    unknown->keepAsRead(source.linesAsRead, source.fileName);
    unknown->setOffline();
    reportUnknownSourceType(source.type);
    return unknown;
  }
  const std::string fileName = mediaPath(source.fileName);
  double length = source.length;
  int channels = 2;
  double sampleRate = 48000.0;
  std::optional<double> standIn;
  const std::optional<WaveInfo> wave = readWaveInfo(fileName);
  if (wave) {
    channels = wave->channels;
    sampleRate = wave->sampleRate;
    if (!source.lengthKnown) length = wave->seconds();
  } else if (!source.lengthKnown) {
    standIn = standInLength(fileName);
    length = standIn.value_or(0.0);
  }
  auto* built = new ChunkFileSource(source.type, length, fileName, channels, sampleRate, source.lines);
  built->keepAsRead(source.linesAsRead, source.fileName);
  if (!wave && !standIn && !source.lengthKnown && !source.fileName.empty()) {
    built->setOffline();
    reportOffline(source.fileName, fileName);
  }
  return built;
}

}  // namespace sim
