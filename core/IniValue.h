#pragma once

#include <string>

namespace gridlark {

// The value of key in section of an ini file (at most 254 characters); empty
// when absent or when the file name is empty.
std::string readIniValue(const std::string& file, const std::string& section, const std::string& key);

}  // namespace gridlark
