#include "sim/host/EffectRegistry.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace sim::effect_registry {

namespace {

std::shared_mutex& registryMutex() {
  static std::shared_mutex mutex;
  return mutex;
}

std::map<AEffect*, Plugin*>& registry() {
  static std::map<AEffect*, Plugin*> map;
  return map;
}

thread_local Plugin* loadingPlugin = nullptr;

}  // namespace

void add(AEffect* effect, Plugin* plugin) {
  std::unique_lock lock(registryMutex());
  registry()[effect] = plugin;
}

void remove(AEffect* effect) {
  std::unique_lock lock(registryMutex());
  registry().erase(effect);
}

Plugin* find(AEffect* effect) {
  if (!effect) return nullptr;
  std::shared_lock lock(registryMutex());
  auto it = registry().find(effect);
  return it == registry().end() ? nullptr : it->second;
}

LoadingScope::LoadingScope(Plugin* plugin) : previous_(loadingPlugin) { loadingPlugin = plugin; }

LoadingScope::~LoadingScope() { loadingPlugin = previous_; }

Plugin* LoadingScope::current() { return loadingPlugin; }

}  // namespace sim::effect_registry
