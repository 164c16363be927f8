// REAPER's actions as the simulator runs them, with the time selection and
// media insertion they work on.
//
// Main_OnCommandEx logs every call, offers the command to the plug-ins'
// "hookcommand" hooks first (as REAPER does), and when no hook took it runs
// REAPER's own action when the simulator performs it. The actions it
// performs are the ones the constructor lists (docs/scenarios.md lists them
// for scenario writers):
// - 40044 "Transport: Play/stop": stopped, it plays; otherwise it stops;
// - 40290 "Time selection: set time selection to items": from the start of
//   the first to the end of the last selected item of the project;
// - 40635 "Time selection: remove time selection";
// - 40362 "Item: glue items": per track, the selected items become one new
//   item from the start of the first to the end of the last, with one take
//   playing a new source (MIDI when every glued take played MIDI), selected;
//   the old items are deleted;
// - 1068 "Transport: Toggle repeat";
// - 40153 "Item: open in built-in MIDI editor" and 40109 "Item: open items in
//   primary external editor" (a MIDI take opens in the built-in editor too):
//   the MIDI editor shows the active take of the first selected item (of the
//   project, in track order) when it plays MIDI.
// - 40029 "Edit: Undo" and 40030 "Edit: Redo": the current project's undo
//   history (UndoHistory.h) steps back or forth.
// The loop range follows the time selection (REAPER's default of linked loop
// points). Any other action is only logged.
//
// InsertMedia, mode 0: a new item for the file on the first selected track at
// the edit cursor, as long as the file, the only selected item afterwards;
// mode 1: the same on a new track at the end; bit 8 (match tempo) changes
// nothing here. Only WAV files are read; other files fail (answer 0).
//
// PreventUIRefresh counts: the sum of its arguments, which must never fall
// below zero (a check failure otherwise).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

class Project;
class Reaper;

struct ActionRecord {
  int command = 0;
  int flag = 0;
  ReaProject* project = nullptr;
  bool handledByHook = false;  // a plug-in's "hookcommand" took it
  bool modelled = false;       // REAPER's own action ran in the model
};

class ActionModel {
 public:
  static constexpr int kSetTimeSelectionToItems = 40290;
  static constexpr int kRemoveTimeSelection = 40635;
  static constexpr int kGlueItems = 40362;
  static constexpr int kStop = 1016;
  static constexpr int kToggleRepeat = 1068;
  static constexpr int kOpenInMidiEditor = 40153;
  static constexpr int kOpenInExternalEditor = 40109;
  static constexpr int kUndo = 40029;
  static constexpr int kRedo = 40030;

  explicit ActionModel(Reaper& reaper);
  ActionModel(const ActionModel&) = delete;
  ActionModel& operator=(const ActionModel&) = delete;

  // Main_OnCommandEx (null project: the current one).
  void run(int command, int flag = 0, ReaProject* project = nullptr);
  // The command number of a registered action name ("command_id") or of a
  // decimal number; 0 when it names nothing.
  int commandOf(const std::string& nameOrNumber) const;

  using NativeAction = std::function<void(Project& project)>;
  void setNativeAction(int command, NativeAction action) { native_[command] = std::move(action); }
  bool isModelled(int command) const { return native_.count(command) != 0; }
  // The actions REAPER's model performs, in ascending order.
  std::vector<int> modelledCommands() const;
  // An action something here runs: REAPER's model, or a plug-in that
  // registered the command.
  bool knows(int command) const;

  const std::vector<ActionRecord>& log() const { return log_; }
  void clearLog() { log_.clear(); }

  // The time selection; false when there is none.
  bool timeSelection(ReaProject* project, double* start, double* end);
  // An end not after the start removes it.
  void setTimeSelection(ReaProject* project, double start, double end);

  // InsertMedia; answers 1 when an item was inserted, else 0.
  int insertMedia(const std::string& file, int mode);

  // The MIDI editor: the take it shows, null when it is closed (or its take
  // was deleted meanwhile).
  MediaItem_Take* midiEditorTake();
  void closeMidiEditor() { midiEditorTake_ = nullptr; }
  // REAPER's keymap of its main action section: a key (virtual key code
  // with REAPER's modifier bits 1 shift, 2 control, 4 alt) runs a command.
  // Space is bound to "Transport: Play/stop" (40044) from the start.
  static constexpr int kPlayStop = 40044;
  void bindKey(int virtualKey, int modifiers, int command);
  // kbd_translateAccelerator: the command bound to the key runs; 1 when one was
  // bound, else 0. Every key offered is logged.
  int translateKey(int virtualKey, int modifiers, ReaProject* project);
  struct KeyRecord {
    int key = 0;
    int modifiers = 0;
    int command = 0;  // 0: no binding
  };
  const std::vector<KeyRecord>& keyLog() const { return keyLog_; }
  void clearKeyLog() { keyLog_.clear(); }

  // The action bound to a mouse modifier in a context (GetMouseModifier):
  // the item context starts with copying on Control ("2") and pooled
  // copying on Shift+Control+Alt ("39"); everything else is unbound ("").
  void setMouseModifier(const std::string& context, int modifiers, const std::string& action);
  std::string mouseModifier(const std::string& context, int modifiers) const;

  void preventUiRefresh(int count);
  int uiRefreshPrevention() const { return uiRefreshPrevention_; }

 private:
  void playOrStop(Project& project);
  void openMidiEditor(Project& project);
  MediaItem_Take* midiEditorTake_ = nullptr;
  struct Range {
    double start = 0.0;
    double end = 0.0;
  };

  void setTimeSelectionToItems(Project& project);
  void glueItems(Project& project);

  Reaper& reaper_;
  std::map<int, NativeAction> native_;
  std::vector<ActionRecord> log_;
  std::map<std::pair<int, int>, int> keymap_;
  std::vector<KeyRecord> keyLog_;
  std::map<std::pair<std::string, int>, std::string> mouseModifiers_;
  std::map<const Project*, Range> timeSelections_;
  int uiRefreshPrevention_ = 0;
  int gluedFiles_ = 0;
};

}  // namespace sim
