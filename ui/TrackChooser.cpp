/*
 * Builds a popup of the project's tracks, shows it, and turns the chosen index back into a track.
 * The position of each group of entries is noted while the menu is filled, and the result is
 * decoded from those positions, so entries and decoding must change together.
 */
#include "ui/TrackChooser.h"

#include "core/TrackHelpers.h"
#include "kit/IGraphics.h"
#include "kit/IPopupMenu.h"

namespace gridlark {

namespace {

constexpr int kSpacesPerFolderLevel = 4;

// Always appended after the last track: an index out of range means
// something else to REAPER.
MediaTrack* appendNewTrack(ReaProject* project) {
  // Track indices start at 0, so the old count is also the index of the new track, which is
  // fetched by it below.
  const int count = CountTracks(project);
  InsertTrackAtIndex(count, true);
  TrackList_AdjustWindows(false);
  return GetTrack(project, count);
}

}  // namespace

std::string trackChooserEntry(MediaTrack* track, int folderLevel) {
  // A negative level is treated as 0, as a negative width cast to size_t would become huge.
  const int indentation = kSpacesPerFolderLevel * (folderLevel > 0 ? folderLevel : 0);
  return std::to_string(getTrackNumber(track)) + ". " + std::string(static_cast<size_t>(indentation), ' ') + " " +
         getTrackDisplayName(track);
}

MediaTrack* showTrackChooserMenu(ReaProject* project, IGraphics* graphics, const IRect& rect, bool withNoneEntry) {
  // Folds the dismissed menu and the "-" entry into one null; callers that must tell them apart
  // use chooseTrack.
  return chooseTrack(project, graphics, rect, withNoneEntry).value_or(nullptr);
}

std::optional<MediaTrack*> chooseTrack(ReaProject* project, IGraphics* graphics, const IRect& rect,
                                       bool withNoneEntry) {
  if (!graphics) return std::nullopt;
  IPopupMenu menu;
  if (withNoneEntry) menu.AddItem("-");
  const int newTrackIndex = menu.GetNItems();
  menu.AddItem("New track");
  menu.AddSeparator();
  // Taken from the menu after the separator, so the offset is right with or without the "-" entry.
  const int firstTrackIndex = menu.GetNItems();
  const int trackCount = CountTracks(project);
  int folderLevel = 0;
  for (int i = 0; i < trackCount; ++i) {
    MediaTrack* track = GetTrack(project, i);
    menu.AddItem(trackChooserEntry(track, folderLevel).c_str());
    // I_FOLDERDEPTH tells how the level changes after this track, so it is added once the entry is
    // made. Depths 1, 0, -1 give levels 0, 1, 1, and the next track is back at 0.
    folderLevel += static_cast<int>(GetMediaTrackInfo_Value(track, "I_FOLDERDEPTH"));
  }
  IPopupMenu* chosenIn = graphics->CreateIPopupMenu(&menu, rect);
  if (!chosenIn) return std::nullopt;
  const int chosen = chosenIn->GetChosenItemIdx();
  if (chosen == newTrackIndex) return appendNewTrack(project);
  if (withNoneEntry && chosen == 0) return static_cast<MediaTrack*>(nullptr);
  // Catches an index that belongs to no track entry, such as the separator's.
  if (chosen < firstTrackIndex || chosen >= firstTrackIndex + trackCount) return std::nullopt;
  // The project may have changed while the menu was open.
  return GetTrack(project, chosen - firstTrackIndex);
}

}  // namespace gridlark
