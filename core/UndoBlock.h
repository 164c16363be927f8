// One entry in REAPER's undo history for a command and every command it calls.
//
// The outermost block opens REAPER's undo block; nested ones join it. Ending
// the block waits for the plug-in lock's outermost release, because REAPER
// may call back into the plug-in (for its state) while it records the undo
// point, and that must not happen while this thread holds the lock.
#pragma once

#include <string>

#include "kit/PluginLock.h"
#include "platform/reaper/ReaperTypes.h"

namespace gridlark {

class UndoBlock {
 public:
  UndoBlock(std::string title, ReaProject* project, PluginLock& lock);
  ~UndoBlock();
  UndoBlock(const UndoBlock&) = delete;
  UndoBlock& operator=(const UndoBlock&) = delete;

  bool isOwner() const { return isOwner_; }

  // True between the outermost block's begin and its (possibly deferred) end,
  // across all instances of the plug-in.
  static bool isAnyBlockOpen();

 private:
  bool isOwner_;
  std::string title_;
  ReaProject* project_;
  PluginLock& lock_;
};

}  // namespace gridlark
