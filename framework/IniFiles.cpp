/*
 * Wraps the Win32 profile calls for UTF-8 callers: names and values are widened to UTF-16 on the
 * way in, and a value read is narrowed on the way out.
 */
#include "framework/IniFiles.h"

#include "kit/WideText.h"
#include "platform/win32/win32.h"

namespace vessaloft {

namespace {

constexpr DWORD iniValueBufferSize = 255;

}  // namespace

std::string readIniString(const std::string& file, const std::string& section, const std::string& key) {
  if (file.empty()) {
    return {};
  }
  WCHAR buffer[iniValueBufferSize] = {};
  GetPrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(), WideFromUtf8("").c_str(), buffer,
                           iniValueBufferSize, WideFromUtf8(file).c_str());
  // Utf8FromWide is given no length, so the text must end inside the buffer.
  buffer[iniValueBufferSize - 1] = WCHAR{};
  return Utf8FromWide(buffer);
}

bool writeIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  if (file.empty()) {
    return false;
  }
  // An empty value still passes a non-null pointer, so it is stored as empty; a null would delete
  // the key.
  return WritePrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(key).c_str(),
                                    WideFromUtf8(value).c_str(), WideFromUtf8(file).c_str()) != FALSE;
}

}  // namespace vessaloft
