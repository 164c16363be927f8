// Checks of a Gridlark instance's grid as REAPER sees it from outside: the
// rows, columns, scene and group names and group tracks that the instance's
// saved state describes.
#include <optional>

#include "sim/host/Plugin.h"
#include "sim/reaper/Guids.h"
#include "sim/reaper/Reaper.h"
#include "sim/reaper/Track.h"
#include "sim/scenario/GridState.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// The scene or group entry of the state with this index (from 0).
std::optional<picojson::value> entryAt(const picojson::value& state, const char* list, int index) {
  const picojson::value& entries = state.get(list);
  if (!entries.is<picojson::array>()) return std::nullopt;
  for (const picojson::value& entry : entries.get<picojson::array>()) {
    if (entry.is<picojson::object>() && intOf(entry, "index") == index) return entry;
  }
  return std::nullopt;
}

void compareText(std::string& problems, std::string& seen, const std::string& what, const std::string& expected,
                 const std::string& actual) {
  seen += (seen.empty() ? "" : ", ") + what + " \"" + actual + "\"";
  if (expected != actual) {
    problems += (problems.empty() ? "" : "; ") + what + " expected \"" + expected + "\", actual \"" + actual + "\"";
  }
}

void expectGrid(ScenarioContext& c) {
  const picojson::value state = gridStateOf(c, c.words.text("fx name"));
  std::string problems;
  std::string seen;
  if (c.words.done()) throw ScenarioError("expect grid NAME [rows R] [columns C]");
  while (!c.words.done()) {
    const std::string key = c.words.text("check");
    if (key != "rows" && key != "columns") throw ScenarioError("unknown grid check \"" + key + "\"");
    const int expected = c.words.integer(key.c_str());
    const int actual = intOf(state, key == "rows" ? "numRows" : "numColumns");
    compareText(problems, seen, key, std::to_string(expected), std::to_string(actual));
  }
  c.report(problems.empty(), c.line, problems.empty() ? "actual " + seen : problems);
}

// The track whose GUID the state names, "none" without one: by its name,
// or as "#N" (its place in the project, from 1) when `byPlace` is set or the
// track has no name.
std::string trackNamed(ScenarioContext& c, const std::string& guidText, bool byPlace) {
  if (guidText.empty()) return "none";
  const std::optional<GUID> guid = parseGuid(guidText);
  Reaper& reaper = c.session.reaper();
  for (ReaProject* project : reaper.projects()) {
    const auto& tracks = reaper.project(project)->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (!guid || !sameGuid(tracks[i]->guid, *guid)) continue;
      return byPlace || tracks[i]->name.empty() ? "#" + std::to_string(i + 1) : tracks[i]->name;
    }
  }
  return "a track that is gone";
}

void expectCell(ScenarioContext& c, const std::string& kind) {
  const std::string name = c.words.text("fx name");
  const int number = c.words.integer(kind == "scene" ? "row" : "column");
  if (number < 1) throw ScenarioError("rows and columns count from 1");
  const picojson::value state = gridStateOf(c, name);
  const std::optional<picojson::value> entry = entryAt(state, kind == "scene" ? "scenes" : "groups", number - 1);
  std::string problems;
  std::string seen;
  if (!entry) problems = "the instance has no " + kind + " " + std::to_string(number);
  while (!c.words.done()) {
    const std::string key = c.words.text("check");
    if (key == "name") {
      const std::string expected = c.words.text("name");
      if (entry) compareText(problems, seen, "name", expected, textOf(*entry, "name"));
    } else if (key == "track" && kind == "group") {
      // A scenario's track name, "none", or `number N` for the project's
      // N-th track (as for a track the plug-in made).
      const bool byPlace = c.words.accept("number");
      const std::string expected =
          byPlace ? "#" + std::to_string(c.words.integer("track number")) : c.words.text("track name");
      if (expected != "none" && !byPlace) c.session.track(expected);
      if (entry) compareText(problems, seen, "track", expected, trackNamed(c, textOf(*entry, "track"), byPlace));
    } else {
      throw ScenarioError("unknown " + kind + " check \"" + key + "\"");
    }
  }
  c.report(problems.empty(), c.line, problems.empty() ? "actual " + seen : problems);
}

}  // namespace

void addGridChecks(std::map<std::string, ScenarioVerb>& checks) {
  checks["grid"] = expectGrid;
  checks["scene"] = [](ScenarioContext& c) { expectCell(c, "scene"); };
  checks["group"] = [](ScenarioContext& c) { expectCell(c, "group"); };
}

}  // namespace sim
