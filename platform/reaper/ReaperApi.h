// REAPER's API as the plug-ins call it: one function pointer per function,
// named as REAPER names it, bound by name at start-up. Each deliverable holds
// its own copy of these pointers.
#pragma once

#include <cstddef>

#include "platform/reaper/ReaperFunctions.h"

#define GRIDLARK_REAPER_DECLARE(ret, name, params) extern ReaperFn_##name name;
GRIDLARK_REAPER_FUNCTIONS(GRIDLARK_REAPER_DECLARE)
GRIDLARK_REAPER_OPTIONAL_FUNCTIONS(GRIDLARK_REAPER_DECLARE)
#undef GRIDLARK_REAPER_DECLARE

// One row of the binding table: the function's name and the pointer it binds.
struct ReaperApiEntry {
  const char* name;
  void** slot;
};

// The binding table: every function the system calls.
const ReaperApiEntry* reaperApiTable(std::size_t* count);
// The functions bound when REAPER has them (GRIDLARK_REAPER_OPTIONAL_FUNCTIONS).
const ReaperApiEntry* reaperOptionalApiTable(std::size_t* count);
