// What the simulated REAPER holds outside the plug-ins' windows, as checks
// and set-up verbs:
//
// `expect selection [ID...]`: exactly these items of the current project
//   are selected (none named: no item is).
// `expect ini FILE SECTION KEY "VALUE"`: a value of an ini file: `settings`
//   is the main plug-in's settings.ini (where the plug-in keeps it: the
//   user's application data folder when one is there, else REAPER's resource
//   folder), `reaper` is REAPER.ini; any other FILE is a path in REAPER's
//   resource folder. A key that is absent reads as "".
// `expect file-dialog [folder PATH] [file "NAME"] [title "TITLE"] [save]`:
//   the newest file dialog a plug-in opened. PATH is absolute, or starts
//   with `$RESOURCE` (REAPER's resource folder), `$PROJECT` (the project's
//   folder) or `$FILES` (the session's folder of files).
// `controller-template FILE`: copies a controller template (a JSON file,
//   relative to the scenario's folder) into the folder where the main
//   plug-in looks for templates, in REAPER's resource folder. Instances read
//   the templates when they are made, so this comes before their `fx` line
//   (and after `project`).
// `folders NAME`: places the session's folders of REAPER and Windows (the
//   user's and the shared application data folders, REAPER's resource and
//   program folders, the project folder) in a folder of that name, as on a
//   machine whose user is so named. Plug-ins ask for their folders when they
//   are made, so this comes before `controller-template` and the `fx` lines.
#include <filesystem>
#include <set>

#include "sim/driver/Driver.h"
#include "sim/driver/SystemCalls.h"
#include "sim/reaper/Item.h"
#include "sim/reaper/Reaper.h"
#include "sim/scenario/ScenarioContext.h"
#include "sim/scenario/ScenarioError.h"

namespace sim {

namespace {

constexpr const char* kProductFolder = "Gridlark";

std::string joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

void expectSelection(ScenarioContext& c) {
  std::set<std::string> wanted;
  std::set<MediaItem*> wantedItems;
  while (!c.words.done()) {
    const std::string id = c.words.text("item id");
    wanted.insert(id);
    wantedItems.insert(c.session.item(id));
  }
  std::set<std::string> actual;
  bool same = true;
  for (Item* item : c.session.reaper().items(nullptr)) {
    if (item->selected() != (wantedItems.count(handleOf(item)) != 0)) same = false;
    if (item->selected()) actual.insert(c.session.referenceOf(handleOf(item)));
  }
  c.report(same, c.line,
           same ? "" : "expected " + joined(wanted) + ", actual " + joined(actual));
}

std::string settingsFile(Reaper& reaper) {
  const std::filesystem::path kept = os::pathFromUtf8(reaper.folders().appData()) / kProductFolder / "settings.ini";
  if (std::filesystem::exists(kept)) return os::utf8FromPath(kept);
  return os::utf8FromPath(os::pathFromUtf8(reaper.folders().resource()) / kProductFolder / "settings.ini");
}

std::string iniFile(ScenarioContext& c, const std::string& written) {
  Reaper& reaper = c.session.reaper();
  if (written == "settings") return settingsFile(reaper);
  if (written == "reaper") return reaper.folders().reaperIni();
  return os::utf8FromPath(os::pathFromUtf8(reaper.folders().resource()) / os::pathFromUtf8(written));
}

void expectIni(ScenarioContext& c) {
  const std::string file = iniFile(c, c.words.text("ini file"));
  const std::string section = c.words.text("section");
  const std::string key = c.words.text("key");
  const std::string wanted = c.words.text("value");
  c.words.finish();
  const std::string actual = readIniValue(file, section, key);
  c.report(actual == wanted, c.line, actual == wanted ? "" : "expected \"" + wanted + "\", actual \"" + actual + "\"");
}

// A folder as a check writes it, with the session's folders by name.
std::string folderPath(ScenarioContext& c, const std::string& written) {
  const Folders& folders = c.session.reaper().folders();
  const std::pair<const char*, std::string> names[] = {{"$RESOURCE", folders.resource()},
                                                       {"$PROJECT", folders.projectFolder()},
                                                       {"$FILES", c.session.files().string()}};
  for (const auto& [name, folder] : names) {
    if (written.rfind(name, 0) == 0) return folder + written.substr(std::string(name).size());
  }
  if (!os::pathFromUtf8(written).is_absolute()) {
    throw ScenarioError("a folder is absolute or starts with $RESOURCE, $PROJECT or $FILES: \"" + written + "\"");
  }
  return written;
}

bool sameFolder(const std::string& a, const std::string& b) {
  return os::pathFromUtf8(a).lexically_normal() / "" == os::pathFromUtf8(b).lexically_normal() / "";
}

void expectFileDialog(ScenarioContext& c) {
  std::optional<std::string> folder, file, title;
  bool save = false;
  while (!c.words.done()) {
    if (c.words.accept("folder")) {
      folder = folderPath(c, c.words.text("folder"));
    } else if (c.words.accept("file")) {
      file = c.words.text("file name");
    } else if (c.words.accept("title")) {
      title = c.words.text("title");
    } else if (c.words.accept("save")) {
      save = true;
    } else {
      throw ScenarioError("unknown file dialog check \"" + c.words.peek().text + "\" (folder, file, title or save)");
    }
  }
  const std::vector<Win32FileDialogRecord> dialogs = Win32RecordedFileDialogs();
  if (dialogs.empty()) return c.report(false, c.line, "no file dialog was opened");
  const Win32FileDialogRecord& dialog = dialogs.back();
  std::string problems;
  auto compare = [&](const char* what, const std::string& expected, const std::string& actual, bool same) {
    if (!same) problems += (problems.empty() ? "" : "; ") + std::string(what) + " expected \"" + expected +
                           "\", actual \"" + actual + "\"";
  };
  if (folder) compare("folder", *folder, dialog.initialDir, sameFolder(*folder, dialog.initialDir));
  if (file) compare("file", *file, dialog.initialFile, *file == dialog.initialFile);
  if (title) compare("title", *title, dialog.title, *title == dialog.title);
  if (save && !dialog.save) problems += (problems.empty() ? "" : "; ") + std::string("an open dialog, not a save dialog");
  c.report(problems.empty(), c.line, problems);
}

void controllerTemplateVerb(ScenarioContext& c) {
  const std::filesystem::path source = c.path(c.words.text("template file"));
  c.words.finish();
  if (!std::filesystem::is_regular_file(source)) throw ScenarioError("cannot read " + source.string());
  const std::filesystem::path folder =
      os::pathFromUtf8(c.session.reaper().folders().resource()) / kProductFolder / "controllers";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::filesystem::copy_file(source, folder / source.filename(), std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error) throw ScenarioError("cannot install " + source.string() + ": " + error.message());
}

void foldersVerb(ScenarioContext& c) {
  const std::string name = c.words.text("folder name");
  c.words.finish();
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
    throw ScenarioError("a folder name is one folder's name: \"" + name + "\"");
  }
  c.session.reaper().folders().placeIn(name);
}

}  // namespace

void addHostChecks(std::map<std::string, ScenarioVerb>& checks) {
  checks["selection"] = expectSelection;
  checks["ini"] = expectIni;
  checks["file-dialog"] = expectFileDialog;
}

void addHostVerbs(std::map<std::string, ScenarioVerb>& verbs) {
  verbs["controller-template"] = controllerTemplateVerb;
  verbs["folders"] = foldersVerb;
}

}  // namespace sim
