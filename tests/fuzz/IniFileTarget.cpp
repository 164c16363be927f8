// An ini file as another program or a damaged disk may leave it. Every
// section and key the text names is read, the plug-in's local settings are
// read from it, and a value written to it must read back.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/LocalSettings.h"
#include "framework/IniFiles.h"
#include "kit/WideText.h"
#include "tests/fuzz/FuzzTargets.h"

namespace gridlark::fuzz {

namespace {

struct Name {
  std::string section;
  std::string key;
};

// Sections and keys as a reader of ini files would see them in the text.
std::vector<Name> namesIn(const std::string& text) {
  std::vector<Name> names;
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      section = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
    } else if (const size_t equals = line.find('='); equals != std::string::npos) {
      names.push_back({section, line.substr(0, equals)});
    }
    if (names.size() > 64) break;
  }
  return names;
}

std::string scratchFile() {
  return (std::filesystem::temp_directory_path() / ("gridlark-fuzz-" + std::to_string(getpid()) + ".ini")).string();
}

}  // namespace

void iniFile(Input input) {
  const std::string text(input.begin(), input.end());
  const std::string path = scratchFile();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  for (const Name& name : namesIn(text)) {
    const std::string value = vessaloft::readIniString(path, name.section, name.key);
    // The reader's buffer holds 254 characters (UTF-16 units) and the end.
    if (WideFromUtf8(value).size() > 254) std::abort();
  }
  LocalSettings settings;
  settings.read(path);
  (void)readLocalSetting(path, LocalSettings::kMinBpmKey);

  const std::string written = "123 fuzz";
  if (vessaloft::writeIniString(path, "fuzz section", "fuzz key", written) &&
      vessaloft::readIniString(path, "fuzz section", "fuzz key") != written) {
    std::fprintf(stderr, "a value written to an ini file does not read back\n");
    std::abort();
  }
  std::remove(path.c_str());
}

}  // namespace gridlark::fuzz
