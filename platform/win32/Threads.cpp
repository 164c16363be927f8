#include "platform/win32/win32.h"

#include <atomic>

namespace {

std::atomic<DWORD> nextId{1};
// Constant-initialised in the initial TLS block, so that reading it costs
// what the thread block read costs on Windows, not a call into the dynamic
// loader: locks ask for the id on every acquisition.
[[gnu::tls_model("initial-exec")]] thread_local DWORD ownId = 0;

}  // namespace

// Ids are handed out in order of first use; they are never reused within a
// process, which is stricter than Windows and keeps tests repeatable.
DWORD GetCurrentThreadId() {
  if (ownId == 0) ownId = nextId.fetch_add(1);
  return ownId;
}
