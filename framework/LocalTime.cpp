#include "framework/LocalTime.h"

namespace vessaloft {

std::tm localTime(std::time_t when) {
  std::tm local{};
  // std::localtime shares one result among all threads; each system has its
  // own reentrant form.
#if defined(_WIN32)
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  return local;
}

}  // namespace vessaloft
