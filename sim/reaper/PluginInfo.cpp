/*
 * Builds the names a plug-in is shown by, and splits a name written in a chunk back into kind and
 * effect name.
 */
#include "sim/reaper/PluginInfo.h"

#include <algorithm>
#include <cctype>

namespace sim {

std::string PluginInfo::shortDisplayName() const {
  return vendor.empty() ? effectName : effectName + " (" + vendor + ")";
}

PluginInfo PluginInfo::offline(const std::string& tag, const std::string& writtenName, const std::string& fileName) {
  PluginInfo info;
  info.fileName = fileName;
  info.kind = tag;
  info.effectName = writtenName;
  const size_t colon = writtenName.find(": ");
  // Only an unbroken run of letters and digits before the first ": " counts as a kind, so "My
  // Synth: Lead" stays whole under the block's tag.
  const bool prefixed = colon != std::string::npos && colon > 0 &&
                        std::all_of(writtenName.begin(), writtenName.begin() + static_cast<long>(colon),
                                    [](unsigned char c) { return std::isalnum(c) != 0; });
  if (prefixed) {
    info.kind = writtenName.substr(0, colon);
    // A vendor in parentheses stays part of effectName while vendor stays empty, so displayName()
    // gives back the written text.
    info.effectName = writtenName.substr(colon + 2);
  }
  return info;
}

std::string PluginInfo::displayName() const { return kind + ": " + shortDisplayName(); }

std::string PluginInfo::fileStem() const {
  const size_t dot = fileName.find('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace sim
