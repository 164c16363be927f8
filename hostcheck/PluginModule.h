// A plug-in module loaded the way a host loads it: by path, with its entry
// found by name.
#pragma once

#include <string>

namespace hostcheck {

class PluginModule {
public:
  explicit PluginModule(const std::string& path);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool isLoaded() const { return m_handle != nullptr; }
  // Why loading failed, as the system says it.
  const std::string& error() const { return m_error; }
  // The exported function of this name, or null.
  void* symbol(const char* name) const;

private:
  void* m_handle = nullptr;
  std::string m_error;
};

// The file name of a deliverable on this platform ("Gridlark.dll", "Gridlark.so").
std::string pluginFileName(const std::string& name);

}  // namespace hostcheck
