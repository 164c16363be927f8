#include "tests/scenarios/AudioAllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "sim/host/AudioCallWatch.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GRIDLARK_SANITIZER_HOOKS 1
#include <sanitizer/common_interface_defs.h>
// The sanitizer runtimes export it; not every compiler ships its header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#else
#include <execinfo.h>
#include <unistd.h>
#endif

namespace test {

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> frees{0};
std::atomic<std::uint64_t> audioCalls{0};
std::atomic<bool> stackWanted{false};
// GRIDLARK_ALLOCATION_STACKS=all prints every allocation's stack, not only
// the first of each take.
const bool everyStack = [] {
  const char* which = std::getenv("GRIDLARK_ALLOCATION_STACKS");
  return which && std::string(which) == "all";
}();

// Inside an audio call on this thread (calls may nest: a plug-in's block
// may drive another plug-in).
thread_local int audioDepth = 0;
// Set while this thread prints a stack, whose own allocations do not count.
thread_local bool reporting = false;

void enterAudioCall() {
  ++audioDepth;
  audioCalls.fetch_add(1, std::memory_order_relaxed);
}

void leaveAudioCall() { --audioDepth; }

void printStack() {
#ifdef GRIDLARK_SANITIZER_HOOKS
  __sanitizer_print_stack_trace();
#else
  void* frames[48];
  const int depth = backtrace(frames, 48);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
#endif
}

void noteAllocation() {
  if (audioDepth == 0 || reporting) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (!stackWanted.exchange(everyStack)) return;
  reporting = true;
  std::fputs("allocation inside a plug-in's audio call:\n", stderr);
  printStack();
  reporting = false;
}

void noteFree() {
  if (audioDepth == 0 || reporting) return;
  frees.fetch_add(1, std::memory_order_relaxed);
}

#ifdef GRIDLARK_SANITIZER_HOOKS
void mallocHook(const volatile void*, std::size_t) { noteAllocation(); }
void freeHook(const volatile void*) { noteFree(); }

// The sanitizer keeps its hooks for the life of the process; they count only
// inside watched calls.
void installHooksOnce() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
  (void)installed;
}
#else
void installHooksOnce() {}
#endif

}  // namespace

AudioAllocationCounter::AudioAllocationCounter() {
  installHooksOnce();
  take();
  sim::watchAudioCalls(enterAudioCall, leaveAudioCall);
}

AudioAllocationCounter::~AudioAllocationCounter() { sim::watchAudioCalls(nullptr, nullptr); }

AllocationCounts AudioAllocationCounter::take() {
  stackWanted = true;
  return {allocations.exchange(0), frees.exchange(0), audioCalls.exchange(0)};
}

}  // namespace test

#ifndef GRIDLARK_SANITIZER_HOOKS
// Without a sanitizer, this program's operator new and delete count; the
// plug-ins loaded into it use them too.
namespace {

void* allocate(std::size_t size) {
  test::noteAllocation();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  test::noteAllocation();
  const std::size_t align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded ? rounded : align)) return memory;
  throw std::bad_alloc();
}

void release(void* memory) {
  if (!memory) return;
  test::noteFree();
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
#endif
