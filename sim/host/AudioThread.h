#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace sim {

// The simulated host's audio thread: a thread of its own that runs work in
// lockstep with its caller, so that every run is repeatable. The caller is
// REAPER's main thread (the test or demo thread).
//
// For stress tests it can also run freely, as REAPER's does: it repeats a
// block of work on its own until told to stop, while the main thread goes on.
// Work handed to run() meanwhile is done between two blocks.
class AudioThread {
 public:
  AudioThread();
  ~AudioThread();
  AudioThread(const AudioThread&) = delete;
  AudioThread& operator=(const AudioThread&) = delete;

  // Runs `work` on the audio thread and returns when it is done. An exception
  // thrown by `work` is rethrown here. Called from the audio thread itself,
  // it runs `work` at once (so nested calls cannot deadlock).
  void run(const std::function<void()>& work);

  // Repeats `block` on the audio thread until stopRunningFreely(); returns at
  // once. An exception thrown by a block stops the run and is rethrown by
  // stopRunningFreely().
  void runFreely(std::function<void()> block);
  // Waits for the block under way; answers how many blocks ran.
  uint64_t stopRunningFreely();
  bool isRunningFreely() const;

  // The window system's id of the audio thread (GetCurrentThreadId there).
  uint32_t threadId() const { return threadId_; }

  bool isCurrentThread() const;

  // True on the audio thread of any AudioThread.
  static bool onAnyAudioThread();

 private:
  void loop();
  void runFreeBlock(std::unique_lock<std::mutex>& lock);

  std::mutex callerMutex_;  // one caller at a time
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void()>* job_ = nullptr;
  std::exception_ptr error_;
  bool finished_ = false;
  bool stopping_ = false;
  std::function<void()> freeBlock_;
  bool freeRunning_ = false;  // a free block is under way
  uint64_t freeBlocks_ = 0;
  std::exception_ptr freeError_;
  uint32_t threadId_ = 0;
  std::thread thread_;
};

}  // namespace sim
