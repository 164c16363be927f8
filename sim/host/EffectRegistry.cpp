#include "sim/host/EffectRegistry.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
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

// Each add or remove counts here, so that a thread's last find stays good
// while the count is unchanged: a plug-in calls the host again and again for
// its own effect, and the repeat then takes no lock.
std::atomic<std::uint64_t> changes{0};

struct LastFound {
  AEffect* effect = nullptr;
  Plugin* plugin = nullptr;
  std::uint64_t changes = 0;
};
constinit thread_local LastFound lastFound;

thread_local Plugin* loadingPlugin = nullptr;

}  // namespace

void add(AEffect* effect, Plugin* plugin) {
  std::unique_lock lock(registryMutex());
  registry()[effect] = plugin;
  changes.fetch_add(1, std::memory_order_release);
  registeredCount.store(registry().size(), std::memory_order_release);
}

void remove(AEffect* effect) {
  std::unique_lock lock(registryMutex());
  registry().erase(effect);
  changes.fetch_add(1, std::memory_order_release);
  registeredCount.store(registry().size(), std::memory_order_release);
}

Plugin* find(AEffect* effect) {
  if (!effect) return nullptr;
  const std::uint64_t changed = changes.load(std::memory_order_acquire);
  if (lastFound.effect == effect && lastFound.changes == changed) return lastFound.plugin;
  if (registeredCount.load(std::memory_order_acquire) == 0) return nullptr;
  std::shared_lock lock(registryMutex());
  auto it = registry().find(effect);
  if (it == registry().end()) return nullptr;
  lastFound = {effect, it->second, changed};
  return it->second;
}

LoadingScope::LoadingScope(Plugin* plugin) : previous_(loadingPlugin) { loadingPlugin = plugin; }

LoadingScope::~LoadingScope() { loadingPlugin = previous_; }

Plugin* LoadingScope::current() { return loadingPlugin; }

}  // namespace sim::effect_registry
