// Installs the REAPER templates shipped in the common application data folder
// into REAPER's resource folder, and keeps them up to date.
#pragma once

#include <string>

namespace gridlark {

void installTemplates();
// Copies "<common app data>/Gridlark/REAPER/<relativePath>" to
// "<resource folder>/<relativePath>" when the target is missing or older.
// Failures end the installation of that template silently.
void installTemplate(const std::string& relativePath);

}  // namespace gridlark
