// Reading controller template files: one JSON object per file.
//
// Errors are exceptions with short texts: "parsing error" for a file that
// cannot be opened or is no JSON, "wrong type" for a value of the wrong JSON
// type or an absent required key, a missing-key error for an absent key of a
// "modifiers" or "reaper" entry. Any error rejects the whole file.
#pragma once

#include <picojson.h>

#include <string>
#include <vector>

#include "midi/ControllerTemplate.h"

namespace gridlark {

// Fills a default-initialised template from the file; `id` names it.
void readControllerTemplate(ControllerTemplate& controllerTemplate, const std::string& path, const std::string& id);
// The same from JSON text, for templates that do not come from a file.
void readControllerTemplateText(ControllerTemplate& controllerTemplate, const std::string& text,
                                const std::string& id);
// Appends the {"index", "midiKey"} entries of "scenes" or "groups".
void readIndexedMidiKeys(ControllerTemplate& controllerTemplate, const picojson::value& list,
                         std::vector<IndexedTriggerEntry>& entries);

}  // namespace gridlark
