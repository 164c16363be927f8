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

  // The window system's id of the audio thread (GetCurrentThreadId there).
  uint32_t threadId() const { return threadId_; }

  bool isCurrentThread() const;

  // True on the audio thread of any AudioThread.
  static bool onAnyAudioThread();

 private:
  void loop();

  std::mutex callerMutex_;  // one caller at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void()>* job_ = nullptr;
  std::exception_ptr error_;
  bool finished_ = false;
  bool stopping_ = false;
  uint32_t threadId_ = 0;
  std::thread thread_;
};

}  // namespace sim
