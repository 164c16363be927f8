/*
 * Wraps the system's library loader behind one class that owns the handle and unloads it on
 * destruction. A failed load leaves the handle null and a reason in the error text, and later
 * lookups then answer null. Functions found here must not be called once the module is gone.
 */
#include "hostcheck/PluginModule.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace hostcheck {

#if defined(_WIN32)

PluginModule::PluginModule(const std::string& path) {
  // No "cannot find" dialog of the system's own in a headless check.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  m_handle = LoadLibraryA(path.c_str());
  // The error mode belongs to the whole process, so the former one is put back.
  SetErrorMode(previousMode);
  if (!m_handle) m_error = "LoadLibrary failed with error " + std::to_string(GetLastError());
}

PluginModule::~PluginModule() {
  if (m_handle) FreeLibrary(static_cast<HMODULE>(m_handle));
}

void* PluginModule::symbol(const char* name) const {
  if (!m_handle) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

std::string pluginFileName(const std::string& name) { return name + ".dll"; }

#else

PluginModule::PluginModule(const std::string& path) {
  // Local symbols, as a host keeps two plug-ins from sharing any.
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    // dlerror may return null, which a std::string cannot be assigned from.
    const char* why = dlerror();
    m_error = why ? why : "dlopen failed";
  }
}

PluginModule::~PluginModule() {
  if (m_handle) dlclose(m_handle);
}

void* PluginModule::symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }

std::string pluginFileName(const std::string& name) { return name + ".so"; }

#endif

}  // namespace hostcheck
