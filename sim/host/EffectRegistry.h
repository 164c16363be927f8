#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/vst/vst2.h"

namespace sim {

class Plugin;

// Process-wide map from effect records to the instances that own them, and
// the instance whose entry point is running on the current thread. Internal
// to the host.
//
// The host callback asks at every call a plug-in makes, so the answers that
// need no lock are read inline: a thread's last find stays good while no
// effect came or went, and with no effect registered nothing is found.
namespace effect_registry {

void add(AEffect* effect, Plugin* plugin);
void remove(AEffect* effect);

namespace state {
struct LastFound {
  AEffect* effect;
  Plugin* plugin;
  std::uint64_t changes;
};
// Every add and remove counts here.
inline constinit std::atomic<std::uint64_t> changes{0};
// Plug-ins made without the loader call the host at every parameter.
inline constinit std::atomic<std::size_t> registeredCount{0};
inline constinit thread_local LastFound lastFound{};
inline constinit thread_local Plugin* loadingPlugin = nullptr;

// The registry's answer, under its lock; remembered as the thread's last find.
Plugin* findLocked(AEffect* effect, std::uint64_t changed);
}  // namespace state

// The count of changes is read before the registry, so that an answer
// remembered from it is never newer than the count it is stamped with.
inline Plugin* find(AEffect* effect) {
  if (!effect) return nullptr;
  const std::uint64_t changed = state::changes.load(std::memory_order_acquire);
  if (state::lastFound.effect == effect && state::lastFound.changes == changed) return state::lastFound.plugin;
  if (state::registeredCount.load(std::memory_order_acquire) == 0) return nullptr;
  return state::findLocked(effect, changed);
}

// Marks `plugin` as being loaded on this thread for the scope's lifetime;
// scopes nest when an entry point loads another plug-in.
class LoadingScope {
 public:
  explicit LoadingScope(Plugin* plugin) : previous_(state::loadingPlugin) { state::loadingPlugin = plugin; }
  ~LoadingScope() { state::loadingPlugin = previous_; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

  static Plugin* current() { return state::loadingPlugin; }

 private:
  Plugin* previous_;
};

}  // namespace effect_registry
}  // namespace sim
