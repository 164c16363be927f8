// Launching rows and columns: scenes, groups, the selected cell, the toggles
// of the simple controls, and the parameter-setting variants that let the
// host record every action.
#include <algorithm>
#include <vector>

#include "core/CellParameterBlock.h"
#include "core/GlobalParameters.h"
#include "core/Gridlark.h"
#include "core/Group.h"
#include "core/Scene.h"
#include "core/Slot.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// A clip waiting to start or in its anacrusis counts as playing, so a toggle can call it off.
// ALMOST_STOPPING does not count: toggling a filled slot that is about to stop launches it again.
bool isPlayingState(SlotState state) {
  return state == SlotState::ALMOST_PLAYING || state == SlotState::PLAYING_ANACRUSIS || state == SlotState::PLAYING;
}

// The action that fits the selected cell's kind; a page cell gets `onPage`.
template <class OnSlot, class OnScene, class OnGroup, class OnPage>
void actOnSelectedCell(const Gridlark& plug, OnSlot onSlot, OnScene onScene, OnGroup onGroup, OnPage onPage) {
  const Cell* cell = plug.getSelectedCell();
  // No selected cell gives -1, which lands in the default branch, so `onPage` also runs when
  // nothing is selected.
  switch (cell ? cell->getType() : -1) {
    case Cell::kSlot:
      onSlot(plug.getSelectedSlot());
      break;
    case Cell::kScene:
      onScene(plug.getSelectedScene());
      break;
    case Cell::kGroup:
      onGroup(plug.getSelectedGroup());
      break;
    default:
      onPage();
      break;
  }
}

}  // namespace

// With the transport running, the row's filled slots are triggered at once. Otherwise a posted
// task places their items and then starts the transport. A row without filled slots launches
// nothing and leaves the other scenes alone.
void Gridlark::triggerScene(Scene* scene) {
  if (!scene || midiOverdubActive) return;
  // Untriggering the other scenes below takes this lock again on the same thread, so it has to be
  // one that a thread can enter twice.
  PluginLockGuard guard(GetLock());
  if (scene->hasFilledSlot()) {
    // Marked before the others are untriggered: each of those calls ends in
    // updateSelectedSceneParam, which would report this scene as off if it is the selected one.
    scene->markTriggered();
    if (isDefaultExclusive()) {
      for (Scene* other : scenes) {
        if (other != scene) untriggerSceneAndUpdateParam(other);
      }
    }
    const int row = scene->getIndex();
    if (isTransportRunning()) {
      // Raised only around this loop. An early return between the two assignments would leave it
      // set.
      sceneTriggerInProgress = true;
      for (int column = 0; column < getGroupCount(); ++column) {
        // Only filled slots: an empty one would be left with its Trigger on.
        Slot* slot = getSlot(row, column);
        if (slot && slot->isFilled()) triggerSlotAndUpdateParam(slot);
      }
      sceneTriggerInProgress = false;
      if (isGuiWindowOpen()) redrawSceneNow(scene);
      sendSceneFeedback(scene);
    } else {
      // The task takes the lock itself, since the guard above may be gone by the time it runs.
      postTransportStartTask([this, scene] {
        PluginLockGuard lock(GetLock());
        // The scene may have been removed since the task was posted. The pointer is only compared
        // here, and not followed until it is found in the list.
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) return;
        const double start = prepareTransportStartPosition();
        resumeTriggeredSlots(start, nullptr);
        // The row is read again from the scene, which may have moved since the request.
        for (int column = 0; column < getGroupCount(); ++column) {
          Slot* slot = getSlot(scene->getIndex(), column);
          if (slot && slot->isFilled()) startSlotItem(slot, start, quantisedStartTime(slot, start), false);
        }
        // Last, so that the items are in place when the transport begins to play.
        CSurf_OnPlay();
      });
    }
  }
  // Reached for an empty row too: an unmarked scene that is selected gets its trigger parameter
  // set back to 0, although the host had just switched it on.
  updateSelectedSceneParam();
}

// Unlike triggerScene, this walks empty slots too, so a Trigger parameter left on in one of them
// is also switched off.
void Gridlark::untriggerScene(Scene* scene) {
  if (!scene || midiOverdubActive) return;
  PluginLockGuard guard(GetLock());
  scene->markUntriggered();
  sendSceneFeedback(scene);
  for (int column = 0; column < getGroupCount(); ++column) {
    Slot* slot = getSlot(scene->getIndex(), column);
    if (!slot) continue;
    setSlotTriggerParam(slot, false);
    untriggerSlot(slot);
  }
  if (isGuiWindowOpen()) redrawSceneNow(scene);
  updateSelectedSceneParam();
}

void Gridlark::untriggerGroup(Group* group) {
  if (!group || midiOverdubActive) return;
  PluginLockGuard guard(GetLock());
  // The scene group stands for the scenes themselves, so stopping it stops each scene and its row.
  // For another group only the slots of its column are stopped.
  if (group->isSceneGroup()) {
    untriggerAllScenes();
  } else {
    for (int row = 0; row < getSceneCount(); ++row) {
      Slot* slot = getSlot(row, group->getIndex());
      if (!slot) continue;
      setSlotTriggerParam(slot, false);
      untriggerSlot(slot);
    }
  }
  refreshGui();
}

void Gridlark::untriggerAllScenes() {
  for (int row = 0; row < getSceneCount(); ++row) untriggerSceneAndUpdateParam(getScene(row));
}

// A group and a page cannot be triggered: the switch goes back off.
void Gridlark::triggerSelectedCell() {
  const auto switchOff = [this] { setParamAndInformHost(GlobalParam::TriggerSelectedCellAdvanced, 0.0); };
  actOnSelectedCell(
      *this, [this](Slot* slot) { triggerSlot(slot, false); }, [this](Scene* scene) { triggerScene(scene); },
      [this, switchOff](Group* group) {
        untriggerGroup(group);
        switchOff();
      },
      switchOff);
}

// A scene reports its new state through updateSelectedSceneParam. A group has no such step, so the
// parameter is set to 0 here.
void Gridlark::untriggerSelectedCell() {
  actOnSelectedCell(
      *this, [this](Slot* slot) { untriggerSlot(slot); }, [this](Scene* scene) { untriggerScene(scene); },
      [this](Group* group) {
        untriggerGroup(group);
        setParamAndInformHost(GlobalParam::TriggerSelectedCellAdvanced, 0.0);
      },
      [] {});
}

// True only when untriggerSlot reports that it ended a recording. A call that arrives while one is
// still under way returns false and does nothing, which breaks the loop if a parameter change
// leads back here.
bool Gridlark::untriggerSelectedSlot() {
  if (untriggeringSelectedSlot) return false;
  Slot* slot = getSelectedSlot();
  if (!slot) return false;
  untriggeringSelectedSlot = true;
  const bool endedRecording = untriggerSlot(slot);
  untriggeringSelectedSlot = false;
  return endedRecording;
}

void Gridlark::untriggerSelectedSlotIfRecording() {
  Slot* slot = getSelectedSlot();
  if (slot && slot->isRecordingStarted()) untriggerSelectedSlot();
}

// A group can only be stopped, so each toggle of it untriggers. A page, or no selection, does
// nothing.
void Gridlark::toggleSelectedCell() {
  actOnSelectedCell(
      *this, [this](Slot* slot) { toggleSlot(slot); }, [this](Scene* scene) { toggleScene(scene); },
      [this](Group* group) { untriggerGroup(group); }, [] {});
}

void Gridlark::toggleScene(Scene* scene) {
  if (!scene) return;
  // With exclusive scenes a triggered scene is launched again, not stopped.
  if (!scene->isTriggered() || isDefaultExclusive()) {
    triggerSceneAndUpdateParam(scene);
  } else {
    untriggerSceneAndUpdateParam(scene);
  }
}

// The order of the checks matters: a started recording is ended first, whether or not the slot is
// filled by then. Only after that does an empty slot mean a request to record, with the null track
// leaving the choice of track to recordSlot.
void Gridlark::toggleSlot(Slot* slot) {
  if (!slot) return;
  if (slot->isRecordingStarted()) {
    untriggerSlotAndUpdateParam(slot);
  } else if (!slot->isFilled()) {
    recordSlot(slot, nullptr);
  } else if (isPlayingState(slot->computeState()) &&
             (getTriggerAction() == TriggerActionChoice::RecordPlayStop ||
              !isGroupActuallyExclusive(slot->getGroup()))) {
    untriggerSlotAndUpdateParam(slot);
  } else {
    // In an exclusive group a playing slot is retriggered rather than stopped.
    triggerSlotAndUpdateParam(slot);
  }
}

// The playing clips are gathered first and copied afterwards, so a fresh copy is never taken for a
// playing clip. With three columns and two clips playing in the first only, the upper one goes to
// column 0, the other fills column 1, and column 2 is cleared.
void Gridlark::buildSceneFromPlayingClips(Scene* target) {
  if (!target) return;
  runWithUndo("Build scene from playing clips", [this, target] {
    int size = 0;
    const void* trim = get_config_var("trimmidionsplit", &size);
    // The pointer is untyped, so its size is checked before it is read as an int. If the setting
    // is missing or has another size, the copies are not pooled.
    const bool pooled = trim && size == static_cast<int>(sizeof(int)) && (*static_cast<const int*>(trim) & 2) != 0;
    std::vector<Slot*> playingOfColumn(getGroupCount(), nullptr);
    std::vector<Slot*> extras;
    for (int row = 0; row < getSceneCount(); ++row) {
      for (int column = 0; column < getGroupCount(); ++column) {
        Slot* slot = getSlot(row, column);
        // A take in progress is no clip yet: a copy would hold part of it,
        // played by a source that lives only as long as the recording.
        if (!slot || slot->isRecording()) continue;
        const SlotState state = slot->computeState();
        // A clip about to stop still counts, while one only about to start does not.
        if (state != SlotState::PLAYING && state != SlotState::ALMOST_STOPPING) continue;
        if (!playingOfColumn[column]) {
          playingOfColumn[column] = slot;
        } else {
          extras.push_back(slot);
        }
      }
    }
    size_t nextExtra = 0;
    for (int column = 0; column < getGroupCount(); ++column) {
      Slot* destination = getSlot(target->getIndex(), column);
      if (!destination) continue;
      if (playingOfColumn[column]) {
        copySlotContent(playingOfColumn[column], destination, pooled);
      } else if (nextExtra < extras.size()) {
        // Extras fill the free columns from left to right. Those left over when the columns run
        // out are not copied.
        copySlotContent(extras[nextExtra++], destination, pooled);
      } else {
        clearSlot(destination);
      }
    }
  });
}

void Gridlark::triggerSlotAndUpdateParam(Slot* slot) {
  if (!slot) return;
  setSlotTriggerParam(slot, true);
  triggerSlot(slot, false);
}

bool Gridlark::untriggerSlotAndUpdateParam(Slot* slot) {
  if (!slot) return false;
  setSlotTriggerParam(slot, false);
  return untriggerSlot(slot);
}

void Gridlark::triggerSceneAndUpdateParam(Scene* scene) {
  if (!scene) return;
  setSceneTriggerParam(scene, true);
  triggerScene(scene);
}

void Gridlark::untriggerSceneAndUpdateParam(Scene* scene) {
  if (!scene) return;
  setSceneTriggerParam(scene, false);
  untriggerScene(scene);
}

void Gridlark::untriggerGroupAndUpdateParam(Group* group) {
  if (!group) return;
  if (group->isSceneGroup()) {
    // untriggerSceneGroup sets the scene group's own parameter, which does not lie at a group base
    // plus offset, and then untriggers it.
    untriggerSceneGroup();
    return;
  }
  setParamAndInformHost(getGroupParamBase(group) + GroupParam::Untrigger, 1.0);
  untriggerGroup(group);
}

void Gridlark::untriggerSceneGroup() {
  setParamAndInformHost(GlobalParam::SceneGroupUntrigger, 1.0);
  untriggerGroup(sceneGroup);
}

void Gridlark::updateSelectedSceneParam() {
  // Without a selected scene the parameter is left as it is, as it then speaks for another kind of
  // cell.
  if (Scene* scene = getSelectedScene()) {
    setParamAndInformHost(GlobalParam::TriggerSelectedCellAdvanced, scene->isTriggered() ? 1.0 : 0.0);
  }
}

void Gridlark::setSlotTriggerParam(Slot* slot, bool on) {
  const int base = getSlotParamBase(slot);
  // A negative base means there is no parameter to set. The callers still trigger or untrigger the
  // slot.
  if (base >= 0) setParamAndInformHost(base + SlotParam::Trigger, on ? 1.0 : 0.0);
}

void Gridlark::setSceneTriggerParam(Scene* scene, bool on) {
  const int base = getSceneParamBase(scene);
  if (base >= 0) setParamAndInformHost(base + SceneParam::Trigger, on ? 1.0 : 0.0);
}

}  // namespace gridlark
