#include "sim/host/EffectRegistry.h"

#include <atomic>
#include <cstddef>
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

// How many effects are registered, for a lookup that finds none without the
// lock: plug-ins made without the loader call the host at every parameter.
std::atomic<std::size_t> registeredCount{0};

thread_local Plugin* loadingPlugin = nullptr;

}  // namespace

void add(AEffect* effect, Plugin* plugin) {
  std::unique_lock lock(registryMutex());
  registry()[effect] = plugin;
  registeredCount.store(registry().size(), std::memory_order_release);
}

void remove(AEffect* effect) {
  std::unique_lock lock(registryMutex());
  registry().erase(effect);
  registeredCount.store(registry().size(), std::memory_order_release);
}

Plugin* find(AEffect* effect) {
  if (!effect || registeredCount.load(std::memory_order_acquire) == 0) return nullptr;
  std::shared_lock lock(registryMutex());
  auto it = registry().find(effect);
  return it == registry().end() ? nullptr : it->second;
}

LoadingScope::LoadingScope(Plugin* plugin) : previous_(loadingPlugin) { loadingPlugin = plugin; }

LoadingScope::~LoadingScope() { loadingPlugin = previous_; }

Plugin* LoadingScope::current() { return loadingPlugin; }

}  // namespace sim::effect_registry
