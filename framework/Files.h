#pragma once

#include <boost/filesystem/path.hpp>

namespace vessaloft {

// The path names an existing entry of any kind.
bool fileExists(const boost::filesystem::path& path);
// Creates the missing folders above the path and the file itself (empty) when
// it is missing; an existing file keeps its content. False on any failure.
bool ensureFileExists(const boost::filesystem::path& path);

}  // namespace vessaloft
