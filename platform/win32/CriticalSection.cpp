/*
 * Backs critical sections with a std::recursive_mutex built inside the caller's own
 * CRITICAL_SECTION, so a thread may enter one it already holds. Initialising comes before any
 * other use and deleting after the last; each successful entry needs one leave on the same thread.
 */
#include "platform/win32/win32.h"

#include <mutex>
#include <new>

namespace {

static_assert(sizeof(std::recursive_mutex) <= sizeof(CRITICAL_SECTION::opaque),
              "CRITICAL_SECTION storage too small");

std::recursive_mutex& mutexOf(LPCRITICAL_SECTION cs) {
  return *std::launder(reinterpret_cast<std::recursive_mutex*>(cs->opaque));
}

// Entries minus leaves on this thread, for Win32CriticalSectionsHeld.
thread_local int heldByThisThread = 0;

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION cs) { new (cs->opaque) std::recursive_mutex(); }

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  using Mutex = std::recursive_mutex;
  mutexOf(cs).~Mutex();
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  mutexOf(cs).lock();
  // Nested entries count too: entering one section twice gives 2.
  ++heldByThisThread;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!mutexOf(cs).try_lock()) return FALSE;
  ++heldByThisThread;
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  --heldByThisThread;
  mutexOf(cs).unlock();
}

int Win32CriticalSectionsHeld() { return heldByThisThread; }
