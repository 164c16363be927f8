// REAPER's undo history as the plug-ins write it with Undo_BeginBlock2 and
// Undo_EndBlock2: the titles of the points that closed blocks made, in order.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/reaper/ReaperTypes.h"

namespace sim {

struct UndoPoint {
  ReaProject* project = nullptr;
  std::string title;
  int flags = 0;
};

class UndoLog {
 public:
  UndoLog() = default;
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;

  void begin(ReaProject* project);
  // False when no block was open. `pointMade` tells whether this end closed
  // the outermost block, which makes the point.
  bool end(ReaProject* project, const std::string& title, int flags, bool* pointMade = nullptr);

  std::vector<UndoPoint> points() const;
  std::vector<std::string> titles() const;
  int openBlocks() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<UndoPoint> points_;
  int openBlocks_ = 0;
};

}  // namespace sim
