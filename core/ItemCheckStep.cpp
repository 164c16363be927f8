#include "core/ItemCheckStep.h"

#include "core/Gridlark.h"
#include "kit/PluginLock.h"
#include "platform/reaper/ReaperApi.h"

namespace gridlark {

namespace {

// Process-wide, so that the steps of two instances never share a number.
std::atomic<std::uint64_t> lastNumber{0};

}  // namespace

// A step begun inside another goes on with it: what the outer step found
// valid is still valid.
ItemCheckStep::ItemCheckStep(ReaProject* project, Holder& holder)
    : holder_(holder),
      outer_(holder.load(std::memory_order_relaxed)),
      number_(outer_ ? outer_->number_ : lastNumber.fetch_add(1, std::memory_order_relaxed) + 1),
      projectIsCurrent_(outer_ ? outer_->projectIsCurrent_ : EnumProjects(-1, nullptr, 0) == project) {
  holder_.store(this, std::memory_order_relaxed);
}

ItemCheckStep::~ItemCheckStep() { holder_.store(outer_, std::memory_order_relaxed); }

// A step is set and cleared while its thread holds the lock, so another
// thread never finds one it could use.
const ItemCheckStep* ItemCheckStep::current(PluginLock& lock, const Holder& holder) {
  if (!lock.isHeldByCurrentThread()) return nullptr;
  return holder.load(std::memory_order_relaxed);
}

const ItemCheckStep* Gridlark::getItemCheckStep() { return ItemCheckStep::current(GetLock(), itemCheckStep); }

}  // namespace gridlark
