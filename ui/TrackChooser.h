// The popup that picks a REAPER track: every track of the project indented by
// its folder level, an entry that makes a new track and, where no track is a
// valid answer, a "-" entry.
#pragma once

#include <optional>
#include <string>

#include "kit/IRect.h"
#include "platform/reaper/ReaperApi.h"

class IGraphics;

namespace gridlark {

// The chosen track; null for "-" and when the menu is dismissed.
MediaTrack* showTrackChooserMenu(ReaProject* project, IGraphics* graphics, const IRect& rect, bool withNoneEntry);

// The same, telling a dismissed menu (no value) from the "-" entry (null).
std::optional<MediaTrack*> chooseTrack(ReaProject* project, IGraphics* graphics, const IRect& rect,
                                       bool withNoneEntry);

// One track's entry: its number, ". ", four spaces per folder level, a space
// and its display name.
std::string trackChooserEntry(MediaTrack* track, int folderLevel);

}  // namespace gridlark
