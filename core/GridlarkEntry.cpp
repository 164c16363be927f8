// The deliverable's exported entry, and the hook that remembers which module
// this is (the GUI's images are among its resources).
#include "core/Gridlark.h"
#include "kit/VstEntry.h"
#include "core/EmbeddedImages.h"

VST_PLUGIN_ENTRY(gridlark::Gridlark)

#if defined(_WIN32)
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) gridlark::Gridlark::setModuleHandle(instance);
  return TRUE;
}
#else
namespace {

const bool moduleHandleIsStored = [] {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&VSTPluginMain), &module);
  gridlark::Gridlark::setModuleHandle(module);
  registerGridlarkImages(module);
  return true;
}();

}  // namespace
#endif
