// Values of ini files, read and written through the Win32 profile functions.
// An empty file name is never passed on: Windows would take it for a file in
// its own folder.
#pragma once

#include <string>

namespace vessaloft {

// The value, cut to 254 characters; empty when the file, section or key is
// missing or the file name is empty.
std::string readIniString(const std::string& file, const std::string& section, const std::string& key);
// Creates the file or section when needed. False when nothing was written.
bool writeIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value);

}  // namespace vessaloft
