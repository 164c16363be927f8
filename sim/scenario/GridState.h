// The state a Gridlark instance saves (the JSON inside its chunk), as the
// checks read its grid and its view.
#pragma once

#include <picojson.h>
#include <string>

namespace sim {

struct ScenarioContext;

// The instance's saved state; an error when it saves none.
picojson::value gridStateOf(ScenarioContext& context, const std::string& name);
// A number of the object; -1 when it has none.
int intOf(const picojson::value& object, const char* key);
// A flag of the object; fallback when it has none.
bool boolOf(const picojson::value& object, const char* key, bool fallback);
// A text of the object; empty when it has none.
std::string textOf(const picojson::value& object, const char* key);

}  // namespace sim
