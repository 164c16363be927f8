/*
 * Defines the pointers through which REAPER's functions are called, null until something binds
 * them, and lists each beside its name in one of two constant tables, required or optional.
 * Pointers and tables expand from the same lists, so a function added to a list gets both its
 * pointer and its row.
 */
#include "platform/reaper/ReaperApi.h"

#define GRIDLARK_REAPER_DEFINE(ret, name, params) ReaperFn_##name name = nullptr;
GRIDLARK_REAPER_FUNCTIONS(GRIDLARK_REAPER_DEFINE)
GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(GRIDLARK_REAPER_DEFINE)
#undef GRIDLARK_REAPER_DEFINE

namespace {

// The slot is the address of the pointer variable, not its value, so storing through it sets the
// pointer that callers use. GetTrack, for example, becomes {"GetTrack",
// reinterpret_cast<void**>(&GetTrack)}.
#define GRIDLARK_REAPER_ENTRY(ret, name, params) {#name, reinterpret_cast<void**>(&name)},
const ReaperApiEntry kTable[] = {GRIDLARK_REAPER_FUNCTIONS(GRIDLARK_REAPER_ENTRY)};
const ReaperApiEntry kOptionalTable[] = {GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(GRIDLARK_REAPER_ENTRY)};
#undef GRIDLARK_REAPER_ENTRY

}  // namespace

// The count is in rows, not bytes, and is written unconditionally, so it must not be null. The
// table is static: the caller must not free it.
const ReaperApiEntry* reaperApiTable(std::size_t* count) {
  *count = sizeof(kTable) / sizeof(kTable[0]);
  return kTable;
}

const ReaperApiEntry* reaperOptionalApiTable(std::size_t* count) {
  *count = sizeof(kOptionalTable) / sizeof(kOptionalTable[0]);
  return kOptionalTable;
}
