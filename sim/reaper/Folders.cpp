/*
 * Builds a temporary REAPER folder tree, points the system's special folders at it, and takes both
 * away at the end. The setters change a stored path and its special folder without touching the
 * disk; placeIn is what moves folders. The ini functions stand apart from the class and read the
 * whole file again on each call.
 */
#include "sim/reaper/Folders.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "sim/driver/Driver.h"
#include "sim/driver/SystemCalls.h"

namespace sim {

namespace fs = std::filesystem;

Folders::Folders() {
  root_ = os::utf8FromPath(os::makeTemporaryFolder("gridlark-sim-"));
  base_ = root_;
  appData_ = root_ + kSeparator + "appdata";
  resource_ = appData_ + kSeparator + "REAPER";
  commonAppData_ = root_ + kSeparator + "commonappdata";
  program_ = root_ + kSeparator + "program";
  // Creating the resource folder also creates the application data folder above it. This must
  // precede the write of REAPER.ini, since a stream creates no folders.
  for (const std::string& folder : {resource_, commonAppData_, program_}) fs::create_directories(os::pathFromUtf8(folder));
  std::ofstream(os::pathFromUtf8(reaperIni())) << "[REAPER]\n";
  Win32SetSpecialFolder(CSIDL_APPDATA, appData_.c_str());
  Win32SetSpecialFolder(CSIDL_COMMON_APPDATA, commonAppData_.c_str());
}

Folders::~Folders() {
  Win32SetSpecialFolder(CSIDL_APPDATA, nullptr);
  Win32SetSpecialFolder(CSIDL_COMMON_APPDATA, nullptr);
  std::error_code ignored;
  // With an error code, a folder that cannot be removed does not throw out of the destructor.
  fs::remove_all(os::pathFromUtf8(root_), ignored);
}

void Folders::placeIn(const std::string& name) {
  base_ = root_ + kSeparator + name;
  fs::create_directories(os::pathFromUtf8(base_));
  const auto moved = [this](const std::string& folder, const char* leaf) {
    const std::string target = base_ + kSeparator + leaf;
    std::error_code absent;
    // The rename may fail without an exception, as when no project folder was made; the target
    // path is returned all the same.
    fs::rename(os::pathFromUtf8(folder), os::pathFromUtf8(target), absent);
    return target;
  };
  program_ = moved(program_, "program");
  moved(root_ + kSeparator + "project", "project");
  setCommonAppData(moved(commonAppData_, "commonappdata"));
  setAppData(moved(appData_, "appdata"));
  // setAppData leaves resource_ alone, so its path is rebuilt to follow the move.
  resource_ = appData_ + kSeparator + "REAPER";
}

void Folders::setAppData(const std::string& path) {
  appData_ = path;
  Win32SetSpecialFolder(CSIDL_APPDATA, appData_.c_str());
}

void Folders::setCommonAppData(const std::string& path) {
  commonAppData_ = path;
  Win32SetSpecialFolder(CSIDL_COMMON_APPDATA, commonAppData_.c_str());
}

namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(os::pathFromUtf8(path));
  std::string line;
  while (std::getline(in, line)) {
    // A carriage return left in place would defeat isSection's exact comparison and end up in
    // values.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool isSection(const std::string& line, const std::string& section) { return line == "[" + section + "]"; }

bool isKey(const std::string& line, const std::string& key) {
  // The '=' must follow at once, so the key "vst" does not match "vstpath=x". The size test keeps
  // the index in range.
  return line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=';
}

}  // namespace

void writeIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) {
  std::vector<std::string> lines = readLines(path);
  const std::string entry = key + "=" + value;
  size_t header = 0;
  while (header < lines.size() && !isSection(lines[header], section)) ++header;
  if (header == lines.size()) {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  } else {
    // A new key goes at the section's end. With "[A]", "x=1", "[B]", adding y to A gives header 0
    // and end 2, so y lands before "[B]".
    size_t end = header + 1;
    while (end < lines.size() && (lines[end].empty() || lines[end][0] != '[')) ++end;
    size_t existing = header + 1;
    while (existing < end && !isKey(lines[existing], key)) ++existing;
    if (existing < end) {
      lines[existing] = entry;
    } else {
      lines.insert(lines.begin() + static_cast<long>(end), entry);
    }
  }
  fs::create_directories(os::pathFromUtf8(path).parent_path());
  std::ofstream out(os::pathFromUtf8(path), std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
}

std::string readIniValue(const std::string& path, const std::string& section, const std::string& key) {
  bool inSection = false;
  for (const std::string& line : readLines(path)) {
    if (!line.empty() && line[0] == '[') {
      inSection = isSection(line, section);
    } else if (inSection && isKey(line, key)) {
      return line.substr(key.size() + 1);
    }
  }
  return "";
}

}  // namespace sim
