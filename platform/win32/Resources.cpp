// Modules and their resources.
//
// A module's handle (HINSTANCE) is its load address, as on Windows. A module
// finds its own handle from the address of any of its own symbols: the dynamic
// linker knows which loaded object holds that address and where the object
// starts (Win32ModuleOfAddress, or GetModuleHandleExA with
// GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS as a Windows module would do).
//
// There are no resource sections here: a module registers its resources when
// it loads (Win32RegisterResource), and the usual lookup functions find them.
#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <deque>
#include <filesystem>

#include "platform/win32/Win32State.h"

namespace win32sim {

namespace {

struct Resource {
  HMODULE module = nullptr;
  std::string type;  // upper case, or "#n" for a numeric type
  int id = 0;
  std::vector<unsigned char> data;
  HRSRC handle = nullptr;
};

// Entries are never freed: a handle or data pointer handed out stays valid
// even when the resource is registered again.
std::deque<Resource>& resources() {
  static auto* all = new std::deque<Resource>;  // outlives the teardown of every module
  return *all;
}

std::string typeKey(LPCSTR type) {
  if (IS_INTRESOURCE(type)) {
    std::string key(1, '#');  // appended: g++ 12 warns falsely about "#" + std::string
    key += std::to_string(reinterpret_cast<uintptr_t>(type));
    return key;
  }
  std::string key = type;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

bool resourceId(LPCSTR name, int& id) {
  if (IS_INTRESOURCE(name)) {
    id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
    return true;
  }
  if (name && name[0] == '#') {
    char* end = nullptr;
    const long value = std::strtol(name + 1, &end, 10);
    if (end && *end == '\0' && value >= 0 && value <= 0xFFFF) {
      id = static_cast<int>(value);
      return true;
    }
  }
  return false;
}

Resource* findByHandle(HRSRC handle) {
  for (auto it = resources().rbegin(); it != resources().rend(); ++it) {
    if (it->handle == handle) return &*it;
  }
  return nullptr;
}

HMODULE executableModule() { return Win32ModuleOfAddress(reinterpret_cast<const void*>(getauxval(AT_PHDR))); }

std::string modulePath(HMODULE module) {
  if (!module || module == executableModule()) {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    path[n] = '\0';
    return path;
  }
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(module), &info) || !info.dli_fname || info.dli_fbase != module) return "";
  std::error_code error;
  auto absolute = std::filesystem::absolute(info.dli_fname, error);
  return error ? std::string(info.dli_fname) : absolute.string();
}

struct NameSearch {
  std::string wanted;
  HMODULE found = nullptr;
};

int matchModuleName(struct dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<NameSearch*>(data);
  if (!info->dlpi_name || !info->dlpi_name[0]) return 0;
  const std::string file = std::filesystem::path(info->dlpi_name).filename().string();
  const std::string stem = std::filesystem::path(info->dlpi_name).stem().string();
  if (!sameTextIgnoringCase(file, search->wanted) && !sameTextIgnoringCase(stem, search->wanted)) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
      search->found = Win32ModuleOfAddress(reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
      return 1;
    }
  }
  return 0;
}

}  // namespace

}  // namespace win32sim

using namespace win32sim;

HINSTANCE Win32ModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return executableModule();
  // Windows names modules with ".dll"; here the same name ends in ".so".
  std::string wanted = moduleName;
  const auto dot = wanted.rfind('.');
  if (dot != std::string::npos && sameTextIgnoringCase(wanted.substr(dot), ".dll")) wanted = wanted.substr(0, dot);
  NameSearch search{wanted};
  dl_iterate_phdr(matchModuleName, &search);
  if (!search.found) SetLastError(ERROR_FILE_NOT_FOUND);
  return search.found;
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module) {
  if (!module) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *module = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) ? Win32ModuleOfAddress(moduleNameOrAddress)
                                                             : GetModuleHandleA(moduleNameOrAddress);
  return *module ? TRUE : FALSE;
}

namespace {

template <typename Char>
DWORD answerModuleFileName(HMODULE module, Char* fileName, DWORD size) {
  if (!fileName || size == 0) return 0;
  const std::string path = modulePath(module);
  if (path.empty()) {
    fileName[0] = Char{};
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const DWORD copied = static_cast<DWORD>(copyInCallerForm(path, fileName, size));
  if (callerForm(path, Char{}).size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return copied;
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  return answerModuleFileName(module, fileName, size);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  return answerModuleFileName(module, fileName, size);
}

BOOL Win32RegisterResource(HINSTANCE module, const char* type, int id, const void* data, size_t size) {
  if (!type || (!data && size > 0) || id < 0 || id > 0xFFFF) return FALSE;
  Guard guard;
  Resource resource;
  resource.module = module;
  resource.type = typeKey(type);
  resource.id = id;
  resource.data.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  resource.handle = toHandle<HRSRC>(newHandleValue());
  resources().push_back(std::move(resource));
  return TRUE;
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  if (!type) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  if (!module) module = executableModule();
  int id = 0;
  const bool numeric = resourceId(name, id);
  const std::string key = typeKey(type);
  Guard guard;
  bool typeKnown = false;
  // The latest registration of a type and id wins.
  for (auto it = resources().rbegin(); it != resources().rend(); ++it) {
    if (it->module != module || it->type != key) continue;
    typeKnown = true;
    if (numeric && it->id == id) return it->handle;
  }
  SetLastError(typeKnown ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  Guard guard;
  Resource* found = findByHandle(resource);
  if (!found) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // Windows hands out the mapped bytes; an empty resource still has an address.
  static unsigned char empty = 0;
  return found->data.empty() ? &empty : found->data.data();
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  Guard guard;
  Resource* found = findByHandle(resource);
  return found ? static_cast<DWORD>(found->data.size()) : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }
