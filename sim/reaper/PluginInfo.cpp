#include "sim/reaper/PluginInfo.h"

namespace sim {

std::string PluginInfo::shortDisplayName() const {
  return vendor.empty() ? effectName : effectName + " (" + vendor + ")";
}

std::string PluginInfo::displayName() const { return "VST: " + shortDisplayName(); }

std::string PluginInfo::fileStem() const {
  const size_t dot = fileName.find('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace sim
