// The subset of Win32 that Gridlark uses. On Windows this is the system's own;
// elsewhere it is a headless window system of our own, one shared library for
// the whole process, so that every module sees the same windows and threads.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else

#include <cstdint>

#define WIN32_API extern "C" __attribute__((visibility("default")))

typedef int BOOL;
typedef unsigned int UINT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* HANDLE;
typedef void* LPVOID;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// A recursive lock, as on Windows. The storage is large enough for the
// platform's recursive mutex; only the stand-in looks inside.
struct CRITICAL_SECTION {
  alignas(8) unsigned char opaque[64];
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

WIN32_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
WIN32_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);
WIN32_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
WIN32_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
WIN32_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);

// Non-zero, distinct for live threads and stable for a thread's lifetime.
WIN32_API DWORD GetCurrentThreadId();

#endif
