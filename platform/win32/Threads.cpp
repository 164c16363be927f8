#include "platform/win32/win32.h"

#include <atomic>

// Ids are handed out in order of first use; they are never reused within a
// process, which is stricter than Windows and keeps tests repeatable.
DWORD GetCurrentThreadId() {
  static std::atomic<DWORD> nextId{1};
  thread_local DWORD id = nextId.fetch_add(1);
  return id;
}
