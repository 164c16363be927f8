// The main plug-in: a clip launcher that lays REAPER items out in a grid of
// groups (columns, each bound to a track) and scenes (rows), and starts and
// stops them in time with REAPER's transport.
//
// The class is large by nature: every subsystem of the plug-in works on this
// one object. Its operations are declared below in sections by concern and
// defined in files of their own (GridlarkConstruction.cpp, GridlarkTasks.cpp,
// GridlarkLocalSettings.cpp, GridlarkUndo.cpp, GridlarkGrid.cpp,
// GridlarkParameters.cpp, ...).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/CellIdentity.h"
#include "core/CellParameterBlock.h"
#include "core/GlobalParameterTable.h"
#include "core/GridPosition.h"
#include "core/LocalSettings.h"
#include "core/MainThreadTask.h"
#include "core/ParamTriggerStates.h"
#include "core/ParameterNameTables.h"
#include "core/SlotRestorations.h"
#include "core/TrackHeightSnapshot.h"
#include "framework/Chunk.h"
#include "framework/ReaperVstPlug.h"
#include "kit/ITimeInfo.h"
#include "midi/ControllerTemplate.h"
#include "midi/MidiKey.h"
#include "platform/reaper/ReaperInterfaces.h"
#include "platform/reaper/ReaperTypes.h"

class IControl;
class IGraphicsWin;
struct IColor;
struct IText;

namespace gridlark {

class Cell;
class ItemCheckStep;
class MidiLearnable;
class MidiTogglable;
class SingletonCell;
class Group;
class Scene;
class Slot;
class SlotModel;
class SceneModel;
class GroupModel;
class MidiDestination;
class FullScreenWindow;
class GridlarkControlSurface;
class RecordingSession;
struct RecordedMidiEvent;
struct WindowColors;
class Worker;

class Gridlark : public vessaloft::ReaperVstPlug {
 public:
  static constexpr int kNumGlobalParams = 100;
  static constexpr int kNumPresets = 1;
  static constexpr int kInstanceIdParamIndex = 16;
  static constexpr const char* kPluginName = "Gridlark";
  static constexpr const char* kMinReaperVersion = "5.16";
  static constexpr int kGuiFramesPerSecond = 50;
  static constexpr int kInitialGroupCount = 8;
  static constexpr int kInitialSceneCount = 8;
  static constexpr const char* kUndoTitlePrefix = "Gridlark - ";
  // The most rows or columns the window shows at once: more than the largest
  // monitors show, few enough that the window's size fits the 16-bit editor
  // rectangle that hosts read and its pixels stay within reason.
  static constexpr int kMaxDisplayedCount = 64;
  static constexpr const char* kSettingsFileMissingMessage =
      "Gridlark couldn't create Gridlark settings file. It won't work correctly.\n";

  // ---------------------------------------------------------------------
  // Construction and teardown
  // ---------------------------------------------------------------------
  explicit Gridlark(audioMasterCallback hostCallback);
  ~Gridlark() override;

  // The deliverable's registry of live instances ("Gridlark", Instance ID at
  // parameter 16).
  static vessaloft::InstanceRegistry& getInstanceRegistry();
  // Every live instance of this deliverable but the given one.
  static std::vector<Gridlark*> getOtherInstances(const Gridlark* except);
  // The thread that constructed the latest instance: REAPER's main thread.
  static DWORD getMainThreadId();
  // This deliverable's module, whose resources hold the GUI's images.
  static HINSTANCE getModuleHandle();
  static void setModuleHandle(HINSTANCE module);

  // The command id REAPER gave an action of ours; 0 before registration.
  static int getCommandId(const std::string& commandName);

  // ---------------------------------------------------------------------
  // Main-thread tasks and the lock
  // ---------------------------------------------------------------------
  // Queues the task for a later run of the control surface, even when the
  // caller is on the main thread.
  void enqueueMainThreadTask(std::function<void()> task);
  void postToMainThread(std::function<void()> task);
  // Due `seconds` whole seconds from now.
  void postToMainThreadDelayed(int seconds, std::function<void()> task);
  // At once on the main thread, else queued.
  void runInMainThread(std::function<void()> task);
  // After the outermost release when this thread holds the plug-in lock,
  // else at once.
  void runUnlessLocked(std::function<void()> task);
  // On the main thread and never inside the plug-in lock.
  void runInMainThreadOutsideLock(std::function<void()> task);
  // Marks every control dirty, on the main thread.
  void refreshGui();

  GridlarkControlSurface* getControlSurface() const { return controlSurface.get(); }
  // The control surface has run at least once.
  bool hasControlSurfaceRun() const;
  // No state is being loaded and REAPER drives the instance.
  bool isReady() const;
  bool isLoadingState() const { return stateIsLoading; }

  // ---------------------------------------------------------------------
  // Undo
  // ---------------------------------------------------------------------
  // Runs the body as one undoable REAPER action "Gridlark - " + name; inside
  // another command's body it joins that command's entry. Before the plug-in
  // is ready the body runs without an undo block.
  void runWithUndo(const std::string& name, const std::function<void()>& body);

  // ---------------------------------------------------------------------
  // Local settings ("settings.ini")
  // ---------------------------------------------------------------------
  const std::string& getSettingsFilePath() const { return settingsFilePath; }
  std::string readLocalSettingString(const std::string& key) const;
  int readLocalSetting(const std::string& key) const;
  void readLocalSettings();
  void writeLocalSetting(const std::string& key, int value) const;
  void writeLocalSettingString(const std::string& key, const std::string& text) const;
  // Gives every other instance this instance's flags and tempo range.
  void propagateLocalSettings();

  void setMediaBufferingControlEnabled(bool enabled);
  void setAnticipativeFxControlEnabled(bool enabled);
  void setGlueBeforeFillEnabled(bool enabled);
  void setKeyboardControlEnabled(bool enabled);
  // Values below 1 are ignored.
  void setMinBpm(int bpm);
  void setMaxBpm(int bpm);
  bool isMediaBufferingControlEnabled() const { return localSettings.mediaBufferingControlIsEnabled; }
  bool isAnticipativeFxControlEnabled() const { return localSettings.anticipativeFxControlIsEnabled; }
  bool isGlueBeforeFillEnabled() const { return localSettings.glueBeforeFillIsEnabled; }
  bool isKeyboardControlEnabled() const { return localSettings.keyboardControlIsEnabled; }
  int getMinBpm() const { return localSettings.getMinBpm(); }
  int getMaxBpm() const { return localSettings.getMaxBpm(); }
  const LocalSettings& getLocalSettings() const { return localSettings; }

  // ---------------------------------------------------------------------
  // REAPER actions and hooks
  // ---------------------------------------------------------------------
  // REAPER's accelerator hook: every key message REAPER dispatches.
  static int translateAccel(MSG* msg, accelerator_register_t* ctx);
  // Hands a key to REAPER's main window, which runs the action bound to it.
  void forwardKeyToReaper(int key, int keyData);
  // "hookcommand" handlers of the five actions and the "toggleaction" hook.
  static bool onShowHideGridlarkAction(int command, int flag);
  static bool onIncSelItemSectionStartPosAction(int command, int flag);
  static bool onDecSelItemSectionStartPosAction(int command, int flag);
  static bool onIncSelItemSectionLengthAction(int command, int flag);
  static bool onDecSelItemSectionLengthAction(int command, int flag);
  static int getActionToggleState(int commandId);
  // "hookcommand": REAPER's own Stop actions, seen before REAPER performs
  // them; never handled here.
  static bool onTransportStopCommand(int command, int flag);
  // When docking is wanted, the host's FX window gives way to the docker.
  void OnGUIOpen() override;

  // The window modes: 0 no window, 1 floating FX window, 2 docked, 3 full
  // screen. getGuiWindowMode also asks REAPER whether this instance's
  // floating FX window is open; getWindowMode knows only this instance's
  // own windows, so it is safe while the state is being saved or loaded.
  int getGuiWindowMode();
  int getWindowMode();
  void showGui();
  void hideGui();
  void toggleGui();
  void toggleFullScreen();
  void hideOwnFxWindows();
  void showOwnFxWindow();
  void openDockedWindow();
  // Takes the GUI out of the docker; with `restoreFocus` the GUI's window
  // closes and REAPER's main window gets the keyboard.
  void removeDockWindow(bool restoreFocus);
  // Moves a shown GUI between the docker and its floating window at once;
  // otherwise the next showGui follows the setting.
  void setDockingEnabled(bool enabled);
  // After a state load, on the main thread: a shown window goes into or out
  // of the docker as the loaded docking flag says.
  void showWindowWhereLoadedStateSays();
  bool isDockingActive() const;
  // The GUI's window, else REAPER's main window.
  HWND getParentWindow();
  // Docking creates the GUI's window as a free window.
  bool OpenWindowAsChild() override;
  // REAPER's docker never keeps a window that is gone.
  void OnGUIWindowClosing() override;

  // ---------------------------------------------------------------------
  // Parameter dispatch and commands
  // ---------------------------------------------------------------------
  // Every parameter change ends here, whoever made it: the host's automation
  // and editors, or SetParameterFromGUI. Switch parameters act on presses
  // only (see shouldHandleParamChange); settings update the model at once,
  // also while a state loads.
  void OnParamChange(int index) override;
  // The beat step in which the calling thread reads items, or null.
  const ItemCheckStep* getItemCheckStep();
  // The debounce that turns values into presses: a crossing of 0.5, or a
  // repeat on the same side more than 101 ms after the last change while the
  // parameter's envelope is not being read. Records the change.
  bool shouldHandleParamChange(int index);
  // Records the current value and time without deciding anything.
  void rememberParamValue(int index);
  // One step of an integer parameter through SetParameterFromGUI, wrapping
  // at both ends; `lowest` -1 stands for the parameter's minimum.
  void nudgeParam(int index, bool up, double lowest);
  // This instance's FX has an envelope for the parameter and the effective
  // automation mode reads it (neither write nor latch preview).
  bool isParamAutomationBeingRead(int index);
  // What the debounce saw last of the parameter; null for a negative index.
  ParamTriggerState* getParamTriggerState(int index);

  // Through the dispatch: the parameter is set, the host told, and
  // OnParamChange does the work.
  void selectSlotAt(int row, int column);
  void setCellMidiKeyToNote(Cell* cell, int note);
  void learnMidiForCell(Cell* cell);
  void cancelMidiLearn();
  void enableWriteMode();
  void disableWriteMode();
  void enableDefaultExclusiveMode();
  void disableDefaultExclusiveMode();
  void enableDefaultMidiToggleMode();
  void disableDefaultMidiToggleMode();
  void setMoveItemsBetweenTracks(bool on);
  void setAutoSelectMode(bool on);
  void setLeftmostControlledColumnParameter(int column);
  void setUpmostControlledRowParameter(int row);
  void moveControlledColumns(int delta);
  void moveControlledRows(int delta);

  // Set, then act: the parameter is set and the host told without the
  // dispatch, then the action runs at once whatever the guards would say.
  // (The trigger, scene and group variants live with launching.)
  void recordSlotAndUpdateParam(Slot* slot, MediaTrack* track);
  bool untriggerSlotAndUpdateRecordParam(Slot* slot);
  void useSelectedTrackForGroupAndUpdateParam(Group* group);
  void setTempoDetectionAndUpdateParam(bool on);

  // Queries.
  bool isAutoSelectModeOn() const;
  bool valueCrossedSinceLastChange(int index);
  // 1,000,000 when the parameter has no recorded change.
  int64_t msSinceLastParamChange(int index);

  // Searches over the grid, row by row unless told otherwise.
  Slot* findNextNotFilledSlotDown(Slot* slot) const;
  Slot* findNextNotFilledSlotRight(Slot* slot) const;
  Slot* findRecordingSlotOnTrack(MediaTrack* track) const;
  MediaItem* findSelectedItemOnTrack(MediaTrack* track) const;

  // Calls into recording, tempo detection and MIDI overdub that the
  // dispatch makes; defined apart until those arrive.
  void recordSelectedSlot();
  void startTempoDetection();
  void startMidiOverdubbing(Slot* slot);

  // ---------------------------------------------------------------------
  // Page cells
  // ---------------------------------------------------------------------
  Cell* getLocalSettingsCell() const;
  Cell* getPreferencesCell() const;
  Cell* getAboutCell() const;

  // ---------------------------------------------------------------------
  // Grid (cells, lookups, selection)
  // ---------------------------------------------------------------------
  // The grid's shape changes only on the main thread and under the plug-in
  // lock, which the audio block holds, so the audio thread never sees a
  // half-done change. Lookups return null outside the grid.
  //
  // The group with index -1 that stands for the column of scene buttons.
  void createSceneGroup();
  // Builds the grid on an empty grid: the groups with their parameter
  // blocks, then the scenes with their slots and blocks.
  void buildGrid(int sceneCount, int groupCount);
  // Removes all scenes, then all groups.
  void clearGrid();
  // Teardown: the grid and the scene group, without touching the project.
  void destroyGrid();

  // Shape primitives (no undo of their own; main thread).
  void insertGroupAt(int index);
  void insertSceneAt(int index);
  void removeGroupAt(int index);
  void removeSceneAt(int index);
  // The same without defining the selection parameters for the new count,
  // for a caller that changes many scenes and does that once at the end.
  void insertSceneKeepingSelectionRanges(int index);
  void removeSceneKeepingSelectionRanges(int index);
  void insertGroupObject(int index);
  void insertSlotRow(int index);
  void insertSlotColumn(int index);
  void removeGroup(int index);
  void removeScene(int index);
  void removeSlotRow(int index);
  void removeSlotColumn(int index);
  void renumberColumnsFrom(int column);
  void renumberRowsFrom(int row);
  void afterStructureChange();
  // Clears every reference to a cell that is leaving the grid.
  void onCellRemoved(Cell* cell);
  void onSlotRemoved(Slot* slot);

  // Counts.
  int getGroupCount() const { return static_cast<int>(groups.size()); }
  int getSceneCount() const { return static_cast<int>(scenes.size()); }
  int getSlotCount() const { return getGroupCount() * getSceneCount(); }
  int getDisplayedColumnCount() const;
  int getDisplayedRowCount() const;

  // Lookups.
  Group* getSceneGroup() const { return sceneGroup; }
  Group* getGroup(int index) const;
  Group* getGroupOfColumn(int column) const { return getGroup(column); }
  Scene* getScene(int index) const;
  // Inline: column walks on the audio thread look up a slot per row.
  Slot* getSlot(int row, int column) const {
    if (row < 0 || row >= getSceneCount() || column < 0 || column >= getGroupCount()) return nullptr;
    return slots[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }
  // Row-major number n: row n / G, column n mod G.
  Slot* getSlotByLinearIndex(int n) const;
  Group* getGroupByParamIndex(int index) const;
  Scene* getSceneByParamIndex(int index) const;
  Slot* getSlotByParamIndex(int index) const;
  // Relative to the controller window.
  Group* getControlledGroup(int column) const;
  Scene* getControlledScene(int row) const;
  Slot* getControlledSlot(int row, int column) const;

  // Fixed MIDI keys of the active controller template: by controller
  // position (lookUp...) and by grid position (getFixed..., the controller
  // window subtracted). NO_MIDI_KEY where the layout has none.
  bool areTriggersFixed() const;
  MidiKey lookUpFixedSlotMidiKey(int row, int column) const;
  MidiKey lookUpFixedSceneMidiKey(int index) const;
  MidiKey lookUpFixedGroupMidiKey(int index) const;
  MidiKey getFixedSlotMidiKey(int row, int column) const;
  MidiKey getFixedSceneMidiKey(int index) const;
  MidiKey getFixedGroupMidiKey(int index) const;
  // True for toggle, false for momentary; mode 0 follows global parameter 2.
  bool getEffectiveMidiToggleMode(const MidiTogglable* cell) const;
  bool hasFixedMidiTrigger(const MidiLearnable* cell) const;
  // Some cell's effective key differs from what the active template gives
  // its absolute position.
  bool midiTriggersDifferFromTemplate();

  // Cells of the main object.
  Cell* getMidiLearnCell() const { return midiLearnCell; }
  Cell* getDragSourceCell() const { return dragSourceCell; }
  void setDragSourceCell(Cell* cell) { dragSourceCell = cell; }
  // The grid clipboard: "Copy" keeps the cell for pasting copies, "Cut"
  // makes the paste a swap.
  Cell* getClipboardCell() const { return clipboardCell; }
  void copyCellToClipboard(Cell* cell);
  void cutCellToClipboard(Cell* cell);

  // Selection.
  Cell* getSelectedCell() const { return selectedCell; }
  Slot* getSelectedSlot() const;
  Scene* getSelectedScene() const;
  Group* getSelectedGroup() const;
  Slot* getSelectedSlotWithGroupTrack();
  bool selectedSlotHasGroupTrack();
  // GUI coordinates: G + 1 columns (the last is the scene column) by R + 1
  // rows (the first is the group header); -1 for the page cells.
  int getGuiColumnOfCell(const Cell* cell) const;
  int getGuiRowOfCell(const Cell* cell) const;
  void selectCell(Cell* cell);
  // A slot through global parameter 13 (so the host records it); any other
  // cell directly.
  void setSelectedCell(Cell* cell);
  void selectCellAt(int guiColumn, int guiRow);
  // Wraps around at every edge, across the header row and scene column.
  void moveSelection(int dx, int dy);
  void selectNextSlotDown();
  void selectNextSlotRight();
  void selectSlotByLinearIndex(int n);

  // Operations on the selected cell, each through the cell's own parameter.
  void setSelectedCellMidiKey(int packedKey);
  void learnMidiForSelectedCell(bool on);
  void setSelectedCellMidiToggleMode(int mode);
  void setSelectedSlotPlayStartTime(int choice);
  void setSelectedSlotPlayStopTime(int choice);
  void setSelectedSlotOffsetMode(int choice);
  void setSelectedGroupExclusiveMode(int choice);
  void useSelectedTrackForSelectedGroup();
  void clearSelectedGroupTrack();
  void postFillSelectedSlotWithSelectedItem();
  void runFillSelectedSlotWithCopyOfSelectedItem();
  void postClearSelectedSlotAndKeepItem();
  void runClearSelectedSlotAndDeleteItem();

  // Groups' tracks.
  void useSelectedTrackForGroup(Group* group);
  void clearGroupTrack(Group* group);

  // Iteration: counts are read again before each step; callbacks must not
  // change the grid's shape.
  void forEachGroup(const std::function<void(Group*)>& function) const;
  void forEachScene(const std::function<void(Scene*)>& function) const;
  void forEachSlot(const std::function<void(Slot*)>& function) const;
  void forEachGroupModel(const std::function<void(std::shared_ptr<GroupModel>)>& function) const;
  void forEachSceneModel(const std::function<void(std::shared_ptr<SceneModel>)>& function) const;
  void forEachSlotModel(const std::function<void(std::shared_ptr<SlotModel>)>& function) const;
  Group* findGroup(const std::function<bool(Group*)>& predicate) const;
  Scene* findScene(const std::function<bool(Scene*)>& predicate) const;
  Slot* findSlot(const std::function<bool(Slot*)>& predicate) const;
  Slot* findSlotByItem(MediaItem* item) const;
  // The slot that holds the session now: a swap moves a recording, even one
  // that has not begun yet, to another slot. None once the session has ended.
  Slot* findSlotOfSession(const RecordingSession* session) const;
  // The slot stands in the grid now (not removed); false for null.
  bool isInGrid(const Slot* slot) const;
  // The first slot of any live instance, this one included, holding the item.
  static Slot* findSlotOfItemInAnyInstance(MediaItem* item);
  // The items that slots of every live instance, this one included, hold.
  static std::unordered_set<MediaItem*> collectItemsInAnyInstance();
  // Take names of all filled slots.
  std::set<std::string> collectClipNames() const;

  // Scrolling and displayed counts; requests that cannot be met are ignored.
  int getLeftmostColumn() const { return leftmostColumn; }
  int getUpmostRow() const { return upmostRow; }
  void scrollTo(int row, int column);
  void scrollVertically(int delta);
  void scrollHorizontally(int delta);
  void scrollBy(int rowDelta, int columnDelta);
  // How far the column (row) lies outside the view; 0 when visible.
  int columnDistanceFromView(int column) const;
  int rowDistanceFromView(int row) const;
  void changeNumDisplayedColumns(int delta);
  void changeNumDisplayedRows(int delta);
  void setDisplayedCounts(int rows, int columns);

  // The controller window: the grid position of the fixed layout's (0, 0).
  int getLeftmostControlledColumn() const { return leftmostControlledColumn; }
  int getUpmostControlledRow() const { return upmostControlledRow; }
  // Refused when a used controller position would leave the grid.
  void setControlledWindow(int row, int column);
  void setLeftmostControlledColumn(int column);
  void setUpmostControlledRow(int row);
  int getHighestControlledColumnCount() const;
  int getHighestControlledRowCount() const;
  // Learning happens with the controller window at the origin.
  void startMidiLearn(Cell* cell);

  // Whole grid.
  void refreshSlotLights(bool force);
  void refreshSceneLights();
  void refreshAllLights();
  void clearMidiTriggerHeldFlags();
  void clearModifierActions();
  // Slot, scene or group (kind 0, 1, 2); empty for any other kind.
  std::string getModifierAction(int kind) const;

  // The launch lists; a slot is appended once.
  void addPendingSlot(Slot* slot);
  void addLoopingSlot(Slot* slot);
  const std::vector<Slot*>& getPendingSlots() const { return pendingSlots; }
  const std::vector<Slot*>& getLoopingSlots() const { return loopingSlots; }
  // The host's transport-running flag of the latest audio block.
  bool isHostTransportRunning() const { return isTransportRunning(); }
  Slot* getTempoDetectionSlot() const { return tempoDetectionSlot; }
  Slot* getSlotAwaitingTransportStart() const { return slotAwaitingTransportStart; }

  // Empties the slot: no item, not editing, not was-on, stopped; the item
  // stays in the project.
  void clearSlot(Slot* slot);

  // Operations of later subsystems that the grid calls; declared here with
  // their final signatures, without effect until those subsystems arrive.
  void triggerSlot(Slot* slot, bool keepItemSettings);
  bool untriggerSlot(Slot* slot);
  void stopSlot(Slot* slot);
  void swapSlotContents(Slot* a, Slot* b);
  void endTempoDetection();
  void deletePendingItems();
  // The item of the take in the active MIDI editor; null without editor.
  MediaItem* getMidiEditorItem();
  bool clearSlotAndDeleteItem(Slot* slot);
  void clearSlotAndKeepItem(Slot* slot);
  void fillSlotWithSelectedItem(Slot* slot, MediaItem* item);
  void fillSlotWithCopyOfSelectedItem(Slot* slot, MediaItem* item);
  void sendSlotFeedback(Slot* slot, bool force);
  // Whether the controller gets a light for the key at all.
  bool isLightSent(MidiKey key) const;
  void sendLightMessage(MidiKey key, int value, bool blink);
  void rebuildGui();
  void bindViewModels();
  // Erases the MIDI destinations that resolve to the cell.
  void eraseMidiDestinationsOf(Cell* cell);

  // ---------------------------------------------------------------------
  // Structure editing
  // ---------------------------------------------------------------------
  // Undoable commands on the grid's shape and cells (main thread). Each is
  // one REAPER undo point "Gridlark - " + its name; the slots that a deletion
  // empties are cleared inside that same point. Indexes outside the grid
  // (0..G or 0..R for an insertion, an existing index for a deletion) are
  // ignored.
  void insertGroup(int index);
  void insertScene(int index);
  void deleteGroup(int index);
  void deleteScene(int index);
  // The text the user typed; an empty name gives a scene or group its
  // default name back.
  void renameGroup(Group* group, const std::string& name);
  void renameScene(Scene* scene, const std::string& name);
  // Names the slot's take; nothing without one.
  void renameClip(Slot* slot, const std::string& name);
  // Contents, keys, modes and names change places; the cells keep their
  // positions. Swapping slots moves their items between the two groups'
  // tracks when "Move items between tracks" is on.
  void swapSlots(Slot* a, Slot* b);
  void swapScenes(Scene* a, Scene* b);
  // Each track goes to the other group, with the items on it; the scene
  // group stands for no column and is never swapped.
  void swapGroups(Group* a, Group* b);
  // The swap for the two cells' kind; nothing for cells of different kinds.
  void swapCells(Cell* a, Cell* b);
  bool isClipboardCut() const { return clipboardIsCut; }
  // A copied cell is copied onto the target (and stays on the clipboard); a
  // cut one changes places with it (and leaves the clipboard). Nothing for
  // an empty clipboard or a target of another kind.
  void pasteCell(Cell* target);

  // Shape shortcuts without undo. The object-only forms leave the slots to
  // the caller, as insertGroupObject does.
  void appendGroupObject();
  void appendScene();
  void appendSlotRow();
  void appendGroupWithParameters();
  void removeLastGroupObjectWithParameters();
  void removeLastScene();

 private:
  // Steps of the removal primitives: the clean-up of the leaving slots, then
  // their leaving the vectors, destroyed by a later main-thread task.
  void cleanUpSlotColumn(int index);
  void cleanUpSlotRow(int index);
  void takeOutSlotColumn(int index);
  void takeOutSlotRow(int index);
  void destroySlotLater(Slot* slot);
  // Model entries that show the cell let go of it.
  void detachViewModelsFrom(Cell* cell);

 public:
  // ---------------------------------------------------------------------
  // Parameters
  // ---------------------------------------------------------------------
  // Global parameters 0..99: the table, then the ranges that follow the
  // grid (selection, controller window) and the selected slot's item.
  void defineGlobalParameters();
  // (Re)defines 13, 36, 37, 17 and 18 for the current grid and sets their
  // values from the model; called whenever groups or scenes come or go.
  void defineSelectionParameters();
  // (Re)defines 45 and 46 for an item (null: none) and sets their values
  // from it: beats counted from 1 for an item with beat timebase, else
  // milliseconds.
  void defineSectionParameters(MediaItem* item);
  void defineMidiKeyParameter(int index, const char* name, const char* group);
  void definePlayStartTimeParameter(int index, const char* name, const char* group);
  void definePlayStopTimeParameter(int index, const char* name, const char* group);
  void defineMidiToggleModeParameter(int index, const char* name, const char* group);
  void defineExclusiveModeParameter(int index, const char* name, const char* group);
  void defineOffsetModeParameter(int index, const char* name, const char* group);

  // Section setters in the unit of parameters 45 and 46; false for a value
  // outside the item's source.
  bool setItemSectionStart(MediaItem* item, int value);
  bool setItemSectionLength(MediaItem* item, int value);
  void setSlotSectionStart(Slot* slot, int value);
  void setSlotSectionLength(Slot* slot, int value);
  void setSelectedSlotSectionStart(int value);
  void setSelectedSlotSectionLength(int value);

  // Set a parameter and tell the host, without the parameter dispatch.
  void setParamAndInform(int index, int value);
  void setParamAndInformHost(int index, double normalizedValue);
  void resetParamToDefault(int index);
  // After a state load: every momentary switch, global and per cell, off.
  void resetTransientParameters();

  // Parameters that follow the model (set and told to the host, no dispatch).
  // 13, 36, 37 from the selected cell; 17, 18 from the controller window.
  void updateSelectionParameterValues();
  // 8, 33, 34, 35 and the section parameters for a selected slot.
  void updateSelectedSlotParams(Slot* slot);
  // 8, 33, 34, 35 for whatever cell is selected.
  void updateSelectedCellStateParams();

  // Values of global parameters.
  int getTriggerAction() const;
  bool isPoolMidiOnWriteModeEnabled() const;
  bool isMoveItemsBetweenTracksEnabled() const;
  bool isAutoPlayRecordedClipsEnabled() const;
  bool isDefaultExclusiveModeEnabled() const;
  // Seconds.
  double getDefaultLoopFadeTime() const;

  // Names used by controller templates: -1 when absent.
  static int lookUpKeyword(const KeywordTable& table, const std::string& name);
  static int lookUpGlobalTarget(const std::string& name);
  static int lookUpSlotAction(const std::string& name);
  static int lookUpSceneAction(const std::string& name);
  static int lookUpGroupAction(const std::string& name);
  static int lookUpCellAction(const std::string& name, int cellKind);
  // Queues a press (1.0) of the named action's parameter in the cell's block.
  void triggerCellActionByName(const std::string& name, Cell* cell);

  // Cell parameter blocks: index arithmetic for the current grid.
  CellParameterLayout getCellParameterLayout() const;
  // Index of parameter k of a slot, scene or group; -1 for any other cell.
  int paramIndexOfCell(int k, const Cell* cell) const;
  // Index of the cell's "Assign MIDI" parameter (global parameter 7 for the
  // scene group); -1 for cells without one.
  int midiKeyParamIndexOfCell(const Cell* cell) const;
  int getSlotParamBase(const Slot* slot) const;
  int getSlotParamBaseAt(int row, int column) const;
  int getSceneParamBase(const Scene* scene) const;
  int getSceneParamBaseAt(int index) const;
  int getGroupParamBase(const Group* group) const;
  int getGroupParamBaseAt(int index) const;
  int getSlotParamCount() const;
  int getSceneParamCount() const;
  int getGroupParamCount() const;
  int getFirstSceneParamIndex() const;
  int getFirstGroupParamIndex() const;
  int getCellParamEnd() const;
  int getSceneParamOffset(int index) const;
  int getGroupParamOffset(int index) const;
  // 0 slot, 1 scene, 2 group, -1 global or beyond the last block.
  int getCellTypeOfParam(int index) const;

  // Block insertion and removal. The grid already holds the new cell when
  // its block is defined, and still holds a cell whose block is removed.
  void defineSlotParameters(int row, int column);
  void defineLastSceneParameters();
  void defineLastGroupParameters();
  void defineLastColumnSlotParameters();
  void defineLastRowSlotParameters();
  void removeSlotParameters(int row, int column);
  void removeLastSceneParameters();
  void removeLastGroupParameters();
  void removeLastColumnSlotParameters();
  void removeLastRowSlotParameters();
  void notifyParametersInserted(int first, int count);
  void notifyParametersRemoved(int first, int count);
  // The selection parameters, then the effect record's parameter count.
  void updateParameterCount();

  // A cell's settings change only through its parameters: these set them
  // through SetParameterFromGUI, so the dispatch writes the cell's field and
  // the host is told. The scene group's key is global parameter 7.
  void setCellMidiKeyParameter(Cell* cell, int packedKey);
  void setCellMidiKey(Cell* cell, MidiKey key);
  void setCellMidiToggleModeParameter(Cell* cell, int mode);
  void setGroupExclusiveModeParameter(Group* group, int mode);
  void setSlotPlayStartTimeParameter(Slot* slot, int choice);
  void setSlotPlayStopTimeParameter(Slot* slot, int choice);
  void setSlotOffsetModeParameter(Slot* slot, int choice);

  // Effective per-cell settings, "Like default" resolved (1-based values).
  int getEffectivePlayStartTime(const Slot* slot) const;
  int getEffectivePlayStopTime(const Slot* slot) const;
  int getEffectiveOffsetMode(const Slot* slot) const;
  bool isGroupExclusive(const Group* group) const;
  bool isGroupActuallyExclusive(const Group* group) const;
  bool isDefaultExclusive() const;
  bool shouldAutoPlayRecordedClips() const;

  // ---------------------------------------------------------------------
  // Item edits
  // ---------------------------------------------------------------------
  // Makes or changes the section of the item's active take (seconds; -1
  // keeps the current value or takes the default).
  void setItemSourceSection(MediaItem* item, double start, double length, double overlap, bool midiHint);

  // ---------------------------------------------------------------------
  // Slot content and item edits
  // ---------------------------------------------------------------------
  // Commands that change the project run as one undo point "Gridlark - " +
  // their name and join the point of a command that calls them. Main thread.
  // Filling always leaves the slot stopped, not editing and not was-on; an
  // item the slot played before is parked first, so it never goes on
  // playing outside the grid.
  void fillSlotWithFirstSelectedItem(Slot* slot);
  void fillSlotWithCopyOfFirstSelectedItem(Slot* slot);
  // False while the slot records: its item is the take being made, which no
  // command replaces or takes out.
  bool acceptsNewContent(const Slot* slot) const;
  // The selected items in turn: the first into the start slot, each further
  // one into the next slot that is not filled, down the columns (or along
  // the rows).
  void fillSlotsWithSelectedItems(Slot* start, bool alongRow);
  void fillSlotWithFile(Slot* slot, MediaTrack* track, const std::string& path, bool matchTempo);
  void fillSlotWithEmptyMidiClip(Slot* slot, MediaTrack* track);
  void fillSlotWithEmptyMidiClipOnGroupTrack(Slot* slot);
  void putItemIntoSlot(Slot* slot, MediaItem* item);
  // State load: the item of the saved take (`itemOfSavedTake`), or a
  // duplicate of it when another slot holds it; the restorations of one load
  // share the answer to the question.
  void restoreSlotItem(Slot* slot, MediaItem* item, SlotRestorations& shared);
  // Whether that restoration would ask the question first.
  bool restoringSlotItemAsks(MediaItem* item, SlotRestorations& shared);
  MediaItem* itemOfSavedTake(const GUID& takeGuid);
  // A state loaded into a running instance, as REAPER's undo and redo hand
  // it the state of an undo point, rebuilds the grid: the slots that play
  // or record are collected before, and their play state and recording move
  // into the slots that hold the same takes afterwards, so that clips play
  // on and no take in progress is lost. A recording whose take the state
  // lacks goes into the cell it began in, else the cell it had before the
  // load, each found by its row's and column's identities, which an undone
  // insert or delete moves back, when that cell is free or given back
  // the clip the recording replaced there, which goes again. Otherwise (a
  // state without its row or column, an older state, a slot drag since) it
  // goes into the slot at its place on the same terms, else into the first
  // free slot of its column.
  // Each item goes back where the clip engine last put it: a loop stays on
  // its bar, a waiting start or stop keeps its time.
  struct LiveSlot {
    Slot* slot;
    GUID take;
    int row;
    int column;
    CellPlace cell;
    MediaTrack* groupTrack;
    bool pending;
    bool looping;
  };
  struct GroupBinding {
    CellIdentity group;
    MediaTrack* track;
  };
  // What the load did to the live slots, for the work after it.
  struct CarriedSlots {
    std::vector<GUID> clips;
    // The takes of the clips that recordings replaced since the point.
    std::vector<GUID> replacedByRecordings;
    // The tracks the columns of recordings were bound to before the load.
    std::vector<GroupBinding> recordingGroups;
  };
  std::vector<LiveSlot> collectLiveSlots();
  void carryLiveSlotsOver(const std::vector<LiveSlot>& live);
  Slot* findSlotOfTake(const GUID& take);
  CellPlace cellPlaceOf(const Slot* slot) const;
  Group* findGroupOf(const CellIdentity& identity) const;
  // The slot the identities name in the grid as it is, if both are there.
  Slot* findSlotOfCell(const CellPlace& cell);
  Slot* findRecordingCell(const LiveSlot& entry);
  std::vector<GUID> collectTakesNotOn();
  void keepTakesNotOn(const std::vector<GUID>& takes);
  void putItemBackWhereItStood(Slot* slot);
  // A slot's item vanished off the main thread, where nothing searches the
  // project: the main thread is asked to find the items of the waiting slots
  // again, once for any number of them. Allocates nothing.
  void askMainThreadToFindVanishedItems();
  // Main thread, with the item REAPER made anew for the slot's take: a clip
  // that plays or waits to start or stop stands where the engine put it.
  void resumeWithItemFoundAgain(Slot* slot);
  // After the load, once REAPER has put back the whole project: carried clips
  // go back where they stood, and recordings get their track, worker and item.
  void settleLiveSlotsAfterLoad(const CarriedSlots& carried);
  void deleteClipsReplacedByRecordings(const std::vector<GUID>& takes);
  void keepRecordingGroupsBound(const std::vector<GroupBinding>& bindings);
  void parkClipsPlayingAtRest(double position);
  void putRestoredItemIntoSlot(Slot* slot, MediaItem* item, std::unordered_set<MediaItem*>& held);
  void clearSelectedSlotAndDeleteItem();
  // Every slot of this instance holding the item is cleared, keeping it.
  void releaseItemFromSlots(MediaItem* item);
  // Copies between cells of one kind; "pooled" copies share MIDI data.
  void copyCell(Cell* from, Cell* to, bool pooled);
  void copySlot(Slot* from, Slot* to, bool pooled);
  void copyScene(Scene* from, Scene* to, bool pooled);
  void copyGroup(Group* from, Group* to, bool pooled);
  void convertClipToLoop(Slot* slot);
  void convertClipToOneShot(Slot* slot);
  void showSlotItemProperties(Slot* slot);
  void glueSlotClip(Slot* slot);
  void refillSlotWithGluedSelection(Slot* slot);
  // Glues the first selected item; the glued item, or null.
  MediaItem* glueSelectedItem();
  void setSlotItemLooped(Slot* slot);

  // Item and track state chunks, read whole; an empty chunk when they
  // cannot be read.
  vessaloft::Chunk readItemChunk(MediaItem* item);
  vessaloft::Chunk readTrackChunk(MediaTrack* track);
  void setItemSourceSectionStart(MediaItem* item, double start);
  void setWholeSourceSection(MediaItem* item, double overlap);
  void setSectionFromVisiblePart(MediaItem* item, double overlap);
  // False when the active take plays no section.
  bool removeSourceSection(MediaItem* item);
  // Makes REAPER rebuild the item after its section changed.
  void refreshItem(MediaItem* item);
  // Nudge the first selected item's section in display units; false
  // without a selected item.
  bool nudgeSelectedItemSectionLength(int delta);
  bool nudgeSelectedItemSectionStart(int delta);
  void makeItemTempoIndependent(MediaItem* item);
  void addLoopFadePoints(Slot* slot, RecordingSession* session);
  // Free-mode lane `index` of `count` lanes of the item's track.
  void setItemLane(MediaItem* item, int index, int count);
  void prepareItemTrack(MediaItem* item);
  bool isMidiItem(MediaItem* item);
  bool isMidiTake(MediaItem_Take* take);
  bool isInMemoryWaveSource(PCM_source* source);
  // Project seconds of one pass, or of the rest of the source after the
  // take's start offset.
  double getRemainingSourceDuration(MediaItem_Take* take, bool fromStartOffset);
  void deleteItem(MediaItem* item);

  // ---------------------------------------------------------------------
  // Launching and transport
  // ---------------------------------------------------------------------
  // Launch operations make their REAPER calls on the calling thread (main
  // thread, parameter thread or audio thread). The public entry points take
  // the plug-in lock, which the audio block holds too, so a launch never
  // meets the per-beat walk half-way.
  //
  // Timing. Play start: 1 Immediately, 2 Next beat, 3 Next measure; play
  // stop: 2 Immediately, 3 Next beat, 4 Next measure, 5 Clip end.
  double quantisedStartTime(Slot* slot, double playPosition);
  // Mode 2 gives t, 3 the beat and 4 the measure start that t snaps to;
  // toleranceMs -1 means the sluggishness tolerance.
  double quantisedStopTime(double t, int mode, int toleranceMs = -1);
  // Record start: 1 Immediately, 2 Next beat, 3 Next measure.
  int getEffectiveRecordStartTime(Slot* slot);
  void scheduleRecordingStart(Slot* slot, double t);
  void scheduleRecordingStop(Slot* slot, RecordingSession* session, double t);
  // Where a launch starts a stopped transport (moves the edit cursor unless
  // the arrangement plays with the clips).
  double prepareTransportStartPosition();
  int getSluggishnessTolerance() const { return sluggishnessTolerance; }

  // One slot.
  void triggerSlot(Slot* slot, double playPosition, bool keepItemSettings);
  void startSlot(Slot* slot, MediaItem* item, double playPosition, bool keepItemSettings);
  void startSlotItemQuantised(Slot* slot, double playPosition, bool keepItemSettings);
  void startSlotItem(Slot* slot, double playPosition, double startTime, bool keepItemSettings);
  void resumeTriggeredSlots(double position, Slot* except);
  void retriggerSlot(Slot* slot, double playPosition, double itemPosition);
  void stopSlotPlayback(Slot* slot, MediaItem* item);
  void stopSlotForTransport(Slot* slot, MediaItem* item);
  void stopPlayingSlot(Slot* slot, MediaItem* item);
  void stopSlotNow(Slot* slot, double playPosition, double itemPosition, PCM_source* source);
  bool stopSlotRecording(Slot* slot, MediaItem* item);
  void untriggerOtherSlotsInColumn(Slot* slot);
  void prefetchColumnForUntrigger(int column) const;
  bool isIdleForUntrigger(const Slot* slot) const;
  // What untriggering an idle slot needs to know of the column, asked once.
  struct IdleUntriggerColumn {
    // Off the main thread every redraw is queued.
    bool offMainThread = false;
    // Held already (by the audio thread's event call): no slot takes it again.
    bool lockHeld = false;
    bool sendsFeedback = false;
    // Set by the first slot whose redraw is asked for.
    bool redrawAsked = false;
  };
  void untriggerIdleSlot(Slot* slot, int paramBase, IdleUntriggerColumn& column);
  void untriggerOtherSlotsIfExclusive(Slot* slot);
  void cancelRecordingStop(Slot* slot);
  // "Record" and "Trigger" of the slot's block follow its state.
  void updateSlotParams(Slot* slot);
  // The same for a slot just started from `playPosition`, which the play
  // position that REAPER reports may not have reached yet.
  void updateSlotParamsAt(Slot* slot, double playPosition);
  double getPlayProgressPercent(Slot* slot);
  // 0 one pass long (at sample precision), 1 longer, -1 shorter.
  int compareItemLengthToSource(MediaItem* item);
  void placeAutoPlayItem(Slot* slot, double t);

  // The launch lists; removal keeps the order of the others.
  void removePendingSlot(Slot* slot);
  void removeLoopingSlot(Slot* slot);
  void movePendingToLooping(Slot* slot);
  void moveLoopingToPending(Slot* slot);
  bool isPendingSlot(const Slot* slot) const;
  bool isLoopingSlot(const Slot* slot) const;

  // Scenes and groups.
  void triggerScene(Scene* scene);
  void untriggerScene(Scene* scene);
  void untriggerGroup(Group* group);
  void untriggerAllScenes();
  void triggerSelectedCell();
  void untriggerSelectedCell();
  bool untriggerSelectedSlot();
  void untriggerSelectedSlotIfRecording();
  void toggleSelectedCell();
  void toggleScene(Scene* scene);
  void toggleSlot(Slot* slot);
  void buildSceneFromPlayingClips(Scene* scene);
  void triggerSlotAndUpdateParam(Slot* slot);
  bool untriggerSlotAndUpdateParam(Slot* slot);
  void triggerSceneAndUpdateParam(Scene* scene);
  void untriggerSceneAndUpdateParam(Scene* scene);
  void untriggerGroupAndUpdateParam(Group* group);
  void untriggerSceneGroup();
  // Parameter 33 := the selected scene's triggered flag.
  void updateSelectedSceneParam();

  // The audio block: the engine's clock.
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;
  void requestMidiPanic();
  int getCurrentBeat() const { return currentBeat; }

  // Transport and parking.
  void Reset() override;
  void OnIdle() override;
  void OnGUITick(IRect& dirtyRect) override;
  // Muted, at the project start, one measure long.
  void parkItem(MediaItem* item);
  void playWithStartAction(std::function<void()> action);
  void setTransportStopAction(std::function<void()> action);
  void stopTransport();
  void stopRecordingTransport();
  bool isPlaying();
  bool isPaused();
  bool isRecording();
  bool isTransportRunning() const { return transportRunningInLastBlock.load(std::memory_order_relaxed); }
  bool isRepeatOn();
  void setRepeat(bool on);
  void repeatOn() { setRepeat(true); }
  void repeatOff() { setRepeat(false); }
  void repeatOffAndArm(MediaTrack* track);
  void setTempo(double bpm);
  double getTempoAtProjectStart();
  void setItemMute(MediaItem* item, bool mute);
  void setItemLength(MediaItem* item, double length);
  double getPlayPosition();
  bool isWriteModeEnabled() const { return writeModeIsEnabled; }
  void setWriteModeEnabled(bool on) { writeModeIsEnabled = on; }
  bool isPlayClipsWithArrangementEnabled() const { return playClipsWithArrangement; }
  void setPlayClipsWithArrangement(bool on) { playClipsWithArrangement = on; }
  bool isPlayArrangementWithClipsEnabled() const { return playArrangementWithClips; }
  void setPlayArrangementWithClips(bool on) { playArrangementWithClips = on; }
  bool isMidiOverdubActive() const { return midiOverdubActive; }
  const std::map<MediaItem*, Slot*>& getItemsToDelete() const { return itemsToDelete; }

  // Calls into recording, item edits, content commands and light feedback
  // with their final signatures; those not built yet do nothing for now.
  void recordSlot(Slot* slot, MediaTrack* track);
  void finishRecordingAt(Slot* slot, double endPosition);
  // Main thread: memory for the next seconds of every running audio
  // recording, made before the audio thread needs it.
  void reserveRecordingRoom();
  // Main thread: room for looping the take envelopes of every slot's item,
  // made before the audio thread lengthens the item.
  void reserveTakeEnvelopeRoom();
  // Main thread: a transport start made for a launch that was stopped before
  // an audio block ran it gets the stop handling the audio block never saw.
  void handleStopOfUnseenTransportStart();
  // Main thread: the user stopped the transport while a launch's or a
  // recording's task that starts it is still waiting for the main loop.
  void withdrawWaitingTransportStart();
  // Every task that a launch or a recording posts while the transport
  // stands still (slots, scenes, recordings) is posted here, with the lock
  // held: a stop before it runs takes it back, and it does not run.
  void postTransportStartTask(std::function<void()> task);
  void discardRecording(Slot* slot, MediaItem* item);
  void removeUnusedRecording(MediaItem* item, const std::string& unusedFile);
  void finishRecordingsBeforeRemoval();
  void giveTakeReapersSource(Slot* slot);
  void loopRecordedItem(Slot* slot, RecordingSession* session);
  void setTrackArmed(MediaTrack* track, bool armed);
  MediaItem* duplicateItem(MediaItem* item, bool pooled, double position, double length, int mute);
  MediaItem* copySlotContent(Slot* from, Slot* to, bool pooled);
  void editSlotItem(Slot* slot);
  void spreadOverlappingItemsOverLanes(MediaItem* item);
  void spreadSlotItemsOverLanes();
  void sendSceneFeedback(Scene* scene);
  // Small item edits the launch code relies on.
  MediaItem* duplicateItemForWriteMode(MediaItem* item);
  bool isMidiSource(PCM_source* source);
  // Leaves a track in fixed lanes as it is (see confirmFreeItemPositioning).
  void prepareGroupTrack(MediaTrack* track);
  void useFreeItemPositioning(MediaTrack* track);
  bool isFixedLaneTrack(MediaTrack* track);
  // True when the track may hold slot items: it is not in fixed lanes, or the
  // user agreed to switch it to free item positioning (then switched).
  bool confirmFreeItemPositioning(MediaTrack* track);

  // ---------------------------------------------------------------------
  // Worker binding
  // ---------------------------------------------------------------------
  // Recording reaches the track's audio and MIDI through the companion
  // plug-in, inserted last in the track's FX chain (recording its output) or
  // input-FX chain (recording its input). Main thread.
  static constexpr const char* kWorkerEffectName = "Gridlark Worker (Vessaloft)";
  static constexpr const char* kWorkerFileName = "GridlarkWorker";
  // Finds or inserts the worker, keeps it last when asked (unless it is
  // recording), enables it and returns its interface; null after telling the
  // user why.
  Worker* getOrAddWorker(MediaTrack* track, bool inputFxChain, bool keepLast);
  // The worker at that REAPER FX index, enabled and asked for its interface;
  // null, with the user told, when it gives none.
  Worker* bindWorkerAt(MediaTrack* track, int fx);
  // Record source 0 or 1 (nothing, input): the input-FX chain; 2 (output):
  // the FX chain.
  Worker* workerForRecordSource(MediaTrack* track, int recordSource);
  // Removes every worker entry from the track chunk's chain block.
  static void removeWorkerFromChainChunk(bool inputFxChain, vessaloft::Chunk& chunk);
  void showInstallationIncompleteMessage();
  void showWorkerUnresponsiveMessage();
  void reportUnmovableWorker(MediaTrack* track, bool inputFxChain);

  // ---------------------------------------------------------------------
  // Recording
  // ---------------------------------------------------------------------
  // A slot records through the session it owns: requested (idle), bound to
  // the worker (armed), started at the record start time (recording), given
  // an end (stopped), then finished into an ordinary filled slot. Main
  // thread unless said.
  RecordingSession createRecordingSession(MediaTrack* track);
  bool isAnySlotRecording() const;
  // The request's start, by the session's state.
  void scheduleRecordingStart(Slot* slot);
  void startRecordingAt(Slot* slot, double position);
  // Binds the worker and prepares the track at the moment the recording is
  // to start.
  void beginSlotRecording(Slot* slot);
  // 2 Immediately, 3 Next beat, 4 Next measure.
  int getRecordStopTime(Slot* slot);
  // The undoable finishing step "Record slot"; finishRecordingAt runs it on
  // the main thread.
  void finishRecording(Slot* slot, double position);
  // Drops the session; a task disarms its track again when the recording
  // armed it.
  void endRecordingSession(Slot* slot);
  // The base name, a space and the smallest number from 1 that no filled
  // slot's take is named.
  std::string makeUniqueClipName(const std::string& baseName);

  // Tracks: arming, record modes, which track records.
  bool hasAutoRecArm(MediaTrack* track);
  bool isTrackArmed(MediaTrack* track);
  bool isTrackArmedForRecording(MediaTrack* track);
  bool isMidiRecordTrack(MediaTrack* track);
  MediaTrack* findRecordTrack();
  MediaTrack* getRecordTrackForSlot(Slot* slot);
  void disarmOtherRecordTracks();
  // Remembers the track's previous mode when it changes.
  void setTrackRecordMode(MediaTrack* track, int mode);
  void restoreRecordingTrackSettings();

  // What the status line of the window shows now.
  const std::string& getStatusMessage() const { return statusMessage; }
  // Seconds since the epoch when the message was set; -1 before any.
  int getStatusMessageTime() const { return statusMessageTime; }

  // The data paths of audio and MIDI recording and the tempo step: they
  // bind the worker and arm the session; files, items and notes come with
  // their own code.
  void startAudioRecording(Slot* slot);
  void startMidiRecording(Slot* slot);
  void listenToMidiWorker(Worker* worker, RecordingSession* session);
  // The take's empty MIDI item, muted and not looped, in the slot.
  MediaItem* makeMidiRecordingItem(Slot* slot, RecordingSession& session);
  // A slot's MIDI recording goes on after REAPER put back a project: its
  // track armed, a worker bound, and, when REAPER deleted or remade the
  // take's item, an item of its own holding every event written so far.
  void keepMidiRecordingGoing(Slot* slot);
  void refreshSlotSource(Slot* slot);
  void writePendingNotes(RecordingSession* session, PCM_source* source);
  void writeHeldNoteOffs(PCM_source* source, RecordingSession* session);
  void detectTempo(RecordingSession* session);

  // ---------------------------------------------------------------------
  // MIDI recording and MIDI overdub
  // ---------------------------------------------------------------------
  // The worker's MIDI callback: one incoming message of the session's track.
  // Worker's audio thread.
  void onMidiMessage(const IMidiMsg& message, RecordingSession* session);
  // Main thread: the MIDI the worker queued for every MIDI recording goes
  // into its clip's source, while the clip's item still exists.
  void writeRecordedMidi();
  void writeQueuedMidi(Slot* slot);
  void closeMidiTake(Slot* slot, RecordingSession* session);
  // One event into a MIDI source, `time` seconds from the clip start. The
  // list, when given, is emptied and reused (no allocation); else one is
  // made for the call.
  void writeMidiEvent(const RecordedMidiEvent& event, PCM_source* source, double sampleRate,
                      MIDI_eventlist* list = nullptr);
  void writeMidiEvent(const IMidiMsg& message, PCM_source* source, double time, double sampleRate,
                      MIDI_eventlist* list = nullptr);
  void writeNoteOnAtStart(PCM_source* source, int channel, int note, int velocity, double sampleRate);
  void writeNoteOffAtEnd(PCM_source* source, int channel, int note, RecordingSession* session);
  void startMidiOverdubbingSelectedSlot();
  // The values an overdub captured at its start, handed to its stop.
  struct MidiOverdubStart {
    Slot* slot;
    MediaItem* item;
    MediaTrack* track;
    bool looped;
    bool repeatWasOn;
    double sourceLength;
  };
  void stopMidiOverdubbing(const MidiOverdubStart& start);
  void startReaperRecording();
  // A recording whose worker could not be bound (missing or busy) or whose
  // file could not be made: it ends at once, with a status message.
  bool endRecordingThatNeverArmed(Slot* slot);
  // The worker for the session's track when it is there and idle; else null,
  // and the reason is kept for the status message.
  Worker* bindIdleWorker(RecordingSession* session);
  std::string unusedRecordingFile(RecordingSession* session);

  // ---------------------------------------------------------------------
  // Tempo detection
  // ---------------------------------------------------------------------
  void setTempoDetection(bool on);
  // Parameter 12 shows whether a detection runs.
  void setTempoDetectionParam(bool on);
  // The tempo of a recording `seconds` long taken as a whole number of
  // measures, within minBpm and maxBpm; 0 for a length that is not positive.
  double tempoFromLength(double seconds);

  // ---------------------------------------------------------------------
  // Audio recording
  // ---------------------------------------------------------------------
  // REAPER's recording format ("reccfg"), or a 24-bit WAV configuration.
  std::string getRecordingFormat();
  // REAPER's default recording path resolved against the project folder.
  std::string getRecordingDirectory();
  std::string getProjectPath();
  // An empty MIDI item on the track whose take plays `source` instead.
  MediaItem* createItemWithSource(MediaTrack* track, PCM_source* source, bool addVolumeEnvelope);
  // A slot's audio recording goes on after REAPER put back a project stored
  // before it began (undo): its track armed, a worker bound, and an item
  // that plays the recording (REAPER may have deleted it, or made it anew
  // from its chunk without the source that plays the recording while it is
  // made). Main thread.
  void keepAudioRecordingGoing(Slot* slot);
  void keepRecordingGoing(Slot* slot);
  void keepScheduledStop(Slot* slot, RecordingSession* session);
  void takeBackRemadeRecordingItems();
  void playRecordingInTake(Slot* slot, const RecordingSession& session);
  void listenToAudioWorker(Worker* worker, RecordingSession* session);
  // A parked item of the slot playing the session's recording while it is made.
  MediaItem* makeRecordingItem(Slot* slot, RecordingSession& session);
  // The take's first item gives the session its GUIDs; an item made for the
  // take again gets them.
  void carryTakeGuids(MediaItem* item, RecordingSession& session);
  // The worker's audio callback: writes the part of the block that lies
  // within the recording. Worker's audio thread.
  void onAudioBlock(double** inputs, int frames, RecordingSession* session);

  // ---------------------------------------------------------------------
  // GUI
  // ---------------------------------------------------------------------
  // The width and height of the window in the current mode.
  int getGuiWidth() const;
  int getGuiHeight() const;
  // Builds the whole control set; the kit calls it on every resize.
  void buildGui();
  void OnWindowResize() override { buildGui(); }
  // Closes the full-screen window when it exists and is open.
  void closeFullScreenWindow();
  // isFullScreen off, the full-screen window gone and the layout normal again.
  void leaveFullScreenMode();
  // REAPER opened its floating FX window while full screen was hidden.
  void leaveHiddenFullScreen();
  // The window mode it was in (0 to 3), for putWindowBackAfterRebuild.
  int takeWindowOutForRebuild();
  void putWindowBackAfterRebuild(int mode);

  // ---------------------------------------------------------------------
  // GUI controls: colours, view models and the state the controls show
  // ---------------------------------------------------------------------
  // The window background and its panels for the current window mode,
  // asked for at every draw of the background.
  WindowColors getWindowColors();
  // What a control draws of the cells, read under the plug-in lock: the
  // audio thread changes cells under it. Held only while reading, never
  // while painting, so the audio thread never waits for a paint.
  template <typename Read>
  auto readCellState(Read read) {
    PluginLockGuard guard(GetLock());
    return read();
  }
  // The colour a slot button shows for its item; it also sets the text
  // colour that reads on it (left as it is for an empty or recording slot).
  IColor getSlotItemColor(Slot* slot, IText& text);
  // Every listed model lets go of its controls and leaves its list; the
  // cells keep the models they hold until the next layout replaces them.
  void detachViewModels();
  // A held flag changed away from the main thread; any thread may say so.
  void noteMidiTriggerHeldChanged() { midiTriggerHeldChanged.store(true, std::memory_order_relaxed); }
  // On the window's timer: after such a change, every shown MIDI control
  // button is marked dirty, so each draws its cell's flag as it is now.
  void redrawMidiControlButtonsIfHeldChanged();
  bool areMidiControlButtonsEnabled() const { return midiControlButtonsAreEnabled; }
  bool isDockingEnabled() const { return dockingIsEnabled; }
  bool isInFullScreenMode() const { return isFullScreen; }
  int getLocalSettingsPage() const { return localSettingsPage; }
  int getSlotSettingsPage() const { return slotSettingsPage; }
  // A page further or back, then a redraw of all controls.
  void changeLocalSettingsPage(int delta);
  void changeSlotSettingsPage(int delta);
  // The toolbar's status line shows the text for a while.
  void setStatusMessage(const std::string& text);
  void clearStatusMessage();
  // Since the last status message was set; very long when none was.
  int secondsSinceStatusMessage() const;
  // A line in REAPER's console.
  void logToConsole(const std::string& text);
  // Cell metrics of the grid buttons in the current mode.
  int getRowHeight() const;
  int getTransportButtonWidth() const;
  int getMainButtonWidth() const;
  int getMidiControlButtonWidth() const;
  // Stows away the clips being edited and brings the arrangement back.
  void restoreArrangeView();

  // ---------------------------------------------------------------------
  // GUI build and layout geometry
  // ---------------------------------------------------------------------
  // Attach the toolbar, the grid (with its view models) and the detail
  // panel with their top edges at the given y.
  void layoutToolbar(int top);
  void layoutGrid(int top);
  void layoutDetailPanel(int top);
  // Builds a new control set at the current mode's size; the old controls
  // are deleted on the main thread 10 seconds later.
  void rebuildViewLayout();
  // The monitor rectangle that full-screen mode covers.
  IRect getGuiRect() const;
  // Full-screen mode with a monitor to divide among the cells.
  bool isFullScreenLayout() const;
  // Column unit, column pitch, grid top and detail panel top of the current mode.
  double getColumnUnit() const;
  int getColumnPitch() const;
  int getGridTop() const;
  int getDetailPanelTop() const;
  // Store the view flag and rebuild the GUI.
  void setToolbarEnabled(bool enabled);
  void setDetailViewEnabled(bool enabled);
  void setMidiControlButtonsEnabled(bool enabled);
  bool isToolbarEnabled() const { return toolbarIsEnabled; }
  bool isDetailViewEnabled() const { return detailViewIsEnabled; }
  // Opens the full-screen window again after a rebuild.
  void openFullScreenWindow();
  // Controls that a rebuild took out of the window; they may still be on
  // the call stack, so they are deleted at a later rebuild once their time
  // is up, or with the instance.
  struct RetiredControls {
    int64_t deletableFrom = 0;
    std::shared_ptr<std::vector<IControl*>> controls;
  };
  std::vector<RetiredControls> retiredControls;

  // ---------------------------------------------------------------------
  // Saved state
  // ---------------------------------------------------------------------
  // The project keeps the grid as this plug-in's chunk: a JSON description
  // of the grid's layout and of the takes and tracks its slots and groups
  // are bound to, then the values of all parameters. Loading also reads the
  // older layout, whose parameter values of an 8 x 8 grid come first.
  static constexpr const char* kStateVersion = "1.14.1";
  bool SerializeState(ByteChunk& chunk) override;
  // The chunk's length when the state was read, else startPos.
  int UnserializeState(const ByteChunk& chunk, int startPos) override;
  // Brings the settings of a state saved by an older version (empty: one
  // that wrote no version) up to date, without telling the host.
  void migrateSettings(const std::string& storedVersion);
  // Binds the group to the first track of the project with the GUID;
  // nothing when there is none.
  void setGroupTrackByGuid(Group* group, const GUID& guid);
  // The controller template with that identifier becomes the active one; an
  // unknown identifier changes nothing.
  void activateControllerTemplateById(const std::string& id);

  // ---------------------------------------------------------------------
  // MIDI control: templates, destinations, key assignment, MIDI input
  // ---------------------------------------------------------------------
  // The track's MIDI input, on the host's processing thread under the
  // plug-in lock: the active template's global triggers, REAPER commands and
  // modifiers, then MIDI learn, then the cells' keys. Consumed, never passed
  // on to the MIDI output.
  void ProcessMidiMsg(const IMidiMsg& msg) override;
  // The host asks for a note's name: the name of the cell that note triggers.
  bool MidiNoteName(int noteNumber, char* name) override;
  const std::vector<ControllerTemplate>& getControllerTemplates() const { return controllerTemplates; }
  const ControllerTemplate& getActiveControllerTemplate() const { return activeControllerTemplate; }
  // A destination of the cell: the cell itself, or (when `dynamic`) its
  // position inside the controlled area, which follows the area when it
  // scrolls. The scene group is always fixed.
  std::shared_ptr<MidiDestination> createMidiDestination(MidiLearnable* cell, bool dynamic) const;
  // The cell the key triggers now; null when none.
  MidiLearnable* getCellByMidiKey(MidiKey key) const;
  // The trigger's mode maps the value onto its target, which is then set
  // through the parameter dispatch; unknown targets do nothing.
  void applyGlobalTrigger(const GlobalMidiTrigger& trigger, int midiValue);
  // Slots, scenes and groups (the scene group included); null for others.
  static MidiLearnable* asMidiLearnable(Cell* cell);

  // Key assignment, run by the dispatch of a cell's "Assign MIDI" parameter.
  // Keys other than note-on and control-change keys remove the cell's key.
  // A key that another cell had moves to this one.
  void assignMidiKeyFromInt(Cell* cell, int packedKey);
  void assignMidiNote(Cell* cell, int note);
  void assignMidiKey(Cell* cell, MidiKey key);
  void removeMidiKey(Cell* cell);
  // While the template's triggers are fixed: the key goes to the cell's
  // controller position (the scene group keeps its own).
  void storeFixedMidiKey(Cell* cell, MidiKey key);

 private:
  void dispatchCellKey(MidiLearnable* cell, bool press);
  bool untriggerGroupForEmptyCell(MidiLearnable* cell);
  void triggerCellFromMidi(MidiLearnable* cell);
  void untriggerCellFromMidi(MidiLearnable* cell);
  void toggleCellFromMidi(MidiLearnable* cell);
  void removeFixedMidiKeyOf(Cell* cell);

 public:
  // ---------------------------------------------------------------------
  // Controller lights and applying or exporting controller templates
  // ---------------------------------------------------------------------
  // The light value the active template gives the slot's state; -1 when an
  // empty slot stays dark unless forced. `blink` is set for the states that
  // follow the beat.
  int getSlotLightValue(Slot* slot, bool& blink);
  // The light with the cell's effective key.
  void sendCellLight(Cell* cell, int value, bool blink);
  // One undoable step "Activate controller " + the template's name.
  void activateControllerTemplate(const ControllerTemplate& layout, bool overwriteMidiTriggers);
  // The first loaded template with exactly that id; none: nothing.
  void activateControllerTemplateById(const std::string& id, bool overwriteMidiTriggers);
  // Initialises the controller, returns the controlled area to the origin
  // and either replaces the cell keys by the template's or keeps them,
  // moving them between learned and fixed storage as the template needs.
  void applyControllerTemplate(const ControllerTemplate& layout, bool overwriteMidiTriggers);
  void convertLearnedKeysToFixed();
  void convertFixedKeysToLearned();
  // A template holding the current cell keys at their grid positions, as
  // pretty-printed JSON; the export prints it to REAPER's console.
  std::string buildExampleControllerTemplate() const;
  void writeExampleControllerTemplate();

 private:
  // The fixed key stored at the cell's controller position.
  MidiKey findFixedMidiKeyOf(Cell* cell) const;
  void convertLearnedKeyToFixed(Cell* cell);
  void convertFixedKeyToLearned(Cell* cell);

 public:
  // What a change of a global parameter does, where its row in the global
  // parameter table calls it. The play and offset defaults take the
  // parameter's choice index.
  void setDefaultPlayStartTimeFromParam(int choice) { defaultPlayStartTime = choice + 1; }
  void setDefaultPlayStopTimeFromParam(int choice) { defaultPlayStopTime = choice + 1; }
  void setDefaultOffsetModeFromParam(int choice) { defaultOffsetMode = choice + 1; }
  void setDefaultMidiToggleModeFromParam(bool on) { defaultMidiToggleMode = on; }
  void setSluggishnessToleranceFromParam(int milliseconds) { sluggishnessTolerance = milliseconds; }
  void setWriteModeFromParam(bool on);
  void setControlledColumnFromParam(int column);
  void setControlledRowFromParam(int row);
  void endMidiLearnFromParam();
  void fillSlotFromSelection(Slot* slot);
  void fillSlotWithCopyFromSelection(Slot* slot);

 private:
  // Tests reach the model's private state through this peer.
  friend class GridlarkTestPeer;
  // The steps of one state load, defined with the loading code.
  struct SavedStateLoad;

  // Parameter dispatch: the global parameters, then each kind of cell
  // block (k is the offset in the block).
  void dispatchGlobalParam(int index, double value);
  void dispatchCellParam(int index, double value);
  void dispatchSlotParam(Slot* slot, int k, int index, double value);
  void dispatchSceneParam(Scene* scene, int k, int index, double value);
  void dispatchGroupParam(Group* group, int k, int index, double value);
  // The press of a guarded switch: the plug-in is ready and the debounce
  // lets the change through.
  bool isPress(int index);
  // Whether a change of the global parameter reaches its handler.
  bool passesGuard(GlobalParamHandler::Guard guard, int index, bool on);
  // A content command on the main thread for the slot whose block holds the
  // parameter, found again when the task runs.
  void runSlotCommandInMainThread(int index, void (Gridlark::*command)(Slot*));
  void clearSlotKeepingItem(Slot* slot);
  void clearSlotDeletingItem(Slot* slot);

  // Construction steps that follow a successful framework start-up.
  void createGraphics();
  void registerWithReaper();
  void registerActions();
  void unregisterFromReaper();
  void unregisterActions();
  void forceReaperSettings();
  void setUpSettingsFile();

  // Grid and selection.
  std::vector<Group*> groups;
  std::vector<Scene*> scenes;
  std::vector<std::vector<Slot*>> slots;
  Group* sceneGroup = nullptr;
  int numDisplayedColumns = 8;
  int numDisplayedRows = 8;
  int numDisplayedColumnsFullScreen = 4;
  int numDisplayedRowsFullScreen = 8;
  int leftmostColumn = 0;
  int upmostRow = 0;
  int leftmostControlledColumn = 0;
  int upmostControlledRow = 0;
  Cell* clipboardCell = nullptr;
  bool clipboardIsCut = false;
  Cell* selectedCell = nullptr;
  Cell* midiLearnCell = nullptr;
  Cell* dragSourceCell = nullptr;
  // The cell whose learned key waits for the main thread to store it.
  Cell* learnedKeyCell = nullptr;
  std::unique_ptr<SingletonCell> localSettingsCell;
  std::unique_ptr<SingletonCell> preferencesCell;
  std::unique_ptr<SingletonCell> aboutCell;
  // One row per displayed row, one model per displayed column.
  std::vector<std::vector<std::shared_ptr<SlotModel>>> slotModels;
  std::vector<std::shared_ptr<SceneModel>> sceneModels;
  std::vector<std::shared_ptr<GroupModel>> groupModels;
  std::atomic<bool> midiTriggerHeldChanged{false};

  // Parameters and settings. The play and offset defaults are stored one
  // above the choice index of their global parameters.
  ParamTriggerStates paramTriggerStates;
  int defaultPlayStartTime = 3;
  int defaultPlayStopTime = 1;
  int defaultOffsetMode = 1;
  bool defaultMidiToggleMode = true;
  int sluggishnessTolerance = 100;  // milliseconds
  bool toolbarIsEnabled = true;
  bool detailViewIsEnabled = true;
  bool midiControlButtonsAreEnabled = true;
  bool dockingIsEnabled = false;
  LocalSettings localSettings;
  std::string settingsFilePath;
  bool stateIsLoading = false;
  bool stateIsSaving = false;

  // MIDI control.
  std::vector<ControllerTemplate> controllerTemplates;
  ControllerTemplate activeControllerTemplate;
  std::string slotModifierAction;
  std::string sceneModifierAction;
  std::string groupModifierAction;
  std::unordered_map<MidiKey, std::shared_ptr<MidiDestination>> midiDestinations;
  std::unordered_map<GridPosition, MidiKey, GridPositionHash> fixedSlotMidiKeys;
  std::unordered_map<int, MidiKey> fixedSceneMidiKeys;
  std::unordered_map<int, MidiKey> fixedGroupMidiKeys;

  // Engine: the host's time of the previous and of the current audio block.
  ITimeInfo previousTimeInfo;
  ITimeInfo currentTimeInfo;
  // The one field of the block's time that the main thread asks for, copied
  // by each block: the main thread reads it without taking the plug-in lock.
  std::atomic<bool> transportRunningInLastBlock{false};
  // Where the last block of the running transport ended: the play position
  // while a transport stop is handled (getPlayPosition).
  double lastRunningPlayPosition = 0.0;
  std::vector<Slot*> pendingSlots;
  std::vector<Slot*> loopingSlots;
  int currentBeat = -1;
  int lastRedrawnBeat = -1;
  bool midiPanicRequested = false;
  Slot* tempoDetectionSlot = nullptr;
  // Counts the detections started, so that a start's task knows it is current.
  int tempoDetectionRun = 0;
  bool midiOverdubActive = false;
  Slot* slotAwaitingTransportStart = nullptr;
  // A launch's task started the transport and no audio block has seen it
  // run. Written under the plug-in lock; read first without it on every run
  // of the main loop.
  std::atomic<bool> transportStartUnseen{false};
  // Counts the user's stops that took back a waiting transport start: a
  // start task posted before one of them does not start the transport.
  std::atomic<int> transportStartsWithdrawn{0};
  // Transport-start tasks posted and neither run nor taken back.
  int transportStartTasksWaiting = 0;
  bool slotsResumedThisRun = false;
  bool transportStopping = false;
  bool resetInProgress = false;
  bool wasPausedAtStop = false;
  bool playClipsWithArrangement = false;
  bool playArrangementWithClips = false;
  bool writeModeIsEnabled = false;
  // Recording bookkeeping.
  MediaTrack* recordModeChangedTrack = nullptr;
  int recordModeChangedTrackOldMode = 0;
  std::vector<MediaTrack*> tracksToRestore;
  // REAPER's "projrecmode" as an overdub found it; -1 none.
  int savedProjectRecordMode = -1;
  // Why the last recording start could not arm its session.
  std::string recordingStartProblem;
  // The automatic record-arm of tracks as last read on the main thread, for
  // the audio thread, which does not read track chunks. Under the lock.
  std::unordered_map<MediaTrack*, bool> autoRecArmOfTrack;
  // recordSelectedSlot is running (host notifications can call it again).
  bool recordingSelectedSlot = false;
  // Items waiting to be deleted, with the slot that held each.
  std::map<MediaItem*, Slot*> itemsToDelete;
  // Run once by the audio block at the next transport start or stop.
  std::function<void()> onTransportStart = [] {};
  std::function<void()> onTransportStop = [] {};

  // Launching and transport.
  int lastProcessedBeat = -1;
  // The running beat step, in which each slot's item is validated once.
  std::atomic<const ItemCheckStep*> itemCheckStep{nullptr};
  // The last stop time quantised in a step, read and written under the lock.
  struct QuantisedStop {
    std::uint64_t step = 0;
    double playPosition = 0.0;
    int mode = 0;
    int tolerance = 0;
    double time = 0.0;
  };
  QuantisedStop lastQuantisedStop;
  bool sceneTriggerInProgress = false;
  bool untriggeringSelectedSlot = false;
  void runTransportStopHandling(bool paused);
  void runTransportStartHandling();
  // After the CSurf_OnPlay of a launch's task: watched until an audio block
  // sees the transport run.
  void noteTransportStartMade();
  void runPerBeatWalk(double playPosition, int measure);
  void settlePendingSlots(double playPosition);
  // Lengthens a looped item so that it ends two to four measures after the
  // measure of the play position.
  void extendLoopingItem(Slot* slot, int currentMeasure);
  void sendMidiPanic();
  void redrawSlotLater(Slot* slot);
  // Queues the walk that redraws the slots asked for, unless it is queued.
  void queueRequestedRedraws();
  void redrawRequestedSlots();
  // Whether a task that redraws the requested slots is queued.
  std::atomic<bool> slotRedrawQueued{false};
  void findVanishedItems();
  // Whether a task that finds the waiting slots' items is queued.
  std::atomic<bool> vanishedItemSearchQueued{false};
  void redrawSlotNow(Slot* slot);
  // The scene's transport button, at once on the main thread, else by a
  // queued task while the scene is still in the grid.
  void redrawSceneNow(Scene* scene);
  // On the main thread only; elsewhere it answers yes, and the redraw it
  // queues finds out on the main thread.
  bool isGuiWindowOpen();
  void setSlotTriggerParam(Slot* slot, bool on);
  void setSceneTriggerParam(Scene* scene, bool on);
  void makeWriteModeCopyLater(MediaItem* item);
  void scheduleFollowUpItem(Slot* slot, MediaItem* oldItem, double oldPosition);
  bool isContinueMode(Slot* slot);
  bool isValidItem(MediaItem* item);
  bool isMidiItemSource(MediaItem* item);
  void rescaleRateForTempo(MediaItem* item, double fromTime, double toTime);
  // Queued tasks check that the slot they captured is still in the grid.
  bool isSlotInGrid(const Slot* slot) const;
  void postTransportStartForLaunch(Slot* slot, bool keepItemSettings);

  // Slot content and item edits.
  void fillSlotWithItem(Slot* slot, MediaItem* item, bool skipPreparation, bool askAboutAnacrusis);
  void fillSlotsWithItems(Slot* start, const std::vector<MediaItem*>& items, bool alongRow);
  MediaItem* prepareItemForFill(MediaItem* item, bool askAboutAnacrusis);
  MediaItem* glueOnly(MediaItem* item);
  void emptySlotKeepingItem(Slot* slot);
  // Runs the command as one undo step unless the slot refuses new content;
  // true when it ran.
  bool changeSlotContent(Slot* slot, const std::string& undoName, const std::function<void()>& change);
  void parkItemLeavingSlot(Slot* slot, MediaItem* newItem);
  void editTakeSourceSection(MediaItem* item, double start, double length, double overlap, bool midiHint);
  void changeSectionInPlace(MediaItem* item, double start, double length, double overlap);
  void addLoopFadePointsForLength(Slot* slot, double recordedLength);
  void rememberArrangeViewForEditing(MediaItem* item);
  int askUser(const char* text, const char* caption, int type);
  bool poolsMidiOnSplit();

  // Window and REAPER bindings.
  std::unique_ptr<GridlarkControlSurface> controlSurface;
  accelerator_register_t acceleratorRegistration{};
  HWND dockWindow = nullptr;
  bool isFullScreen = false;
  std::shared_ptr<FullScreenWindow> fullScreenWindow;
  TrackHeightSnapshot trackHeightSnapshot;
  // The docker did not take the GUI: it stays in its floating window until
  // docking is set again.
  bool dockerRefusedWindow = false;
  HWND getGuiWindow();
  std::string getDockTitle();
  void fallBackFromDocker();
  void moveShownWindowWhereDockingSays();
  std::string statusMessage;
  int statusMessageTime = -1;
  IControl* messageLabel = nullptr;
  int localSettingsPage = 0;
  int slotSettingsPage = 0;
};

}  // namespace gridlark
