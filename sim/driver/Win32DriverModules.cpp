/*
 * Redirects chosen system calls of a loaded module to the simulator by overwriting slots in the
 * module's import table. adoptModule does this for the clock, timer, folder and file dialog
 * functions, each through replaceImport, which finds the slot by DLL and function name and has
 * writeThunk store the new address. The simulator's own executable gets the timer part alone,
 * during static initialization. Calls that do not go through the import table, such as those to an
 * address got from GetProcAddress, are not redirected.
 */
#include "sim/driver/Driver.h"

#include <cstring>

#include "sim/driver/Win32DriverHooks.h"

namespace sim::win32driver {

namespace {

template <typename T>
T* at(HMODULE module, DWORD offset) {
  // Offsets in the headers count from the image base, so this holds for a module the loader has
  // mapped, not for a file read into memory.
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void writeThunk(ULONG_PTR* slot, void* replacement) {
  DWORD old = 0;
  // The loader may leave the import table read-only, so the slot is opened for this one store and
  // its former protection put back.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
  *slot = reinterpret_cast<ULONG_PTR>(replacement);
  VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace

bool replaceImport(HMODULE module, const char* dll, const char* function, void* replacement) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  const auto* nt = at<const IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return false;
  bool replaced = false;
  // The array ends with a zeroed descriptor. The walk goes on after a match, as one DLL may have
  // several descriptors.
  for (auto* entry = at<IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress); entry->Name; ++entry) {
    if (_stricmp(at<const char>(module, entry->Name), dll) != 0) continue;
    auto* names =
        at<IMAGE_THUNK_DATA>(module, entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk);
    auto* slots = at<IMAGE_THUNK_DATA>(module, entry->FirstThunk);
    // The two arrays run in parallel: entry i of `names` tells which function slot i calls, so
    // both must advance together, also past skipped entries.
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal carries no name to compare, so it keeps its real target.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = at<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      writeThunk(reinterpret_cast<ULONG_PTR*>(&slots->u1.Function), replacement);
      replaced = true;
    }
  }
  return replaced;
}

namespace {

void adoptTimers(HMODULE module) {
  replaceImport(module, "user32.dll", "SetTimer", reinterpret_cast<void*>(&simulatedSetTimer));
  replaceImport(module, "user32.dll", "KillTimer", reinterpret_cast<void*>(&simulatedKillTimer));
}

// The simulator's own window timers (the simulated REAPER's main loop) fire
// with the simulated clock too, in whatever loop fires the modules' timers:
// adopted before any of them is set.
[[maybe_unused]] const bool simulatorTimersAdopted = [] {
  adoptTimers(GetModuleHandleW(nullptr));
  return true;
}();

}  // namespace

// The results of replaceImport are ignored on purpose: a module that does not import one of these
// functions has no slot to change.
void adoptModule(HMODULE module) {
  installModalHooks();
  replaceImport(module, "kernel32.dll", "GetTickCount", reinterpret_cast<void*>(&simulatedGetTickCount));
  replaceImport(module, "kernel32.dll", "QueryPerformanceCounter",
                reinterpret_cast<void*>(&simulatedQueryPerformanceCounter));
  adoptTimers(module);
  replaceImport(module, "shell32.dll", "SHGetFolderPathA", reinterpret_cast<void*>(&simulatedSHGetFolderPathA));
  replaceImport(module, "shell32.dll", "SHGetFolderPathW", reinterpret_cast<void*>(&simulatedSHGetFolderPathW));
  replaceImport(module, "comdlg32.dll", "GetOpenFileNameW", reinterpret_cast<void*>(&simulatedGetOpenFileNameW));
  replaceImport(module, "comdlg32.dll", "GetSaveFileNameW", reinterpret_cast<void*>(&simulatedGetSaveFileNameW));
}

}  // namespace sim::win32driver
