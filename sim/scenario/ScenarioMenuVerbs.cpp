// Files dropped onto a plug-in's window, and the check of the last menu the
// plug-in showed.
#include <string>
#include <vector>

#include "platform/win32/win32.h"
#include "platform/win32/Win32Simulation.h"
#include "sim/host/Editor.h"
#include "sim/reaper/TransportModel.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

// `drop NAME X Y FILE...`: the files land on the window at once.
void dropVerb(ScenarioContext& c) {
  const WindowInput editor = guiInput(c, c.words.text("fx name"));
  const int x = c.words.integer("x");
  const int y = c.words.integer("y");
  std::vector<std::string> files;
  while (!c.words.done()) files.push_back(c.sessionPath(c.words.text("file")));
  if (files.empty()) throw ScenarioError("drop NAME X Y FILE...: name at least one file");
  if (!editor.dropFiles(files, x, y)) throw ScenarioError("the window takes no files at that point");
  c.session.reaper().transport().runMainThread();
}

std::string describe(const Win32MenuItemRecord& item) {
  std::string text = "\"" + item.text + "\"";
  if (item.checked) text += " checked";
  if (item.grayed) text += " greyed";
  return text;
}

}  // namespace

// `expect menu "ENTRY" [checked] [greyed]`: the newest menu the plug-in
// showed has the entry, in a submenu too, checked and greyed exactly as
// given (a flag not given must be off).
void expectMenu(ScenarioContext& c) {
  const std::string wanted = c.words.text("entry");
  bool checked = false;
  bool greyed = false;
  while (!c.words.done()) {
    if (c.words.accept("checked")) {
      checked = true;
    } else if (c.words.accept("greyed")) {
      greyed = true;
    } else {
      throw ScenarioError("expect menu \"ENTRY\" [checked] [greyed]");
    }
  }
  const std::vector<Win32MenuRecord> menus = Win32RecordedMenus();
  const std::string what = "menu entry \"" + wanted + "\"";
  if (menus.empty()) return c.report(false, what, "no menu was shown");
  for (const Win32MenuItemRecord& item : menus.back().items) {
    if (item.separator || item.text != wanted) continue;
    const bool ok = item.checked == checked && item.grayed == greyed;
    return c.report(ok, what, "actual " + describe(item));
  }
  std::string entries;
  for (const Win32MenuItemRecord& item : menus.back().items) {
    if (!item.separator) entries += (entries.empty() ? "" : ", ") + describe(item);
  }
  c.report(false, what, "not in the menu: " + entries);
}

void addMenuVerbs(std::map<std::string, ScenarioVerb>& verbs) { verbs["drop"] = dropVerb; }

}  // namespace sim
