// The right-click menus of the scene and group main buttons.
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "platform/reaper/ReaperApi.h"
#include "ui/MainButtons.h"
#include "ui/ViewModels.h"

namespace gridlark {

// Builds the scene button's menu, or no items when the button has no scene. Enabled states are
// settled now, while the actions run later and look the scene up again through the shared model.
std::vector<ContextMenuItem> SceneMainButton::buildContextMenu() {
  Scene* scene = model->scene;
  if (!scene) return {};
  // The shared pointer keeps the model alive inside the actions even if the button lets go of it
  // while the menu is open.
  const std::shared_ptr<SceneModel> shown = model;
  Gridlark* plug = owner;
  // Wraps an action so that it gets the scene the model holds when the entry is chosen, and does
  // nothing if that has become null.
  auto onScene = [shown](std::function<void(Scene*)> act) {
    return [shown, act = std::move(act)] {
      if (shown->scene) act(shown->scene);
    };
  };
  std::vector<ContextMenuItem> items;
  items.push_back(makeClearMidiTriggerItem(owner, [shown]() -> MidiLearnable* { return shown->scene; }));
  items.push_back(makeActionItem("Build from playing clips", !scene->hasFilledSlot(),
                                 onScene([plug](Scene* s) { plug->buildSceneFromPlayingClips(s); })));
  items.push_back(
      makeActionItem("Insert 1 above", true, onScene([plug](Scene* s) { plug->insertScene(s->getIndex()); })));
  // The index is read on choosing: for a scene at index 2 this passes 3, while the entry above
  // passes 2.
  items.push_back(
      makeActionItem("Insert 1 below", true, onScene([plug](Scene* s) { plug->insertScene(s->getIndex() + 1); })));
  // Greyed for a single scene, so this entry leaves at least one.
  items.push_back(makeActionItem("Delete scene", owner->getSceneCount() > 1,
                                 onScene([plug](Scene* s) { plug->deleteScene(s->getIndex()); })));
  items.push_back(makeActionItem("Copy", true, onScene([plug](Scene* s) { plug->copyCellToClipboard(s); })));
  items.push_back(makeActionItem("Cut", true, onScene([plug](Scene* s) { plug->cutCellToClipboard(s); })));
  // Paste needs a scene in the clipboard; a copied slot or group leaves it greyed.
  items.push_back(makeActionItem("Paste", isCellOfKind(owner->getClipboardCell(), Cell::kScene),
                                 onScene([plug](Scene* s) { plug->pasteCell(s); })));
  return items;
}

// Builds the group button's menu in the same way. The scene group gets the trigger entry alone,
// since the rest is for ordinary group columns.
std::vector<ContextMenuItem> GroupMainButton::buildContextMenu() {
  Group* group = model->group;
  if (!group) return {};
  const std::shared_ptr<GroupModel> shown = model;
  Gridlark* plug = owner;
  std::vector<ContextMenuItem> items;
  // Made before the branch because both menus hold it: alone for the scene group, second in the
  // list for others.
  ContextMenuItem clearTrigger = makeClearMidiTriggerItem(owner, [shown]() -> MidiLearnable* { return shown->group; });
  if (group->isSceneGroup()) return {clearTrigger};

  auto onGroup = [shown](std::function<void(Group*)> act) {
    return [shown, act = std::move(act)] {
      // The model may hold another group by now, so the scene group is ruled out again; entries
      // such as delete must not reach it.
      if (shown->group && !shown->group->isSceneGroup()) act(shown->group);
    };
  };
  const bool hasTrack = group->getTrack() != nullptr;
  // Binding a track is undone like any other edit of the grid from this menu.
  items.push_back(makeActionItem("Use selected track as group track",
                                 GetSelectedTrack(owner->getProject(), 0) != nullptr, onGroup([plug](Group* g) {
                                   plug->runWithUndo("Use selected track for group",
                                                     [plug, g] { plug->useSelectedTrackForGroupAndUpdateParam(g); });
                                 })));
  items.push_back(clearTrigger);
  items.push_back(makeActionItem("Clear group track", hasTrack, onGroup([plug](Group* g) {
                                   plug->runWithUndo("Clear group track", [plug, g] { plug->clearGroupTrack(g); });
                                 })));
  items.push_back(makeActionItem("Show track FX...", hasTrack, onGroup([](Group* g) { g->showTrackFx(); })));
  items.push_back(
      makeActionItem("Insert 1 left", true, onGroup([plug](Group* g) { plug->insertGroup(g->getIndex()); })));
  items.push_back(
      makeActionItem("Insert 1 right", true, onGroup([plug](Group* g) { plug->insertGroup(g->getIndex() + 1); })));
  items.push_back(makeActionItem("Delete group", owner->getGroupCount() > 1,
                                 onGroup([plug](Group* g) { plug->deleteGroup(g->getIndex()); })));
  items.push_back(makeActionItem("Rename...", true, [this] { openRenameEntry(); }));
  items.push_back(makeActionItem("Copy", true, onGroup([plug](Group* g) { plug->copyCellToClipboard(g); })));
  items.push_back(makeActionItem("Cut", true, onGroup([plug](Group* g) { plug->cutCellToClipboard(g); })));
  items.push_back(makeActionItem("Paste", isCellOfKind(owner->getClipboardCell(), Cell::kGroup),
                                 onGroup([plug](Group* g) { plug->pasteCell(g); })));
  return items;
}

}  // namespace gridlark
