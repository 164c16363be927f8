// Paths are UTF-8 text in the product, as REAPER gives and takes them. On
// Windows a path made from narrow text, or turned back into narrow text, goes
// through the ANSI code page, which garbles every character beyond it; so
// text and paths cross here, through UTF-16 on Windows.
#pragma once

#include <string>

#include <boost/filesystem/path.hpp>

namespace vessaloft {

boost::filesystem::path pathFromUtf8(const std::string& text);
std::string utf8FromPath(const boost::filesystem::path& path);

}  // namespace vessaloft
