#include "framework/IniFiles.h"

#include "platform/win32/win32.h"

namespace vessaloft {

namespace {

constexpr DWORD iniValueBufferSize = 255;

}  // namespace

std::string readIniString(const std::string& file, const std::string& section, const std::string& key) {
  if (file.empty()) {
    return {};
  }
  char buffer[iniValueBufferSize] = {};
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, iniValueBufferSize, file.c_str());
  buffer[iniValueBufferSize - 1] = '\0';
  return std::string(buffer);
}

bool writeIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  if (file.empty()) {
    return false;
  }
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != FALSE;
}

}  // namespace vessaloft
