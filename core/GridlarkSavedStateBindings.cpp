// Finding the tracks of a loaded state's groups again by their GUIDs.
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Guids.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

void Gridlark::setGroupTrackByGuid(Group* group, const GUID& guid) {
  if (!group || isNullGuid(&guid)) return;
  ReaProject* project = getProject();
  const int count = CountTracks(project);
  for (int index = 0; index < count; ++index) {
    MediaTrack* track = GetTrack(project, index);
    if (track && guidsEqual(GetTrackGUID(track), &guid)) {
      group->setTrack(track);
      return;
    }
  }
}

}  // namespace gridlark
