// What the simulator needs of the operating system beyond the standard
// library: loading plug-in libraries, fresh folders and the process's number.
// One implementation for POSIX systems, one for Windows.
#pragma once

#include <filesystem>
#include <string>

namespace sim::os {

// The file name extension of a plug-in library: ".so", or ".dll" on Windows.
const char* libraryExtension();

// Loads a library for the life of the process (modules are never unloaded, as
// in REAPER: a module
// unloaded while its font and image libraries hold caches would leak them). Null on failure, with the loader's reason
// in `error`.
void* loadLibrary(const std::string& path, std::string& error);
void* librarySymbol(void* library, const char* name);

// A new, empty folder of its own under the system's temporary folder, its
// name starting with the prefix.
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

int processId();

// Paths are UTF-8 text in the scenarios and in REAPER's API. A path made from
// narrow text would be read in the ANSI code page on Windows, so text and
// paths cross here.
std::filesystem::path pathFromUtf8(const std::string& text);
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace sim::os
