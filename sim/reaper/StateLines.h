// The context REAPER hands a source's SaveState and LoadState: the lines of
// the source's block in a state chunk, without its first line and its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reaper/PcmSource.h"

namespace sim {

class StateLines final : public ProjectStateContext {
 public:
  StateLines() = default;
  ~StateLines() = default;
  void* DeletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }

  void AddLine(const char* format, ...) override;
  // The next of the lines added, cut to the buffer's size; -1 after the
  // last one.
  int GetLine(char* buffer, int bufferSize) override;
  int64_t GetOutputSize() override { return outputSize_; }
  int GetTempFlag() override { return tempFlag_; }
  void SetTempFlag(int flag) override { tempFlag_ = flag; }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  size_t nextLine_ = 0;
  int64_t outputSize_ = 0;
  int tempFlag_ = 0;
};

}  // namespace sim
