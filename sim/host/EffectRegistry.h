#pragma once

#include "platform/vst/vst2.h"

namespace sim {

class Plugin;

// Process-wide map from effect records to the instances that own them, and
// the instance whose entry point is running on the current thread. Internal
// to the host.
namespace effect_registry {

void add(AEffect* effect, Plugin* plugin);
void remove(AEffect* effect);
Plugin* find(AEffect* effect);

// Marks `plugin` as being loaded on this thread for the scope's lifetime;
// scopes nest when an entry point loads another plug-in.
class LoadingScope {
 public:
  explicit LoadingScope(Plugin* plugin);
  ~LoadingScope();
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

  static Plugin* current();

 private:
  Plugin* previous_;
};

}  // namespace effect_registry
}  // namespace sim
