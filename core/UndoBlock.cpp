#include "core/UndoBlock.h"

#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// Shared by every instance: one command at a time owns REAPER's undo block.
bool undoBlockIsOpen = false;

// REAPER's flag for an undo point that covers every kind of project state.
constexpr int kAllUndoStates = -1;

}  // namespace

bool UndoBlock::isAnyBlockOpen() { return undoBlockIsOpen; }

UndoBlock::UndoBlock(std::string title, ReaProject* project, PluginLock& lock)
    : isOwner_(!undoBlockIsOpen), title_(std::move(title)), project_(project), lock_(lock) {
  if (!isOwner_) return;
  undoBlockIsOpen = true;
  Undo_BeginBlock2(project_);
}

UndoBlock::~UndoBlock() {
  if (!isOwner_) return;
  auto endBlock = [project = project_, title = std::move(title_)] {
    Undo_EndBlock2(project, title.c_str(), kAllUndoStates);
    undoBlockIsOpen = false;
  };
  lock_.deferOrRun(endBlock);
}

}  // namespace gridlark
