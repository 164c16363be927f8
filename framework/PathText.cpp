/*
 * Converts between UTF-8 text and paths, widening to UTF-16 on Windows and passing the bytes
 * through unchanged elsewhere.
 */
#include "framework/PathText.h"

#include "kit/WideText.h"

namespace vessaloft {

#if defined(_WIN32)

boost::filesystem::path pathFromUtf8(const std::string& text) { return boost::filesystem::path(WideFromUtf8(text)); }

std::string utf8FromPath(const boost::filesystem::path& path) {
  return Utf8FromWide(path.native().c_str(), path.native().size());
}

#else

// The file system takes UTF-8 as it is.
boost::filesystem::path pathFromUtf8(const std::string& text) { return boost::filesystem::path(text); }

std::string utf8FromPath(const boost::filesystem::path& path) { return path.native(); }

#endif

}  // namespace vessaloft
