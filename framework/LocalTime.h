// The calendar time of a moment in the local time zone, safe from any thread.
#pragma once

#include <ctime>

namespace vessaloft {

std::tm localTime(std::time_t when);

}  // namespace vessaloft
