// What the simulator found wrong in the plug-ins' use of REAPER: calls REAPER
// would take badly (an undo block ended inside a plug-in's lock, a
// parameter-list notice that does not match the effect). Tests read the list
// and expect it to be empty.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace sim {

class Checks {
 public:
  void fail(const std::string& what) {
    std::lock_guard<std::mutex> guard(mutex_);
    failures_.push_back(what);
  }
  std::vector<std::string> failures() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return failures_;
  }
  void clear() {
    std::lock_guard<std::mutex> guard(mutex_);
    failures_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> failures_;
};

}  // namespace sim
