// REAPER's main window, arrange view and MIDI editor as far as the simulator
// has them: there is no main window, the arrange view has a zoom level and
// nothing else, and the MIDI editor (opened by REAPER's actions, see
// ActionModel) takes no commands and its toggle actions are all off.
#include "sim/reaper/EditorViewFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

// adjustZoom: `forceset` 0 changes the zoom by the amount, anything else sets it.
constexpr int kChangeZoom = 0;
// REAPER's section of the MIDI editor's actions.
constexpr int kMidiEditorSection = 32060;

Reaper& reaper() { return Reaper::running(); }

double GetHZoomLevel() { return reaper().arrangeZoom; }

void adjustZoom(double amt, int forceset, bool, int) {
  double& zoom = reaper().arrangeZoom;
  zoom = forceset == kChangeZoom ? zoom + amt : amt;
}

// Track heights live in the tracks' info values; there is no track list to lay out.
void TrackList_AdjustWindows(bool) {}

// The simulated REAPER's main window carries only its main loop's timer
// (MainWindow) and is not handed out: boxes it would own have no owner.
HWND GetMainHwnd() { return nullptr; }

// Main section: what the plug-ins' "toggleaction" hooks answer.
int GetToggleCommandStateEx(int section_id, int command_id) {
  if (section_id == kMidiEditorSection) return 0;
  if (section_id != 0) return -1;
  return reaper().actionToggleState(command_id);
}

bool MIDIEditor_LastFocused_OnCommand(int, bool) { return false; }

// The MIDI editor's window stands for the editor; the simulator has one.
HWND midiEditorWindow() {
  static int window = 0;
  return reinterpret_cast<HWND>(&window);
}

HWND MIDIEditor_GetActive() { return reaper().actions().midiEditorTake() ? midiEditorWindow() : nullptr; }

MediaItem_Take* MIDIEditor_GetTake(HWND editor) {
  return editor == midiEditorWindow() ? reaper().actions().midiEditorTake() : nullptr;
}

// A theme of plain dark grey: every entry 0x333333 (native colour order).
void* GetColorThemeStruct(int* szOut) {
  static int theme[512] = {};
  if (theme[0] == 0) {
    for (int& entry : theme) entry = 0x333333;
  }
  if (szOut) *szOut = static_cast<int>(sizeof theme);
  return theme;
}

}  // namespace

void installEditorViewFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, GetColorThemeStruct);
  GRIDLARK_SIM_DEFINE(table, GetHZoomLevel);
  GRIDLARK_SIM_DEFINE(table, GetMainHwnd);
  GRIDLARK_SIM_DEFINE(table, GetToggleCommandStateEx);
  GRIDLARK_SIM_DEFINE(table, MIDIEditor_GetActive);
  GRIDLARK_SIM_DEFINE(table, MIDIEditor_GetTake);
  GRIDLARK_SIM_DEFINE(table, MIDIEditor_LastFocused_OnCommand);
  GRIDLARK_SIM_DEFINE(table, TrackList_AdjustWindows);
  GRIDLARK_SIM_DEFINE(table, adjustZoom);
}

}  // namespace sim
