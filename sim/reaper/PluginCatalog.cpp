/*
 * Finds the plug-in library that a name means, by file name or by the effect name the plug-in
 * reports. File names are tried first because they need only a directory listing, while an effect
 * name may mean loading libraries. Identities read on the way are kept by path and attempted paths
 * are noted, so repeated searches load little; changing the folder forgets both.
 */
#include "sim/reaper/PluginCatalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "sim/driver/SystemCalls.h"
#include "sim/host/Plugin.h"

namespace sim {

namespace fs = std::filesystem;

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes must be compared first, since std::equal reads as many characters from `b` as `a`
  // has. The casts matter too: toupper is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

namespace {

std::vector<fs::path> libraries(const std::string& folder) {
  std::vector<fs::path> paths;
  std::error_code error;
  // The error_code forms do not throw on file system errors, so a missing folder gives an empty
  // list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == os::libraryExtension()) paths.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the scan order repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

PluginInfo fileInfo(const fs::path& path) {
  PluginInfo info;
  info.path = path.string();
  info.fileName = path.filename().string();
  return info;
}

// The folder's libraries, those whose file name is the wanted name without
// blanks and without a vendor in parentheses first ("Gridlark Worker
// (Vessaloft)" suggests "GridlarkWorker.so").
std::vector<fs::path> scanOrder(const std::string& folder, const std::string& name) {
  std::string likelyStem;
  // Without " (" find returns npos, and substr then takes the whole name.
  for (char c : name.substr(0, name.find(" ("))) {
    if (c != ' ') likelyStem += c;
  }
  std::vector<fs::path> paths = libraries(folder);
  // The stable form keeps the sorted order within both groups.
  std::stable_partition(paths.begin(), paths.end(),
                        [&](const fs::path& path) { return sameNameIgnoringCase(path.stem().string(), likelyStem); });
  return paths;
}

// "vst: Foo" gives "Foo", a bare "VST:" gives an empty name, and a name without a listed prefix
// comes back unchanged.
std::string withoutTypePrefix(const std::string& name) {
  for (const char* prefix : {"VST:", "VSTi:", "VST2:", "VST2i:"}) {
    const size_t length = std::char_traits<char>::length(prefix);
    if (name.size() >= length && sameNameIgnoringCase(name.substr(0, length), prefix)) {
      const size_t start = name.find_first_not_of(' ', length);
      return start == std::string::npos ? std::string() : name.substr(start);
    }
  }
  return name;
}

}  // namespace

void PluginCatalog::setFolder(const std::string& folder) {
  folder_ = folder;
  tried_.clear();
  known_.clear();
}

std::optional<PluginInfo> PluginCatalog::byFileName(const std::string& name) {
  for (const fs::path& path : libraries(folder_)) {
    PluginInfo info = fileInfo(path);
    if (sameNameIgnoringCase(name, info.fileName) || sameNameIgnoringCase(name, info.fileStem())) {
      // Loads nothing: the effect name and vendor are filled in only if this path is already
      // known.
      auto it = known_.find(info.path);
      return it != known_.end() ? it->second : info;
    }
  }
  return std::nullopt;
}

std::optional<PluginInfo> PluginCatalog::byEffectName(const std::string& rawName) {
  const std::string name = withoutTypePrefix(rawName);
  if (name.empty()) return std::nullopt;
  auto matches = [&](const PluginInfo& info) {
    return !info.effectName.empty() &&
           (sameNameIgnoringCase(name, info.shortDisplayName()) || sameNameIgnoringCase(name, info.effectName));
  };
  // Known identities come first, as they cost no loading.
  for (const auto& entry : known_) {
    if (matches(entry.second)) return entry.second;
  }
  // Scans library by library, the likeliest first, and stops at the first
  // match: loading a plug-in runs its constructor, which may do a lot.
  for (const fs::path& path : scanOrder(folder_, name)) {
    // The path is marked as tried before it is loaded, so a library that fails is not loaded again
    // until the folder is set anew.
    if (known_.count(path.string()) || !tried_.insert(path.string()).second) continue;
    if (std::optional<PluginInfo> info = readIdentity(path)) {
      // Kept even when it does not match, so a later search for this effect finds it above.
      known_[info->path] = *info;
      if (matches(*info)) return info;
    }
  }
  return std::nullopt;
}

std::optional<PluginInfo> PluginCatalog::find(const std::string& name) {
  if (auto found = byFileName(name)) return found;
  return byEffectName(name);
}

void PluginCatalog::remember(const PluginInfo& info) { known_[info.path] = info; }

std::optional<PluginInfo> PluginCatalog::readIdentity(const fs::path& path) {
  try {
    // The instance serves only to read the names and is destroyed on return.
    std::unique_ptr<Plugin> plugin = Plugin::load(host_, path.string());
    PluginInfo info = fileInfo(path);
    info.effectName = plugin->effectName();
    info.vendor = plugin->vendorString();
    return info;
  } catch (const std::exception&) {
    return std::nullopt;  // not a plug-in (the window-system library lives in the same folder)
  }
}

}  // namespace sim
