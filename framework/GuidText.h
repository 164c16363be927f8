// GUIDs as REAPER writes them: "{" + 8-4-4-4-12 hexadecimal digits + "}".
#pragma once

#include <string>

#include "platform/reaper/ReaperTypes.h"

namespace vessaloft {

// Empty when REAPER writes nothing.
std::string guidToStringWithBraces(const GUID& guid);
// The same text without its enclosing braces.
std::string guidToStringWithoutBraces(const GUID& guid);

}  // namespace vessaloft
