/*
 * Keeps one linear history per project: a list of stored states and a position that says how many
 * of them are in effect. Undo and redo move the position by one and restore the state it then
 * selects, and recording cuts the list at the position before adding to it.
 */
#include "sim/reaper/UndoHistory.h"

namespace sim {

void UndoHistory::record(Project& project, const std::string& title, int flags) {
  History& history = histories_[&project];
  ProjectState state = captureProjectState(reaper_, project, flags, history.current());
  // With five points and position 3, points[3] and points[4] are dropped, the new point becomes
  // points[3] and the position ends at 4.
  history.points.resize(history.position);
  history.points.push_back({title, std::move(state)});
  history.position = history.points.size();
}

bool UndoHistory::undo(Project& project) {
  History& history = histories_[&project];
  if (history.position == 0) return false;
  // The position moves first, so current() is already the state before the undone point, or the
  // start state at 0.
  --history.position;
  restoreProjectState(reaper_, project, history.current());
  return true;
}

bool UndoHistory::redo(Project& project) {
  History& history = histories_[&project];
  if (history.position == history.points.size()) return false;
  ++history.position;
  restoreProjectState(reaper_, project, history.current());
  return true;
}

std::vector<std::string> UndoHistory::undoable(const Project& project) const {
  std::vector<std::string> titles;
  auto found = histories_.find(&project);
  if (found == histories_.end()) return titles;
  for (size_t i = 0; i < found->second.position; ++i) titles.push_back(found->second.points[i].title);
  return titles;
}

std::vector<std::string> UndoHistory::redoable(const Project& project) const {
  std::vector<std::string> titles;
  auto found = histories_.find(&project);
  if (found == histories_.end()) return titles;
  const auto& points = found->second.points;
  for (size_t i = found->second.position; i < points.size(); ++i) titles.push_back(points[i].title);
  return titles;
}

}  // namespace sim
