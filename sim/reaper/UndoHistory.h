// Each project's undo history as REAPER keeps it: the points made, each
// with the project as it stored it, and where the project stands in them.
// Undo puts the project of the point before back, redo that of the point
// after; a point made after an undo drops what redo would have brought
// back. A project starts at a state with nothing in it, before its first
// point: the scenario's own edits make points too (see UndoLog for the
// plain record of titles that checks read).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/reaper/ProjectState.h"

namespace sim {

class Project;
class Reaper;

class UndoHistory {
 public:
  explicit UndoHistory(Reaper& reaper) : reaper_(reaper) {}
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  // Stores the project as a point with these flags stores it (ProjectState.h).
  void record(Project& project, const std::string& title, int flags);
  // False when there is nothing to undo (redo).
  bool undo(Project& project);
  bool redo(Project& project);

  // The titles undo would take back, oldest first, and those redo would
  // bring back, next first.
  std::vector<std::string> undoable(const Project& project) const;
  std::vector<std::string> redoable(const Project& project) const;

 private:
  struct Point {
    std::string title;
    ProjectState state;
  };
  struct History {
    ProjectState start;
    std::vector<Point> points;
    size_t position = 0;  // points[0 .. position) are in effect
    const ProjectState& current() const { return position == 0 ? start : points[position - 1].state; }
  };

  Reaper& reaper_;
  std::map<const Project*, History> histories_;
};

}  // namespace sim
