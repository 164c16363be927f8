// The exported entry of a deliverable. Instances of one deliverable are built
// one at a time under a process-wide lock; a plug-in that cannot be built
// answers null and nothing escapes to the host.
#pragma once

#include "kit/IPlugVST.h"
#include "kit/PluginLock.h"

#include <algorithm>
#include <memory>

template <class Plug>
AEffect* CreateVstEffect(audioMasterCallback hostCallback) noexcept {
  static PluginLock entryLock;
  PluginLockGuard guard(entryLock);
  try {
    auto plug = std::make_unique<Plug>(hostCallback);
    plug->EnsureDefaultPreset();
    AEffect& effect = plug->GetAEffect();
    effect.numPrograms = std::max(1, effect.numPrograms);
    plug.release();  // the host owns it now and deletes it through effClose
    return &effect;
  } catch (...) {
    return nullptr;
  }
}

// Defines the exported VSTPluginMain and its second name main for PlugClass,
// which is built from the host callback.
#if defined(_MSC_VER)
#define VST_PLUGIN_ENTRY(PlugClass)                                                         \
  extern "C" __declspec(dllexport) AEffect* VSTPluginMain(audioMasterCallback hostCallback) { \
    return CreateVstEffect<PlugClass>(hostCallback);                                        \
  }                                                                                         \
  extern "C" __declspec(dllexport) AEffect* VstPluginMainSecondName(audioMasterCallback hostCallback) { \
    return VSTPluginMain(hostCallback);                                                     \
  }                                                                                         \
  __pragma(comment(linker, "/EXPORT:main=VstPluginMainSecondName"))
#else
#if defined(_WIN32)
// The module-definition file beside the kit names the DLL's two exports.
#define VST_ENTRY_EXPORT
#else
#define VST_ENTRY_EXPORT __attribute__((visibility("default")))
#endif
// C++ forbids a function named main other than the program's, so the second
// name is given to the symbol through an assembler label.
#define VST_PLUGIN_ENTRY(PlugClass)                                                                         \
  extern "C" VST_ENTRY_EXPORT AEffect* VSTPluginMain(audioMasterCallback hostCallback) {                     \
    return CreateVstEffect<PlugClass>(hostCallback);                                                        \
  }                                                                                                         \
  extern "C" VST_ENTRY_EXPORT AEffect* VstPluginMainSecondName(                                             \
      audioMasterCallback hostCallback) __asm__("main");                                                    \
  AEffect* VstPluginMainSecondName(audioMasterCallback hostCallback) { return VSTPluginMain(hostCallback); }
#endif
