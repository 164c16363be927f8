/*
 * Answers REAPER's action calls by forwarding them to the running Reaper's ActionModel, and enters
 * these functions in the ApiTable. The model is looked up at each call, so no reference to it
 * outlives a Reaper here. Null arguments are dealt with before the model sees them.
 */
#include "sim/reaper/KeyboardRouting.h"
#include "sim/reaper/ActionFunctions.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/reaper/ReaperFunctions.h"
#include "platform/win32/win32.h"
#include "sim/reaper/ActionModel.h"
#include "sim/reaper/ApiTable.h"
#include "sim/reaper/Reaper.h"

namespace sim {

namespace {

ActionModel& actions() { return Reaper::running().actions(); }

void Main_OnCommandEx(int command, int flag, ReaProject* proj) { actions().run(command, flag, proj); }

int InsertMedia(const char* file, int mode) { return file ? actions().insertMedia(file, mode) : 0; }

void PreventUIRefresh(int prevent_count) { actions().preventUiRefresh(prevent_count); }

void GetMouseModifier(const char* context, int modifier_flag, char* action, int action_sz) {
  if (!action || action_sz <= 0) return;
  const std::string answer = actions().mouseModifier(context ? context : "", modifier_flag);
  // snprintf cuts the answer to fit and still terminates it: with action_sz 2, "39" arrives as
  // "3".
  std::snprintf(action, static_cast<size_t>(action_sz), "%s", answer.c_str());
}

// Only the main section is modelled; its handle is a fixed token.
KbdSectionInfo* mainSection() {
  // The static's address is non-null and the same on each call, so sections can be compared by
  // pointer; it must not be dereferenced as a KbdSectionInfo.
  static int token = 0;
  return reinterpret_cast<KbdSectionInfo*>(&token);
}

KbdSectionInfo* SectionFromUniqueID(int uniqueID) { return uniqueID == 0 ? mainSection() : nullptr; }

// Key-down messages for REAPER's main window, with the modifiers held now.
int kbd_translateAccelerator(HWND, MSG* msg, KbdSectionInfo* section) {
  // A null section is refused too, because the token is never null.
  if (!msg || msg->message != WM_KEYDOWN || section != mainSection()) return 0;
  return actions().translateKey(static_cast<int>(msg->wParam), heldModifiers(), nullptr);
}

}  // namespace

void installActionFunctions(ApiTable& table) {
  GRIDLARK_SIM_DEFINE(table, InsertMedia);
  GRIDLARK_SIM_DEFINE(table, Main_OnCommandEx);
  GRIDLARK_SIM_DEFINE(table, PreventUIRefresh);
  GRIDLARK_SIM_DEFINE(table, GetMouseModifier);
  GRIDLARK_SIM_DEFINE(table, SectionFromUniqueID);
  GRIDLARK_SIM_DEFINE(table, kbd_translateAccelerator);
}

}  // namespace sim
