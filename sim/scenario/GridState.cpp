/*
 * Takes the JSON out of an instance's chunk and reads single fields from it, answering a missing
 * field or one of another type with a fallback instead of an error.
 */
#include "sim/scenario/GridState.h"

#include "sim/host/Plugin.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"
#include "sim/scenario/SlotReader.h"

namespace sim {

picojson::value gridStateOf(ScenarioContext& c, const std::string& name) {
  const std::string json = findStateJson(c.session.plugin(name).getChunk(true));
  picojson::value state;
  // parse() returns its error text, so an empty result means success.
  if (json.empty() || !picojson::parse(state, json).empty() || !state.is<picojson::object>()) {
    throw ScenarioError("\"" + name + "\" saves no grid state");
  }
  return state;
}

int intOf(const picojson::value& object, const char* key) {
  const picojson::value& value = object.get(key);
  // JSON numbers are doubles; a fraction is cut off, so 2.9 reads as 2.
  return value.is<double>() ? static_cast<int>(value.get<double>()) : -1;
}

bool boolOf(const picojson::value& object, const char* key, bool fallback) {
  const picojson::value& value = object.get(key);
  return value.is<bool>() ? value.get<bool>() : fallback;
}

std::string textOf(const picojson::value& object, const char* key) {
  const picojson::value& value = object.get(key);
  return value.is<std::string>() ? value.get<std::string>() : std::string();
}

}  // namespace sim
