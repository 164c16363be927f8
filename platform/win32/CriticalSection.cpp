#include "platform/win32/win32.h"

#include <mutex>
#include <new>

namespace {

static_assert(sizeof(std::recursive_mutex) <= sizeof(CRITICAL_SECTION::opaque),
              "CRITICAL_SECTION storage too small");

std::recursive_mutex& mutexOf(LPCRITICAL_SECTION cs) {
  return *std::launder(reinterpret_cast<std::recursive_mutex*>(cs->opaque));
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION cs) { new (cs->opaque) std::recursive_mutex(); }

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  using Mutex = std::recursive_mutex;
  mutexOf(cs).~Mutex();
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) { mutexOf(cs).lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return mutexOf(cs).try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { mutexOf(cs).unlock(); }
