// A take's stretch markers as its item chunk holds them: the "SM" line lists
// the markers, "+" between them, each a position in the item and a position
// in the take's source, in seconds (and further values newer REAPER versions
// write). The source positions count from the start of the take's source, so
// a take whose source is wrapped into a section, or whose section starts
// elsewhere, needs them moved to keep its sound.
#pragma once

#include <string>
#include <string_view>

#include "framework/Chunk.h"

namespace gridlark {

// The line (or the "+" line that continues one) with every source position
// moved by `delta`; every other word stays as it stands.
std::string moveStretchMarkerSources(std::string_view line, double delta);

// The same for the stretch marker lines of the item chunk's active take.
void moveActiveTakeStretchMarkerSources(vessaloft::Chunk& chunk, double delta);

}  // namespace gridlark
