/*
 * Passes the lookup on to the framework's reader and returns its result unchanged.
 */
#include "core/IniValue.h"

#include "framework/IniFiles.h"

namespace gridlark {

std::string readIniValue(const std::string& file, const std::string& section, const std::string& key) {
  return vessaloft::readIniString(file, section, key);
}

}  // namespace gridlark
