// What a scenario has built: the simulated REAPER and the names the scenario
// gave its tracks, items and plug-in instances. Names are the scenario's
// own; a name that was never given (or whose object was deleted) is an error.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"
#include "sim/reaper/Reaper.h"
#include "sim/scenario/SlotReader.h"

namespace sim {

class Editor;
class Fx;
class Plugin;

struct ProjectSettings {
  double tempo = 120.0;
  int numerator = 4;
  int denominator = 4;
  double sampleRate = 44100.0;
  int blockSize = 512;
  double mainRate = 30.0;
};

class ScenarioSession {
 public:
  // Plug-ins come from `pluginFolder`; files the scenario makes go to a
  // fresh temporary folder, removed with the session.
  explicit ScenarioSession(const std::string& pluginFolder);
  ~ScenarioSession();
  ScenarioSession(const ScenarioSession&) = delete;
  ScenarioSession& operator=(const ScenarioSession&) = delete;

  // The simulator, made with default settings on first use.
  Reaper& reaper();
  // The first call sets up the simulator's first project; later calls open
  // another project, which becomes the current one.
  void newProject(const ProjectSettings& settings);

  void nameTrack(const std::string& name, MediaTrack* track);
  MediaTrack* track(const std::string& name);
  void nameItem(const std::string& id, MediaItem* item);
  // The item's handle even when the item is gone (checks ask for that).
  // Besides the names items were given, "TRACK#N" names the N-th item (from
  // 1) on that track in REAPER's order, so items the plug-ins made can be
  // checked too; null when the track has fewer items.
  MediaItem* itemHandle(const std::string& id);
  // The track's items sorted by position, as REAPER lists them.
  std::vector<MediaItem*> itemsOn(MediaTrack* track);
  // A live item; an error when it is gone.
  MediaItem* item(const std::string& id);
  std::string nameOfItem(MediaItem* item);
  // What checks accept for the item: the ID it was given, else "TRACK#N"
  // (its place on its track); empty for an item on no track.
  std::string referenceOf(MediaItem* item);
  void nameFx(const std::string& name, MediaTrack* track, Fx* fx);
  // The REAPER FX index of the named instance on its track (input chain flag
  // included).
  int fxIndex(const std::string& name);
  MediaTrack* fxTrack(const std::string& name);
  Plugin& plugin(const std::string& name);
  void forgetFx(const std::string& name) { fx_.erase(name); }
  void forgetTrack(const std::string& name);

  // The named instance's floating FX window, shown as a user shows it in
  // REAPER, which opens the plug-in's editor there; an error when it is
  // shown already or the plug-in has no editor.
  Editor& openEditor(const std::string& name);
  // Hides the floating window when it is shown.
  void closeEditor(const std::string& name);
  // The floating window; an error when it is not shown.
  Editor& editor(const std::string& name);
  // Windows of instances on the track close before the track goes.
  void closeEditorsOn(MediaTrack* track);

  const std::filesystem::path& files() const { return files_; }
  // Where files the user keeps go (screenshots); see OutputFolder.h.
  const std::filesystem::path& output() const { return output_; }
  void setOutput(std::filesystem::path folder) { output_ = std::move(folder); }
  // Whether the session wrote anything into its output folder.
  bool wroteOutput() const { return wroteOutput_; }
  void noteOutputWritten() { wroteOutput_ = true; }
  // How slots of Gridlark instances are read.
  SlotReader& slots();
  // The length of REAPER's undo history at the last undo check, so that a
  // check can tell how many points one edit made.
  size_t undoPointsChecked() const { return undoPointsChecked_; }
  void setUndoPointsChecked(size_t count) { undoPointsChecked_ = count; }
  // How many menus the plug-ins had shown at the last menu check, so that a
  // check can tell whether one was shown since.
  size_t menusChecked() const { return menusChecked_; }
  void setMenusChecked(size_t count) { menusChecked_ = count; }

 private:
  struct NamedFx {
    MediaTrack* track;
    Fx* fx;
  };
  // REAPER makes items anew when it sets a track's state from text or puts
  // an undo point back: a name follows the item's GUID to its new handle.
  struct NamedItem {
    MediaItem* handle;
    GUID guid;
  };
  MediaItem* followed(NamedItem& named);
  void requireNewName(const std::string& kind, const std::string& name, bool taken);

  std::string pluginFolder_;
  std::filesystem::path files_;
  std::filesystem::path output_;
  bool wroteOutput_ = false;
  std::unique_ptr<Reaper> reaper_;
  std::optional<SlotReader> slots_;
  std::map<std::string, MediaTrack*> tracks_;
  std::map<std::string, NamedItem> items_;
  std::map<std::string, NamedFx> fx_;
  size_t undoPointsChecked_ = 0;
  size_t menusChecked_ = 0;
};

}  // namespace sim
