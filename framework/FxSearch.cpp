/*
 * Locates an FX by narrowing from projects to tracks to chains, stopping at the first match. A
 * track's state chunk is read as text and the blocks of a chain are counted to derive the FX
 * index. The library name comes from a VST block's first line, and REAPER is then asked for the
 * live Instance ID parameter at the counted index, so the count has to agree with REAPER's own
 * numbering. An empty FxLocation means not found at each level, also when a needed API function is
 * not bound.
 */
#include "framework/FxSearch.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <regex>

#include "framework/BufferedText.h"
#include "platform/reaper/ReaperApi.h"

namespace vessaloft {

namespace {

// Track chunks carry every item of the track: long ones are read with larger
// buffers, so that the FX are found whatever the chunk's size.
constexpr int kFirstTrackChunkBufferSize = 1000000;
// A parameter value is the ID divided by this scale: 0.00042 stands for ID 42.
constexpr double kInstanceIdScale = 100000.0;

// Blocks inside a chain that belong to the FX entry before them rather than
// being FX entries of their own: automation envelopes of its parameters and
// of its program.
bool belongsToPreviousFx(const std::optional<std::string>& tag) {
  return tag && (*tag == "PARMENV" || *tag == "PROGRAMENV");
}

const std::regex& vstLinePattern() {
  static const std::regex pattern("<VST \".*?\" ([^.]*).*", std::regex::ECMAScript);
  return pattern;
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // toupper is undefined for negative values, which bytes beyond ASCII would be where char is
    // signed.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool hasInstanceId(MediaTrack* track, int fxIndex, bool inputChain, const FxQuery& query) {
  if (query.instanceId == -1) {
    return true;
  }
  if (!TrackFX_GetParam) {
    return false;
  }
  const double value =
      TrackFX_GetParam(track, reaperFxIndex(fxIndex, inputChain), query.instanceIdParamIndex, nullptr, nullptr);
  return instanceIdFromNormalized(value) == query.instanceId;
}

Chunk readTrackChunk(MediaTrack* track) {
  if (!GetTrackStateChunk) {
    return Chunk(std::make_shared<std::string>());
  }
  return Chunk(std::make_shared<std::string>(getWholeTextWithGrowingBuffer(
      kFirstTrackChunkBufferSize,
      [track](char* buffer, int size) { return GetTrackStateChunk(track, buffer, size, true); })));
}

}  // namespace

int instanceIdFromNormalized(double normalized) {
  // Rounds instead of truncating, because a product a hair below 42 would otherwise become 41.
  return static_cast<int>(std::lround(normalized * kInstanceIdScale));
}

std::string vstFileNameOf(const std::string& firstLine) {
  std::string line = firstLine;
  // The dot in the pattern does not match a carriage return, so a line from CRLF text would fail
  // the whole match.
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  std::smatch match;
  if (!std::regex_match(line, match, vstLinePattern())) {
    return {};
  }
  return match[1].str();
}

FxLocation findFxInChain(const Chunk& trackChunk, MediaTrack* track, bool inputChain, const FxQuery& query) {
  const std::optional<ChunkRegion> chain =
      trackChunk.getWholeRegion().findChildByTag(0, inputChain ? "FXCHAIN_REC" : "FXCHAIN");
  if (!chain) {
    return {};
  }
  int fxIndex = -1;
  // Search positions are relative to the chain's start, hence the subtraction; resuming at a
  // block's end steps over whatever is nested in it.
  for (std::optional<ChunkRegion> block = chain->findFirstChildFrom(1); block;
       block = chain->findFirstChildFrom(block->getEndPos() - chain->getStartPos())) {
    const std::optional<std::string> tag = block->getTagName();
    if (belongsToPreviousFx(tag)) {
      continue;
    }
    // Blocks of other plug-in types count too, to keep step with REAPER's numbering: JS, VST,
    // PARMENV, VST gives 0, 1, none, 2.
    ++fxIndex;
    if (tag != "VST") {
      continue;
    }
    const std::string fileName = vstFileNameOf(std::string(block->getFirstLine().getContent()));
    if (sameNameIgnoringCase(fileName, query.pluginName) && hasInstanceId(track, fxIndex, inputChain, query)) {
      return FxLocation(track, fxIndex, inputChain);
    }
  }
  return {};
}

FxLocation findFxOnTrack(MediaTrack* track, const FxQuery& query) {
  if (!track) {
    return {};
  }
  // Both chains sit in the same chunk, so one read serves both searches.
  const Chunk chunk = readTrackChunk(track);
  FxLocation found = findFxInChain(chunk, track, false, query);
  if (found.isEmpty()) {
    found = findFxInChain(chunk, track, true, query);
  }
  return found;
}

FxLocation findFxInProject(ReaProject* project, const FxQuery& query) {
  if (!project || !CountTracks || !GetTrack) {
    return {};
  }
  const int count = CountTracks(project);
  for (int i = 0; i < count; ++i) {
    FxLocation found = findFxOnTrack(GetTrack(project, i), query);
    if (!found.isEmpty()) {
      return found;
    }
  }
  return {};
}

FxLocation locateFx(const FxQuery& query) {
  if (!EnumProjects) {
    return {};
  }
  ReaProject* current = EnumProjects(-1, nullptr, 0);
  FxLocation found = findFxInProject(current, query);
  if (!found.isEmpty()) {
    return found;
  }
  for (int i = 0;; ++i) {
    ReaProject* project = EnumProjects(i, nullptr, 0);
    if (!project) {
      return {};
    }
    // The current project was searched before the loop and turns up again in the enumeration.
    if (project == current) {
      continue;
    }
    found = findFxInProject(project, query);
    if (!found.isEmpty()) {
      return found;
    }
  }
}

}  // namespace vessaloft
