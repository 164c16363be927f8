/*
 * Keeps the map behind the inline find(). Adding and removing lock it exclusively, while lookups
 * share the lock.
 */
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

}  // namespace

void add(AEffect* effect, Plugin* plugin) {
  std::unique_lock lock(registryMutex());
  registry()[effect] = plugin;
  // Outdates every thread's last find, so a removed effect is not answered from memory.
  state::changes.fetch_add(1, std::memory_order_release);
  state::registeredCount.store(registry().size(), std::memory_order_release);
}

void remove(AEffect* effect) {
  std::unique_lock lock(registryMutex());
  registry().erase(effect);
  state::changes.fetch_add(1, std::memory_order_release);
  state::registeredCount.store(registry().size(), std::memory_order_release);
}

Plugin* state::findLocked(AEffect* effect, std::uint64_t changed) {
  std::shared_lock lock(registryMutex());
  auto it = registry().find(effect);
  if (it == registry().end()) return nullptr;
  // Stamped with the count read before the lock: if an effect came in between, the next find looks
  // here again. Misses are not remembered.
  lastFound = {effect, it->second, changed};
  return it->second;
}

}  // namespace sim::effect_registry
