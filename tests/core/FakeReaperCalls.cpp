/*
 * Swaps four REAPER API pointers for functions that append to a call list or read a settable
 * clock, and puts the earlier pointers back on destruction. The replacements are free functions
 * without an object, so list, clock and hook are static and shared; the constructor resets them so
 * that nothing carries over from an earlier test.
 */
#include "FakeReaperCalls.h"

#include <functional>

namespace gridlark::test {

namespace {

double fakeTimePrecise() { return FakeReaperCalls::now(); }
void fakeBeginBlock(ReaProject*) { FakeReaperCalls::calls().push_back("begin"); }
void fakeEndBlock(ReaProject*, const char* title, int) {
  // The hook runs before the entry is added, so it sees the list without this "end".
  if (FakeReaperCalls::onEndBlock()) FakeReaperCalls::onEndBlock()();
  FakeReaperCalls::calls().push_back(std::string("end ") + title);
}
void fakeConsole(const char* text) { FakeReaperCalls::calls().push_back(std::string("console ") + text); }

}  // namespace

FakeReaperCalls::FakeReaperCalls()
    : savedTime_(time_precise),
      savedBegin_(Undo_BeginBlock2),
      savedEnd_(Undo_EndBlock2),
      savedConsole_(ShowConsoleMsg) {
  calls().clear();
  now() = 5000.0;
  onEndBlock() = nullptr;
  time_precise = &fakeTimePrecise;
  Undo_BeginBlock2 = &fakeBeginBlock;
  Undo_EndBlock2 = &fakeEndBlock;
  ShowConsoleMsg = &fakeConsole;
}

FakeReaperCalls::~FakeReaperCalls() {
  time_precise = savedTime_;
  Undo_BeginBlock2 = savedBegin_;
  Undo_EndBlock2 = savedEnd_;
  ShowConsoleMsg = savedConsole_;
}

std::vector<std::string>& FakeReaperCalls::calls() {
  static std::vector<std::string> list;
  return list;
}

double& FakeReaperCalls::now() {
  static double seconds = 0.0;
  return seconds;
}

std::function<void()>& FakeReaperCalls::onEndBlock() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace gridlark::test
