// Stand-ins for the few REAPER functions the main-thread queue, the undo
// blocks and the console use, installed into the API pointers for one test
// and restored afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reaper/ReaperApi.h"

namespace gridlark::test {

class FakeReaperCalls {
 public:
  FakeReaperCalls();
  ~FakeReaperCalls();
  FakeReaperCalls(const FakeReaperCalls&) = delete;
  FakeReaperCalls& operator=(const FakeReaperCalls&) = delete;

  // What REAPER saw, in order: "begin", "end <title>", "console <text>".
  static std::vector<std::string>& calls();
  // time_precise's answer.
  static double& now();
  // Called at each Undo_EndBlock2, e.g. to see whether a lock is held then.
  static std::function<void()>& onEndBlock();

 private:
  ReaperFn_time_precise savedTime_;
  ReaperFn_Undo_BeginBlock2 savedBegin_;
  ReaperFn_Undo_EndBlock2 savedEnd_;
  ReaperFn_ShowConsoleMsg savedConsole_;
};

}  // namespace gridlark::test
