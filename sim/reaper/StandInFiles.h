// The lengths of media files the simulator's sources stand for without the
// file being there. REAPER measures a source's file when it reads a chunk;
// the simulator remembers, outside the chunk text, how long each file it
// made up is, and measures it from that.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sim {

class StandInFiles {
 public:
  void remember(const std::string& fileName, double seconds) {
    std::lock_guard lock(mutex_);
    lengths_[fileName] = seconds;
  }
  std::optional<double> length(const std::string& fileName) const {
    std::lock_guard lock(mutex_);
    const auto found = lengths_.find(fileName);
    if (found == lengths_.end()) return std::nullopt;
    return found->second;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, double> lengths_;
};

}  // namespace sim
