/*
 * Counts nested undo blocks and logs one point when the count returns to zero, with a mutex
 * guarding both the count and the points.
 */
#include "sim/reaper/UndoLog.h"

namespace sim {

void UndoLog::begin(ReaProject*) {
  std::lock_guard<std::mutex> guard(mutex_);
  ++openBlocks_;
}

bool UndoLog::end(ReaProject* project, const std::string& title, int flags, bool* pointMade) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Set before the early return, so the caller gets an answer even when no block was open.
  if (pointMade) *pointMade = false;
  if (openBlocks_ == 0) return false;
  // REAPER nests blocks: only the outermost end makes an undo point.
  if (--openBlocks_ == 0) {
    // Title and flags are those of the outermost end; what inner ends pass is dropped.
    points_.push_back({project, title, flags});
    if (pointMade) *pointMade = true;
  }
  return true;
}

std::vector<UndoPoint> UndoLog::points() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return points_;
}

std::vector<std::string> UndoLog::titles() const {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<std::string> titles;
  for (const UndoPoint& point : points_) titles.push_back(point.title);
  return titles;
}

int UndoLog::openBlocks() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return openBlocks_;
}

void UndoLog::clear() {
  std::lock_guard<std::mutex> guard(mutex_);
  points_.clear();
  openBlocks_ = 0;
}

}  // namespace sim
