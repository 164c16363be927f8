#pragma once

#include <string_view>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

class ApiTable;
class Reaper;

// Puts the simulator's item, take, source, envelope, selection and play-state
// functions into the table.
void installItemFunctions(ApiTable& table);

// ValidatePtr2 for the item model's types ("MediaItem*", "MediaItem_Take*",
// "TrackEnvelope*" of takes, "PCM_source*" of takes): whether the pointer is
// live in the project (null: the current one). False for other types.
bool validatesInItemModel(Reaper& reaper, ReaProject* project, void* pointer, std::string_view type);

}  // namespace sim
