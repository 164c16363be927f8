// Files dropped onto a plug-in's window, and the check of the last menu the
// plug-in showed.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sim/driver/Driver.h"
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
  letMainThreadRun(c);
}

std::string describe(const Win32MenuItemRecord& item) {
  std::string text = "\"" + item.text + "\"";
  if (item.checked) text += " checked";
  if (item.grayed) text += " greyed";
  return text;
}

}  // namespace

namespace {

// The entry's submenu path: "" for the top menu, "3" for the submenu at the
// fourth entry, and so on.
std::string parentPath(const Win32MenuItemRecord& item) {
  const size_t slash = item.path.rfind('/');
  return slash == std::string::npos ? std::string() : item.path.substr(0, slash);
}

// Every menu the plug-ins showed; a menu check counts them as seen.
std::vector<Win32MenuRecord> menusSeen(ScenarioContext& c) {
  std::vector<Win32MenuRecord> menus = Win32RecordedMenus();
  c.session.setMenusChecked(menus.size());
  return menus;
}

// The newest menu the plug-in showed; an error when none was.
Win32MenuRecord newestMenu(ScenarioContext& c) {
  const std::vector<Win32MenuRecord> menus = menusSeen(c);
  if (menus.empty()) throw ScenarioError("no menu was shown");
  return menus.back();
}

// `in "SUBMENU"`: the entries of the first submenu, depth first, with that
// label. Without it: every entry, in submenus too.
std::vector<Win32MenuItemRecord> entriesIn(const Win32MenuRecord& menu, const std::optional<std::string>& submenu) {
  if (!submenu) return menu.items;
  for (const Win32MenuItemRecord& owner : menu.items) {
    if (!owner.hasSubmenu || owner.text != *submenu) continue;
    std::vector<Win32MenuItemRecord> entries;
    for (const Win32MenuItemRecord& item : menu.items) {
      if (parentPath(item) == owner.path) entries.push_back(item);
    }
    return entries;
  }
  throw ScenarioError("the menu has no submenu \"" + *submenu + "\"");
}

std::vector<Win32MenuItemRecord> topEntries(const Win32MenuRecord& menu) {
  std::vector<Win32MenuItemRecord> entries;
  for (const Win32MenuItemRecord& item : menu.items) {
    if (parentPath(item).empty()) entries.push_back(item);
  }
  return entries;
}

std::optional<std::string> takeSubmenu(Words& words) {
  if (!words.accept("in")) return std::nullopt;
  return words.text("submenu");
}

// An entry as the listing check writes it.
std::string listed(const Win32MenuItemRecord& item) { return item.separator ? "separator" : describe(item); }

}  // namespace

// `expect menu "ENTRY" [in "SUBMENU"] [checked] [greyed]`: the newest menu
// the plug-in showed has the entry, in a submenu too, checked and greyed
// exactly as given (a flag not given must be off).
// `expect menu entries [in "SUBMENU"] "ENTRY" [checked] [greyed] ...`: the
// menu (or submenu) lists exactly these entries in this order; the word
// `separator` stands for a separator.
void expectMenu(ScenarioContext& c) {
  if (c.words.accept("entries")) return expectMenuEntries(c);
  const std::string wanted = c.words.text("entry");
  const std::optional<std::string> submenu = takeSubmenu(c.words);
  bool checked = false;
  bool greyed = false;
  while (!c.words.done()) {
    if (c.words.accept("checked")) {
      checked = true;
    } else if (c.words.accept("greyed")) {
      greyed = true;
    } else {
      throw ScenarioError("expect menu \"ENTRY\" [in \"SUBMENU\"] [checked] [greyed]");
    }
  }
  const std::vector<Win32MenuRecord> menus = menusSeen(c);
  const std::string what = "menu entry \"" + wanted + "\"";
  if (menus.empty()) return c.report(false, what, "no menu was shown");
  const std::vector<Win32MenuItemRecord> entries = entriesIn(menus.back(), submenu);
  for (const Win32MenuItemRecord& item : entries) {
    if (item.separator || item.text != wanted) continue;
    const bool ok = item.checked == checked && item.grayed == greyed;
    return c.report(ok, what, "actual " + describe(item));
  }
  std::string listing;
  for (const Win32MenuItemRecord& item : entries) {
    if (!item.separator) listing += (listing.empty() ? "" : ", ") + describe(item);
  }
  c.report(false, what, "not in the menu: " + listing);
}

void expectMenuEntries(ScenarioContext& c) {
  const std::optional<std::string> submenu = takeSubmenu(c.words);
  std::vector<std::string> wanted;
  while (!c.words.done()) {
    if (c.words.accept("separator")) {
      wanted.push_back("separator");
    } else if (!c.words.peek().quoted && (c.words.peek().text == "checked" || c.words.peek().text == "greyed")) {
      if (wanted.empty() || wanted.back() == "separator") throw ScenarioError("a flag follows the entry it marks");
      wanted.back() += " " + c.words.text("flag");
    } else {
      const Word entry = c.words.take("entry");
      if (!entry.quoted) throw ScenarioError("an entry is quoted: \"" + entry.text + "\"");
      wanted.push_back("\"" + entry.text + "\"");
    }
  }
  const Win32MenuRecord menu = newestMenu(c);
  const std::vector<Win32MenuItemRecord> entries = submenu ? entriesIn(menu, submenu) : topEntries(menu);
  std::string actual;
  std::string expected;
  for (const Win32MenuItemRecord& item : entries) actual += (actual.empty() ? "" : " ") + listed(item);
  for (const std::string& entry : wanted) expected += (expected.empty() ? "" : " ") + entry;
  const std::string what = submenu ? "submenu \"" + *submenu + "\"" : std::string("menu");
  c.report(actual == expected, what + " entries", actual == expected ? "" : "actual " + actual);
}

// `expect no menu "ENTRY" [in "SUBMENU"]`: the newest menu lacks the entry.
// `expect no menu`: no menu was shown since the previous menu check (or
// the scenario's start).
void expectNoMenu(ScenarioContext& c) {
  const size_t before = c.session.menusChecked();
  const std::vector<Win32MenuRecord> menus = menusSeen(c);
  const size_t shown = menus.size() - std::min(before, menus.size());
  std::string detail;
  if (shown > 0) {
    const std::vector<Win32MenuItemRecord> entries = topEntries(menus.back());
    detail = std::to_string(shown) + " shown, the newest with " +
             (entries.empty() ? std::string("no entries") : "\"" + entries.front().text + "\" first");
  }
  c.report(shown == 0, "no menu", detail);
}

void expectNoMenuEntry(ScenarioContext& c) {
  if (c.words.done()) return expectNoMenu(c);
  const std::string unwanted = c.words.text("entry");
  const std::optional<std::string> submenu = takeSubmenu(c.words);
  c.words.finish();
  int found = 0;
  for (const Win32MenuItemRecord& item : entriesIn(newestMenu(c), submenu)) {
    found += !item.separator && item.text == unwanted ? 1 : 0;
  }
  c.report(found == 0, "no menu entry \"" + unwanted + "\"", found == 0 ? "" : "it is in the menu");
}

void addMenuVerbs(std::map<std::string, ScenarioVerb>& verbs) { verbs["drop"] = dropVerb; }

}  // namespace sim
